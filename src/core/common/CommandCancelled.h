#pragma once
// Marks an error that is the person's own choice to stop (a pick cancelled or ended
// on nothing): the command ends with a line in the process log, no error box, and
// what it had not yet changed stays as it was. An error type derives from it besides
// its std::exception base.
#include <exception>

namespace vialtrix {

struct CommandCancelled {
    virtual ~CommandCancelled() = default;
};

inline bool IsCancellation(const std::exception& e) { return dynamic_cast<const CommandCancelled*>(&e) != nullptr; }

}  // namespace vialtrix
