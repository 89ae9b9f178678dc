#include "core/project/ProjectFile.h"

namespace vialtrix {

// The project file format is not built yet: reading and writing refuse plainly,
// so nothing is lost and nothing pretends to be saved.
bool ReadProjectFile(Project&, Ui& ui) {
    ui.ErrorBox("Erro", "A leitura de arquivos de projeto ainda não está disponível nesta versão.");
    return false;
}

bool WriteProjectFile(Project&, Ui& ui) {
    ui.ErrorBox("Erro", "A gravação de arquivos de projeto ainda não está disponível nesta versão.");
    return false;
}

}  // namespace vialtrix
