/*
 * Turns the exceptions a command throws into a log line and a result the caller can test. The
 * order of the handlers sorts the endings: lack of memory, then cancellation, then other standard
 * exceptions, then anything else.
 */
#include "core/common/RunCommand.h"

#include <exception>
#include <new>
#include <string>

#include "core/common/CommandCancelled.h"
#include "core/common/Ui.h"

namespace vialtrix {

namespace {
// The texts a command shows while it runs do not outlive it.
void RestStatusBar(Ui& ui) {
    ui.SetStatusText(0, "");
    ui.SetStatusText(1, "");
    ui.SetBusy(false);
    ui.SetProgress(-1, 0);
}

void ReportFailure(Ui& ui, const std::string& text) {
    ui.AddLogLine("Erro: " + text);
    // Comes before the box, so that it does not open over a busy cursor.
    RestStatusBar(ui);
    ui.ErrorBox("Erro", text);
}
}  // namespace

bool RunCommand(Ui& ui, const std::function<void()>& command, bool* cancelled) {
    if (cancelled) *cancelled = false;
    try {
        command();
        RestStatusBar(ui);
        return true;
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so its handler must stand first for this
        // text to be used.
        ReportFailure(ui, "Memória insuficiente para concluir o comando.");
    } catch (const std::exception& e) {
        if (IsCancellation(e)) {
            ui.AddLogLine(std::string("Comando cancelado: ") + e.what());
            RestStatusBar(ui);
            if (cancelled) *cancelled = true;
            return true;
        }
        ReportFailure(ui, e.what());
    } catch (...) {
        ReportFailure(ui, "Erro inesperado.");
    }
    return false;
}

}  // namespace vialtrix
