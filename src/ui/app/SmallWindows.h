#pragma once
// The small windows of the main window: the loading window, the about box and the
// update history.
#include <QDialog>
#include <QWidget>

class QLabel;

namespace vialtrix::ui {

// "Carregando Módulo de Projeto": the splash window at start-up and, later, the
// busy window of reading and writing a project file.
class Tcarregando : public QWidget {
    Q_OBJECT
public:
    explicit Tcarregando(QWidget* parent = nullptr);
    void SetStatusLine(const QString& text);  // Label3
    void SetFileLine(const QString& text);    // Label4
    QString StatusLine() const;

private:
    QLabel* label3_;
    QLabel* label4_;
};

// The about box "Módulo de Vialtrix": free memory and version.
class Tsobre : public QDialog {
    Q_OBJECT
public:
    explicit Tsobre(QWidget* parent = nullptr);
};

// "Histórico de Atualizações": the update history, read-only.
class TaLog : public QDialog {
    Q_OBJECT
public:
    explicit TaLog(QWidget* parent = nullptr);
};

// Available physical memory in KB ("" when it cannot be known).
QString AvailableMemoryText();

}  // namespace vialtrix::ui
