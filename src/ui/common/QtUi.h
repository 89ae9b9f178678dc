#pragma once
// The Ui of the Qt program: message boxes, file dialogs, the main window's status
// panels and progress bar, the busy cursor and the process log window.
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/common/Ui.h"

class QLabel;
class QProgressBar;
class QStatusBar;
class QWidget;

class QMessageBox;

namespace vialtrix::ui {

class ProcessLogWindow;

// The status bar widgets the main window hands over: panel i shows SetStatusText(i, ...).
struct StatusWidgets {
    QStatusBar* bar = nullptr;
    std::vector<QLabel*> panels;
    QProgressBar* progress = nullptr;
};

// "*.prj" stays as it is; a filter of the old form "Projeto|*.prj|Todos|*.*" becomes
// Qt's "Projeto (*.prj);;Todos (*.*)".
QString QtFileFilter(const std::string& filter);

class QtUi : public Ui {
public:
    // `window`: the main window, brought to the front and parent of the log window.
    explicit QtUi(QWidget* window = nullptr);
    ~QtUi() override;
    QtUi(const QtUi&) = delete;
    QtUi& operator=(const QtUi&) = delete;

    void SetStatusWidgets(StatusWidgets widgets);
    // The window shown while a project file is read or written, with its status and
    // file lines; none by default.
    struct LoadingWindow {
        std::function<void(const QString& status, const QString& file)> show;
        std::function<void()> close;
    };
    void SetLoadingWindow(LoadingWindow window) { loading_ = std::move(window); }
    ProcessLogWindow& LogWindow() { return *logWindow_; }

    Answer ErrorBox(const std::string& caption, const std::string& text) override;
    void ErrorNotice(const std::string& caption, const std::string& text) override;
    Answer Ask(const std::string& caption, const std::string& text, Buttons buttons,
               MessageIcon icon = MessageIcon::Question) override;
    void ShowMessage(const std::string& text) override;
    std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string& filter) override;
    std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& filter,
                                              const std::string& suggested) override;
    void SetStatusText(int panel, const std::string& text) override;
    void SetBusy(bool busy) override;
    void SetProgress(int position, int maximum) override;
    void ProcessEvents() override;
    void Beep() override;
    void BringToFront() override;
    void ShowProcessLog(bool modal) override;
    void ShowLoadingWindow(const std::string& status, const std::string& file) override;
    void CloseLoadingWindow() override;

private:
    QPointer<QWidget> window_;
    QPointer<ProcessLogWindow> logWindow_;
    QPointer<QMessageBox> notice_;  // the error notice standing open, if any
    StatusWidgets status_;
    LoadingWindow loading_;
    bool busy_ = false;
    // Status texts that differ from the one shown only in their numbers (one per
    // station of a long command) are painted at most every `kStatusPaintGap`; the
    // others are painted at once.
    static constexpr std::chrono::milliseconds kStatusPaintGap{40};
    bool PaintNow(bool sameStep);
    std::vector<std::string> panelShapes_;
    std::chrono::steady_clock::time_point lastPaint_{};
};

}  // namespace vialtrix::ui
