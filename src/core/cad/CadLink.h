#pragma once
// The link to the CAD program that runs beside this one. Until the stand-in CAD
// program exists no CAD program is ever running: ConnectCad reports so, as it
// does when the designer has not started one.
#include <string>

namespace vialtrix {

struct Project;
class Ui;

// The CAD connection block.
struct tAcadParams {
    bool Connected = false;
    int MajorVersion = 0;     // first two characters of the version; 0 when never attached
    std::string VersionText;  // the application's version
    std::string FullName;     // the application's full name
    bool IsBricscad = false;
    bool IsGstarcad = false;
};

// Attaches to a running CAD program and fills AcadParams; true when attached.
// With none running it unticks "Atualizar Desenho Automaticamente", shows
// "Erro: AutoCAD não encontrado!!!" and returns false.
bool ConnectCad(Project& project, Ui& ui);

// The full name of the active drawing of the attached CAD program ("" when unsaved
// or not attached).
std::string ActiveCadDocumentFullName(const Project& project);

// Detaches the CAD application-events sink (nothing to detach without a CAD program).
void DisconnectCadApplicationEvents(Project& project);

}  // namespace vialtrix
