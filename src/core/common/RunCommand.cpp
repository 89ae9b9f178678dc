#include "core/common/RunCommand.h"

#include <exception>
#include <new>
#include <string>

#include "core/common/Ui.h"

namespace vialtrix {

namespace {
void ReportFailure(Ui& ui, const std::string& text) {
    ui.SetStatusText(0, "");
    ui.SetBusy(false);
    ui.SetProgress(-1, 0);
    ui.ErrorBox("Erro", text);
}
}  // namespace

bool RunCommand(Ui& ui, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const std::bad_alloc&) {
        ReportFailure(ui, "Memória insuficiente para concluir o comando.");
    } catch (const std::exception& e) {
        ReportFailure(ui, e.what());
    } catch (...) {
        ReportFailure(ui, "Erro inesperado.");
    }
    return false;
}

}  // namespace vialtrix
