#pragma once
// Runs a command of the user: an error it raises reaches the user as an error box
// and never ends the program.
#include <functional>

namespace vialtrix {

class Ui;

// Runs `command`. However it ends, the status bar comes back to rest: the progress
// texts of panels 0 and 1, the busy cursor and the progress bar are cleared. On any
// exception the error is written to the process log ("Erro: " and its text), shown
// through ErrorBox, and the result is false. A cancellation by the person
// (CommandCancelled) is only logged ("Comando cancelado: " and its text), sets
// `*cancelled` when given, and the result is true.
bool RunCommand(Ui& ui, const std::function<void()>& command, bool* cancelled = nullptr);

}  // namespace vialtrix
