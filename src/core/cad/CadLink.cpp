#include "core/cad/CadLink.h"

#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

// No CAD program can be attached yet: every call finds none running.
bool ConnectCad(Project& project, Ui& ui) {
    project.AcadParams = tAcadParams{};
    // "Atualizar Desenho Automaticamente" goes off; its handler attaches only
    // when ticked, so there is nothing more to run.
    project.settings.autobox = false;
    // Told without holding up the work: reading a project goes on behind the box.
    ui.ErrorNotice("Erro: AutoCAD não encontrado!!!", "O AutoCAD deve estar aberto para que o sistema possa funcionar.");
    return false;
}

std::string ActiveCadDocumentFullName(const Project&) { return {}; }

void DisconnectCadApplicationEvents(Project&) {}

}  // namespace vialtrix
