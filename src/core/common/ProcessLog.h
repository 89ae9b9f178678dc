#pragma once
// The process log "Análise do Processo": calculations and drawings report their
// errors as lines here; a long process ends through EndProcess.
#include <string>
#include <vector>

namespace vialtrix {

class Ui;

class ProcessLog {
public:
    void AddLogLine(std::string text) { lines_.push_back(std::move(text)); }
    const std::vector<std::string>& Lines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // Closing the log window empties the log.
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

// Ends a long process: clears status panel 0 and the busy cursor, and shows the
// log (modally or not) when it holds two or more lines.
void EndProcess(Ui& ui, bool modal);

}  // namespace vialtrix
