#pragma once
// The process log "Análise do Processo": calculations and drawings report their
// errors as lines here; a long process ends through EndProcess.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vialtrix {

class Ui;

class ProcessLog {
public:
    void AddLogLine(std::string text) {
        lines_.push_back(std::move(text));
        Changed();
    }
    const std::vector<std::string>& Lines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // Closing the log window empties the log.
    void Clear() {
        lines_.clear();
        Changed();
    }
    // Called after every change, so that an open log window follows the log.
    void SetObserver(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void Changed() {
        if (changed_) changed_();
    }

    std::vector<std::string> lines_;
    std::function<void()> changed_;
};

// Ends a long process: clears status panel 0 and the busy cursor, and shows the
// log (modally or not) when it holds two or more lines.
void EndProcess(Ui& ui, bool modal);

}  // namespace vialtrix
