#pragma once
// The process log window "Análise do Processo": shows the lines of the core
// ProcessLog and empties it when closed.
#include <QDialog>

class QPlainTextEdit;

namespace vialtrix {
class ProcessLog;
}

namespace vialtrix::ui {

class ProcessLogWindow : public QDialog {
    Q_OBJECT
public:
    // The window follows `log` from now on; `log` must outlive it or be detached first.
    explicit ProcessLogWindow(ProcessLog& log, QWidget* parent = nullptr);
    ~ProcessLogWindow() override;

    // Shows the log, wide enough for its lines (within the screen) and on top of the
    // program's other windows: modal returns after the user closed it. A window
    // already open modelessly is only brought to the front.
    void ShowLog(bool modal);
    QString Text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FollowLog();
    void FitLines();
    void CenterOnScreen();

    ProcessLog& log_;
    QPlainTextEdit* memo_;
    int shownLines_ = 0;
};

}  // namespace vialtrix::ui
