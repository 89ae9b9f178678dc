#pragma once
// "Criar arquivo para locação": the range of stations, the kinds of point and the
// name prefix of the setting-out coordinate file (.coo), then "Exportar".
#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QStatusBar;

namespace vialtrix {
struct Project;
class Ui;
}  // namespace vialtrix

namespace vialtrix::ui {

class Tptslocacao : public QDialog {
public:
    Tptslocacao(const Project& project, Ui& ui, QWidget* parent = nullptr);

    // The save dialog; tests replace it. An empty path is a cancel.
    std::function<QString()> chooseFile;

    void Button1Click();  // "Exportar"

private:
    QString AskFileName();

    const Project& project_;
    Ui& ui_;
    QComboBox* cb1_ = nullptr;
    QComboBox* cb2_ = nullptr;
    QCheckBox* kinds_[9] = {};
    QCheckBox* cb3_ = nullptr;
    QStatusBar* sb1_ = nullptr;
};

}  // namespace vialtrix::ui
