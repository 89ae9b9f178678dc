/*
 * Derives what the window allows from the project's tables and settings. The Compute functions
 * only return their result, while UpdateDrawButtons, EnableProjectTabs and
 * ShowGeologyVolumeColumns write into the project or grid. Stored draw buttons therefore keep
 * their old values until UpdateDrawButtons runs again after a table change.
 */
#include "core/project/EnabledStates.h"

#include "core/common/NumberText.h"
#include "core/tables/StationColumns.h"
#include "core/tables/VolumeColumns.h"

namespace vialtrix {

namespace {

// True when every station row 1 .. last has text in `col`.
bool EveryStationHas(const StringGrid& estgrid, int col) {
    // Row 0 holds the titles. A table with no other row gives true, since no blank cell is met.
    for (int r = 1; r < estgrid.RowCount(); ++r)
        if (estgrid.Cell(col, r).empty()) return false;
    return true;
}

}  // namespace

DrawButtonStates ComputeDrawButtons(const Project& project) {
    const StringGrid& est = project.estgrid;
    DrawButtonStates b;
    b.bdespih = project.pihgrid.RowCount() > 3;
    b.bdespiv = project.pivgrid.RowCount() > 3;
    b.bdestracado = est.RowCount() > 3;
    // The count is tested first, so row 3 is read only where it exists: 4 rows are the titles plus
    // stations 1 to 3.
    b.bdestracado3d = est.RowCount() > 3 && !est.Cell(est::kGrade, 3).empty();
    b.zper = EveryStationHas(est, est::kGround);
    b.bdesgreide2 = EveryStationHas(est, est::kGrade);
    return b;
}

void UpdateDrawButtons(Project& project) { project.drawButtons = ComputeDrawButtons(project); }

void EnableProjectTabs(Project& project, bool enabled) { project.ProjectTabsEnabled = enabled; }

void ShowGeologyVolumeColumns(StringGrid& volgrid, bool nccv) {
    const int width = nccv ? 76 : -1;
    for (int first : {vol::kTopsoilCutArea, vol::kTopsoilCutVolume})
        for (int c = first; c < first + 8; ++c) {
            // Cut and fill alternate from `first`: with first = 3, column 5 gives 2 % 2 = 0 (cut)
            // and column 6 gives 1 (fill).
            const bool fillColumn = (c - first) % 2 == 1;
            volgrid.Column(c).width = fillColumn ? -1 : width;
        }
}

void ShowGeologyVolumeColumns(Project& project) { ShowGeologyVolumeColumns(project.volgrid, project.settings.nccv); }

bool ProjectIsNamed(const Project& project) { return !Trim(project.ArquivoProjeto).empty(); }

MenuStates ComputeMenuStates(const Project& project) {
    MenuStates m;
    const bool named = ProjectIsNamed(project);
    m.Salvar = m.SalvarComo = named;
    m.EditordePerfil = m.Secoes = named;
    m.ConectarReacaoAutoCAD = named && !project.settings.checkSink;
    m.AutoDefinirCurvasHorizontais = m.AutoDefinirCurvasVerticais = m.CriarArquivoparaLocacao = named;
    return m;
}

StationingPageButtons ComputeStationingPageButtons(const Project& project) {
    // Both members are bool, so the order here must follow the struct's.
    return {project.pivgrid.RowCount() > 2, !Trim(project.settings.Edit15).empty()};
}

}  // namespace vialtrix
