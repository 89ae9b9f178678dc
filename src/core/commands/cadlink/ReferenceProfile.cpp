/*
 * Ties the project to one polyline in the drawing and turns that polyline's stored texts into a
 * coordinate frame. The search reads the extended data of tagged entities; if it finds none, a
 * pick on the screen can supply the profile, and the dialog describes and tags it when needed.
 * Both paths end in TakeReference, which fills the project's PerfilReferencia fields, and
 * ReferenceProfileFrame later parses those same fields. ProfileDataProblem guards every step, so
 * texts that cannot form a frame are refused before they are stored.
 */
#include "core/commands/cadlink/ReferenceProfile.h"

#include "core/commands/cadlink/CadErase.h"
#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/DrawingInputError.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

// One dialog for the whole program, empty until SetProfileDataDialog installs it.
ProfileDataDialog& Dialog() {
    static ProfileDataDialog dialog;
    return dialog;
}

bool IsNumber(const std::string& text, long double& value) { return TryStrToFloatDot(Trim(text), value); }

// The reference texts of a profile's extended data (elements 2, 3 and 4).
ProfileData DataOf(const std::vector<std::string>& values) {
    // Element 0 is the application name and element 1 the project file. A missing element becomes
    // an empty text, replacing even the default exaggeration of 10, so that ProfileDataProblem
    // rejects incomplete data.
    ProfileData d;
    d.Deformacao = values.size() > 2 ? values[2] : "";
    d.CotaInicial = values.size() > 3 ? values[3] : "";
    d.ProgressivaInicial = values.size() > 4 ? values[4] : "";
    return d;
}

// The vertex check comes before the first assignment, so a polyline without vertices leaves the
// previous reference untouched.
void TakeReference(Project& project, const ProfileData& data, const CadEntity& entity) {
    const std::vector<double> xy = entity.Coordinates();
    if (xy.size() < 2) throw CadError("A polilinha do perfil não tem vértices.");
    project.PerfilReferenciaDeformacao = data.Deformacao;
    project.PerfilReferenciaCotaInicial = data.CotaInicial;
    project.PerfilReferenciaProgressivaInicial = data.ProgressivaInicial;
    project.PerfilReferenciaOrigemX = xy[0];
    project.PerfilReferenciaOrigemY = xy[1];
    project.PerfilReferenciaLocalizado = true;
}

void SearchDrawing(Project& project, CadDocument& document) {
    auto set = TempSelectionSet(document);
    const CadPoint origin = MakeCadPoint(0, 0, 0);
    set->Select(5, origin, origin, {1001}, {kProfileApplication});
    const std::string mine = CadUpper(CadPathFileName(project.ArquivoProjeto));
    std::vector<int> types;
    std::vector<std::string> values;
    for (int i = 0; i < set->Count(); ++i) {
        const CadEntityPtr entity = set->Item(i);
        entity->GetXData(kProfileApplication, types, values);
        // The search compares file names alone, in upper case, so a project whose folder or letter
        // case has changed still finds its profile.
        if (values.size() < 2 || CadUpper(CadPathFileName(values[1])) != mine) continue;
        const ProfileData data = DataOf(values);
        if (ProfileDataProblem(data).empty()) TakeReference(project, data, *entity);
    }
}

