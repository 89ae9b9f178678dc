#pragma once
// What core commands need of the user interface: message boxes, questions, file
// choices, the status bar, the busy cursor, the progress bar and the process log.
// The Qt window implements it; tests use the recording TestUi.
#include <optional>
#include <string>

#include "core/common/ProcessLog.h"

namespace vialtrix {

enum class Answer { Yes, No, Cancel, Ok };
enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };

class Ui {
public:
    virtual ~Ui() = default;

    // An error box (stop icon, one OK button).
    virtual Answer ErrorBox(const std::string& caption, const std::string& text) = 0;
    // An error box that does not hold up the work in progress: while one with the
    // same text is still open, no second one is shown. Where boxes cannot stand
    // open beside the work, it is an ordinary error box.
    virtual void ErrorNotice(const std::string& caption, const std::string& text) { ErrorBox(caption, text); }
    // A question or information box; returns the button pressed.
    virtual Answer Ask(const std::string& caption, const std::string& text, Buttons buttons,
                       MessageIcon icon = MessageIcon::Question) = 0;
    // A plain message (information, OK button).
    virtual void ShowMessage(const std::string& text) = 0;

    // File dialogs: the chosen path, or nothing when cancelled. `filter` is like "*.prj".
    virtual std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string& filter) = 0;
    virtual std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& filter,
                                                      const std::string& suggested) = 0;

    virtual void SetStatusText(int panel, const std::string& text) = 0;
    virtual void SetBusy(bool busy) = 0;
    // position < 0 hides the progress bar.
    virtual void SetProgress(int position, int maximum) = 0;
    virtual void ProcessEvents() = 0;
    virtual void Beep() = 0;
    virtual void BringToFront() = 0;
    // Shows the process log window; a modal show returns after the user closed it
    // (which empties the log).
    virtual void ShowProcessLog(bool modal) = 0;
    // The loading window while a project file is read or written: its status line
    // ("Abrindo...", "Salvando ...") and the file's path; closed when done.
    virtual void ShowLoadingWindow(const std::string& status, const std::string& file) {
        (void)status;
        (void)file;
    }
    virtual void CloseLoadingWindow() {}

    ProcessLog& Log() { return log_; }
    const ProcessLog& Log() const { return log_; }
    void AddLogLine(std::string text) { log_.AddLogLine(std::move(text)); }

private:
    ProcessLog log_;
};

}  // namespace vialtrix
