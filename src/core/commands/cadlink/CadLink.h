#pragma once
// The link to the CAD program that runs beside this one: attaching to it by its
// program identifier, the connection block every CAD command reads, the selection
// sets of the active drawing and the "Atualizar Desenho Automaticamente" switch.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/CadModel.h"
#include "core/project/CadConnection.h"

namespace vialtrix {

struct Project;
class Ui;

// The program identifiers asked, in order: AutoCAD, BricsCAD, GstarCAD, then
// "AutoCAD.Application.14" to ".25".
const std::vector<std::string>& CadProgramIds();

// Attaches to a running CAD program and fills AcadParams; true when attached and
// answering. With none running it unticks "Atualizar Desenho Automaticamente",
// shows "Erro: AutoCAD não encontrado!!!" and returns false; when the program
// answers but a call fails (busy, no drawing can be made, an unusual version) it
// shows "Erro no AutoCAD !!!" and returns false, keeping the application. Only a
// program with no drawing open gets a new drawing, never a busy one.
bool ConnectCad(Project& project, Ui& ui);

// The number formed by the first two characters of a version text; false when
// they are not one ("9.0").
bool CadMajorVersion(const std::string& versionText, int& major);

// Deletes every selection set of the document, last first.
void DeleteSelectionSets(CadDocument& document);
// Every selection set of the document deleted, then a fresh one named "TEMP" (the
// one already there where the CAD program refuses to delete it), for one pick.
std::shared_ptr<CadSelectionSet> TempSelectionSet(CadDocument& document);
// Deletes the selection sets, then draws a number from 1 to 9999 and returns
// "SELECAO" and the number in five digits ("SELECAO00417").
std::string NewSelectionSetName(CadDocument& document);
// Tests put their own draw (0 to 9999) in; an empty function restores the
// program's generator, seeded once.
void SetSelectionSetNameDraw(std::function<int()> draw);

// Handler of "Atualizar Desenho Automaticamente": attaches when ticked.
void autoboxClick(Project& project, Ui& ui);
// The CAD commands of the main window are enabled with the box.
bool CadCommandsEnabled(const Project& project);

// Brings the attached CAD program's window to the front; nothing when none is attached.
void BringCadToFront(const Project& project);

// The full name of the active drawing of the attached CAD program ("" when unsaved
// or not attached).
std::string ActiveCadDocumentFullName(const Project& project);

// The CAD application-events sink ("EndOpen", "EndSave"), attached to the
// connected CAD program when it has one (AutoCAD 15 to 20, BricsCAD 19) and
// "Desativar Reação ao AutoCAD" is unticked; with the box ticked neither attaches
// nor detaches anything.
void ConnectCadApplicationEvents(Project& project);
void DisconnectCadApplicationEvents(Project& project);
// Whether the connected CAD program has event sinks (AutoCAD major versions 15 to
// 20, and BricsCAD 19).
bool CadHasEventSinks(const tAcadParams& params);

// The stand-in CAD program that this program starts beside itself, registered as
// "AutoCAD.Application" with one empty drawing open.
std::shared_ptr<CadApplication> RegisterStandInCad(const std::string& version = "20.1s");

}  // namespace vialtrix
