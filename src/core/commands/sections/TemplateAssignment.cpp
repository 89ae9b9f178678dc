/*
 * Writes the template cell of a station row and, on insertion, proves the choice by loading it.
 * The name goes into the cell first and is read back from there, then LoadTemplate brings it in
 * and CheckPlatform judges the platform in project.templateState. Each refusal empties the cell
 * again, so a rejected name does not stay in the table.
 */
#include "core/commands/sections/TemplateAssignment.h"

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"
#include "core/commands/sections/StationTemplates.h"
#include "core/sections/Template.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

// Row 0 is not a station, so it is refused like a row past the end.
bool IsStationRow(const Project& project, int row) { return row >= 1 && row < project.estgrid.RowCount(); }

void SetTemplateCell(Project& project, int row, const std::string& text) {
    if (!IsStationRow(project, row)) return;
    project.estgrid.SetCell(est::kTemplate, row, text);
    project.ProjetoSalvo = false;
}

// The platform in force has its edges (-2, 2) and axis (0); notes its second axis (9).
bool CheckPlatform(Project& project) {
    const TSegs& platform = project.templateState.ElementosSecaoTipo[0];
    // The count is capped so that the loops stay within the point arrays.
    const int n = std::min(platform.NumPontos, kMaxElementPoints);
    bool left = false, axis = false, right = false;
    long double axisOffset = 0;
    for (int i = 0; i < n; ++i) {
        const int code = platform.Codigos[static_cast<size_t>(i)];
        left = left || code == -2;
        right = right || code == 2;
        // Must run before `axis` is set below, so that the first axis point gives the offset.
        if (code == 0 && !axis) axisOffset = platform.X[static_cast<size_t>(i)];
        axis = axis || code == 0;
    }
    // Cleared before the early return, so a refused platform does not keep the flags of the
    // template before it.
    project.HasSecondAxis = project.SecondAxisOnLeft = false;
    if (!(left && axis && right)) return false;
    for (int i = 0; i < n; ++i)
        if (platform.Codigos[static_cast<size_t>(i)] == 9) {
            project.HasSecondAxis = true;
            // With the axis at 0, a code 9 point at -3.5 lies on the left. If there are several,
            // the last decides. A second loop is needed because the axis may come after them.
            project.SecondAxisOnLeft = platform.X[static_cast<size_t>(i)] < axisOffset;
        }
    return true;
}

}  // namespace

void InserirSeo1Click(Project& project, Ui& ui, int row, const std::optional<std::string>& chosen) {
    if (!IsStationRow(project, row)) return;
    // Without a choice the cell keeps its text, and the template it already names is checked.
    if (chosen) SetTemplateCell(project, row, *chosen);
    const std::string cell = TemplateCell(project, row);
    // Stays Missing when the cell names no template, which leads to the same refusal as an
    // outdated file.
    TemplateLoad load = TemplateLoad::Missing;
    try {
        if (NamesTemplate(cell)) load = LoadTemplate(project, cell);
    } catch (const FileError& e) {
        ui.ErrorBox("Seção Tipo", e.what());
        SetTemplateCell(project, row, "");
        return;
    }
    if (load != TemplateLoad::Read) {
        project.HasSecondAxis = project.SecondAxisOnLeft = false;
        ui.ErrorBox("Seção Tipo", "Seção Tipo de Versão Anterior !!!\r\nAtualizar a seção tipo. !!!");
        SetTemplateCell(project, row, "");
    } else if (!CheckPlatform(project)) {
        ui.ErrorBox("Seção Tipo", "Seção Tipo Inválida !!!\r\nRedefinir Identificadores da Plataforma !!!");
        SetTemplateCell(project, row, "");
    }
}

void ApagarSeo1Click(Project& project, int row) { SetTemplateCell(project, row, ""); }

void ObradeArte1Click(Project& project, int row) { SetTemplateCell(project, row, kObraDeArte); }

}  // namespace vialtrix
