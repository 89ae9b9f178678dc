/*
 * Stands in for the user interface without opening any window. Questions and file choices take
 * their replies from the front of two queues filled beforehand, and what is shown is kept in
 * public fields to be inspected afterwards. Once a queue runs dry, questions get the default
 * answer and file choices count as cancelled, so a run never waits for a person.
 */
#pragma once
// A Ui that records what core shows and answers from a script: for tests and
// headless runs.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "core/common/Ui.h"

namespace vialtrix {

class TestUi : public Ui {
public:
    struct Box {
        std::string caption;
        std::string text;
    };
    // Holds a copy of the lines, since a modal showing empties the log itself.
    struct LogShow {
        std::vector<std::string> lines;
        bool modal;
    };

    // Scripted answers, taken in order; when empty, Ask answers `defaultAnswer`.
    std::deque<Answer> answers;
    Answer defaultAnswer = Answer::Yes;
    // Open and save dialogs share this queue, so entries must follow the order in which the
    // dialogs appear; a nullopt entry plays a cancelled dialog.
    std::deque<std::optional<std::string>> fileChoices;

    std::vector<Box> errors;
    std::vector<Box> questions;
    std::vector<std::string> messages;
    std::vector<LogShow> logShows;
    std::array<std::string, 4> status{};
    std::vector<std::string> statusHistory;  // every text set on panel 0
    bool busy = false;
    // -1 is also what RunCommand sets when it puts the progress bar to rest.
    int progress = -1;
    int progressMax = 0;
    int beeps = 0;
    int processEventsCalls = 0;
    std::vector<Box> loadingShows;  // status line and file of each showing
    bool loadingOpen = false;

    // Takes nothing from `answers`, so a script lists replies to Ask only.
    Answer ErrorBox(const std::string& caption, const std::string& text) override {
        errors.push_back({caption, text});
        return Answer::Ok;
    }
    Answer Ask(const std::string& caption, const std::string& text, Buttons, MessageIcon) override {
        questions.push_back({caption, text});
        if (answers.empty()) return defaultAnswer;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::optional<std::string> ChooseOpenFile(const std::string&, const std::string&) override { return NextFile(); }
    std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&, const std::string&) override {
        return NextFile();
    }
    // Other panels are ignored. An empty text clears the panel but stays out of the history, so
    // progress texts can still be checked after the status bar has been cleared.
    void SetStatusText(int panel, const std::string& text) override {
        if (panel >= 0 && panel < 4) status[static_cast<size_t>(panel)] = text;
        if (panel == 0 && !text.empty()) statusHistory.push_back(text);
    }
    void SetBusy(bool b) override { busy = b; }
    void SetProgress(int position, int maximum) override {
        progress = position;
        progressMax = maximum;
    }
    void ProcessEvents() override { ++processEventsCalls; }
    void Beep() override { ++beeps; }
    void BringToFront() override {}
    // A modal log is "closed by the user" at once, which empties it.
    void ShowProcessLog(bool modal) override {
        // The lines must be copied before the log is cleared below.
        logShows.push_back({Log().Lines(), modal});
        if (modal) Log().Clear();
    }

    // The parameter hides the member `status`, so the panels keep their texts here.
    void ShowLoadingWindow(const std::string& status, const std::string& file) override {
        loadingShows.push_back({status, file});
        loadingOpen = true;
    }
    void CloseLoadingWindow() override { loadingOpen = false; }

private:
    std::optional<std::string> NextFile() {
        if (fileChoices.empty()) return std::nullopt;
        auto f = fileChoices.front();
        fileChoices.pop_front();
        return f;
    }
};

}  // namespace vialtrix
