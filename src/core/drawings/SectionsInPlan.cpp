/*
 * Builds one plan polyline per station row and hands them over in a single import. The drawing
 * must attach first; then each row of the station grid picks the section with the same index,
 * whose points become a polyline in a batch. Rows that yield none are logged and counted, and the
 * layer's existing entities are erased in the same import that brings the new ones.
 */
#include "core/drawings/SectionsInPlan.h"

#include <utility>

#include "core/common/ProcessLog.h"
#include "core/common/Ui.h"
#include "core/drawings/DrawingFrame.h"
#include "core/tables/StationColumns.h"
#include "core/project/Project.h"

namespace vialtrix {

std::vector<tPt> SectionPlanPolyline(const TSecao& section) {
    std::vector<tPt> points;
    // Points are 1-based, so a coordinate vector holds one fewer than its size: NumPontos 5 with
    // five entries in Este gives n = 4. Empty vectors give -1 and so no polyline.
    const int n = std::min(
        {section.NumPontos, static_cast<int>(section.Este.size()) - 1, static_cast<int>(section.Norte.size()) - 1});
    if (n < 2) return points;
    points.reserve(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k)
        points.push_back(
            DrawingPoint(section.Este[static_cast<std::size_t>(k)], section.Norte[static_cast<std::size_t>(k)]));
    return points;
}

void DrawSectionsInPlan(Project& project, Ui& ui) {
    DrawingFrame frame(project, ui);
    if (!frame.Attach()) return;
    frame.Status("Desenhando Seções Planimetria ...");
    const DrawingLayer layer = ReadDrawingLayer(project.settings.Edit27, project.settings.Edit28, "Edit27", "Edit28");
    const std::vector<TSecao>& sections = project.settings.rgsp == 1 ? project.SecoesProjeto : project.SecoesPrimitivo;
    const StringGrid& est = project.estgrid;
    DrawingBatch batch;
    batch.AddLayer(layer);
    int skipped = 0;
    for (int r = 1; r < est.RowCount(); ++r) {
        frame.Progress(r, est.RowCount() - 1);
        // The section list may be shorter than the station grid; such rows count as having no
        // section.
        std::vector<tPt> points = r < static_cast<int>(sections.size())
                                      ? SectionPlanPolyline(sections[static_cast<std::size_t>(r)])
                                      : std::vector<tPt>{};
        if (points.empty()) {
            ui.AddLogLine("Aviso -> A estaca " + est.Cell(est::kLabel, r) + " não tem seção para desenhar.");
            ++skipped;
            continue;
        }
        batch.AddPolyline(std::move(points), layer.name, -1);
    }
    frame.Status("Apagando Seções Existentes ...");
    frame.Import(std::move(batch), {EraseLayer(layer.name)}, {});
    // The log is brought up only when a station was left out.
    if (skipped > 0) ui.ShowProcessLog(false);
}

}  // namespace vialtrix