void PickProfile(Project& project, Ui& ui, CadDocument& document) {
    // The CAD program's reactions wait until the pick is done: one run while the box
    // below waits for its answer would draw, deleting the set made here.
    const CadApplication::EventHold hold = document.Application().HoldEvents();
    ui.BringToFront();
    ui.Ask("Selecionar", "Selecione o Perfil de Referência.", Buttons::Ok, MessageIcon::Information);
    // The set is made once the box is answered: a command started while the box
    // waited (a click that zooms to a station asks for the profile too) deletes
    // every set when it picks.
    auto set = TempSelectionSet(document);
    set->Clear();
    set->SelectOnScreen();
    if (set->Count() == 0) throw CadPickCancelled("Nenhum objeto foi selecionado como perfil de referência.");
    const CadEntityPtr entity = set->Item(0);
    std::vector<int> types;
    std::vector<std::string> values;
    entity->GetXData(kProfileApplication, types, values);
    ProfileData data = DataOf(values);
    // Stricter than the search: the stored path must equal the project's exactly. A profile of
    // another project, or one with unusable texts, goes through the dialog and is tagged anew.
    if (values.size() < 2 || values[1].empty() || values[1] != project.ArquivoProjeto ||
        !ProfileDataProblem(data).empty()) {
        if (!Dialog()) throw CadError("Não há como descrever o perfil selecionado.");
        const StringGrid& est = project.estgrid;
        data = Dialog()(ProfileData{est.Cell(est::kProgressiva, 1), est.Cell(est::kGround, 1), "10"});
        const std::string problem = ProfileDataProblem(data);
        // Thrown before the drawing is touched, so refused texts leave the entity's extended data
        // as it was.
        if (!problem.empty()) throw DrawingInputError(problem);
        // AutoCAD accepts extended data only under a registered application name, so the
        // registration must precede SetXData.
        document.RegisteredApplications().Add(kProfileApplication);
        // This order is what DataOf reads back: exaggeration at 2, elevation at 3, progressiva at
        // 4. It differs from the field order of ProfileData.
        entity->SetXData({1001, 1000, 1000, 1000, 1000}, {kProfileApplication, project.ArquivoProjeto, data.Deformacao,
                                                          data.CotaInicial, data.ProgressivaInicial});
    }
    TakeReference(project, data, *entity);
}

}  // namespace

ProfileFrame ReferenceProfileFrame(const Project& project) {
    ProfileData data{project.PerfilReferenciaProgressivaInicial, project.PerfilReferenciaCotaInicial,
                     project.PerfilReferenciaDeformacao};
    const std::string problem = ProfileDataProblem(data);
    if (!problem.empty()) throw DrawingInputError("Perfil de referência: " + problem);
    // With OrigemX 1000, P1 200, OrigemY 500, Z1 100 and E 10, progressiva 250 at elevation 103 is
    // drawn at X 1050, Y 530.
    ProfileFrame f;
    f.OrigemX = project.PerfilReferenciaOrigemX;
    f.OrigemY = project.PerfilReferenciaOrigemY;
    f.P1 = StrToFloatDot(Trim(data.ProgressivaInicial));
    f.Z1 = StrToFloatDot(Trim(data.CotaInicial));
    f.E = StrToFloatDot(Trim(data.Deformacao));
    return f;
}

std::string ProfileDataProblem(const ProfileData& data) {
    long double v = 0;
    if (!IsNumber(data.ProgressivaInicial, v))
        return "A progressiva inicial não é um número: \"" + data.ProgressivaInicial + "\".";
    if (!IsNumber(data.CotaInicial, v)) return "A cota inicial não é um número: \"" + data.CotaInicial + "\".";
    if (!IsNumber(data.Deformacao, v)) return "A deformação vertical não é um número: \"" + data.Deformacao + "\".";
    // Elevation divides by the exaggeration, so 0 has no inverse; negative values pass.
    if (v == 0) return "A deformação vertical não pode ser 0.";
    return "";
}

void SetProfileDataDialog(ProfileDataDialog dialog) { Dialog() = std::move(dialog); }

void LocateReferenceProfile(Project& project, Ui& ui, int mode) {
    if (ConnectCad(project, ui)) {
        // Cleared before the search, so a cancelled or failed pick leaves no stale reference
        // marked as found. Without a CAD connection the earlier result stands.
        project.PerfilReferenciaLocalizado = false;
        CadDocument& document = project.AcadParams.App->ActiveDocument();
        SearchDrawing(project, document);
        if (mode != 1 && !project.PerfilReferenciaLocalizado) PickProfile(project, ui, document);
    }
    project.drawButtons.zper = project.PerfilReferenciaLocalizado;
}

}  // namespace vialtrix
