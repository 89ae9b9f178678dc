#pragma once
// The two dialogs of the profile drawing: "Desenhar Pefil" (`Tfdesperfil`), which
// draws the ground profile (or an elevated one) with its geology and grid, and
// "Dados do Perfil" (`TForm2`), which describes a picked polyline that was not yet a
// profile of the system.
#include <QDialog>
#include <functional>

#include "core/commands/cadlink/ReferenceProfile.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace vialtrix {
struct Project;
class Ui;
}  // namespace vialtrix

namespace vialtrix::ui {

class Tfdesperfil : public QDialog {
    Q_OBJECT
public:
    // `run` runs the drawing as a command of the window (errors reported, views refreshed).
    Tfdesperfil(Project& project, Ui& ui, std::function<void(const std::function<void()>&)> run,
                QWidget* parent = nullptr);
    ~Tfdesperfil() override;

private:
    void edit1Change(const QString& text);
    void DesenharClick();

    Project& project_;
    Ui& ui_;
    std::function<void(const std::function<void()>&)> run_;
    QLineEdit* edit1_;
    QSpinBox* dv_;
    QCheckBox* desgrade_;
    QCheckBox* descv_;
    QCheckBox* des1cam_;
    QCheckBox* des2cam_;
    QCheckBox* des3cam_;
    QCheckBox* desfuros_;
};

// "Dados do Perfil": shown with the first station's texts; refuses texts that are
// not numbers or an exaggeration of 0 until they are mended.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(const ProfileData& initial, QWidget* parent = nullptr);
    ProfileData Data() const;

private:
    QLineEdit* Edit1_;  // "Progressiva Inicial:"
    QLineEdit* Edit2_;  // "Cota Inicial:"
    QLineEdit* Edit3_;  // "Deformação Vertical"
};

// Makes "Dados do Perfil" the dialog that LocateReferenceProfile shows.
void InstallProfileDataDialog(QWidget* parent);

}  // namespace vialtrix::ui
