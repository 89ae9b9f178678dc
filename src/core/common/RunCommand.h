#pragma once
// Runs a command of the user: an error it raises reaches the user as an error box
// and never ends the program.
#include <functional>

namespace vialtrix {

class Ui;

// Runs `command`. On any exception: shows it through ErrorBox, clears status panel 0,
// the busy cursor and the progress bar (the command was cut short), and returns false.
bool RunCommand(Ui& ui, const std::function<void()>& command);

}  // namespace vialtrix
