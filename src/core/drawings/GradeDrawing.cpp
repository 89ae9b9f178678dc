/*
 * Draws the grade line over the profile and, when the setting asks for it, the vertical stationing
 * marks. DrawGrade first checks the station table's elevations against the PIVs, then builds
 * vertices and marks in one DrawingBatch and hands it to DrawingFrame::Import as its last step.
 * The elevations travel as a vector in which element r - 1 belongs to table row r, because row 0
 * holds the headings; each loop over the stations therefore starts at 1.
 */
#include "core/drawings/GradeDrawing.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "core/commands/cadlink/ReferenceProfile.h"
#include "core/commands/curves/Grade.h"
#include "core/common/CellText.h"
#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/ProcessLog.h"
#include "core/common/Ui.h"
#include "core/drawings/AlignmentDrawing.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/DrawingServices.h"
#include "core/geometry/profile/Profile.h"
#include "core/tables/StationColumns.h"
#include "core/project/Project.h"

namespace vialtrix {

namespace {

long double Number(const StringGrid& est, int col, int row) { return CellNumber(est, kStationTableName, col, row); }

}  // namespace

std::vector<long double> StationGradeElevations(const Project& project) {
    const StringGrid& est = project.estgrid;
    StationGrades grades = StationGradesOn(est, project.profile());
    // `off` is the row of a station whose elevation disagrees; 0 can stand for none because no
    // station sits in row 0.
    if (grades.off != 0)
        throw DrawingInputError("A cota do greide da estaca " + Trim(est.Cell(est::kLabel, grades.off)) +
                                " não confere com os PIVs: calcule o greide novamente.");
    // A member of a local object is not moved on return by itself; without std::move the vector
    // would be copied.
    return std::move(grades.elevations);
}

namespace {

// Every station needs its grade elevation, and that elevation must be the PIVs'
// grade there: otherwise the log (shown) says which station lacks it or disagrees,
// and nothing is returned. These are faults of the project's tables, not of the
// CAD program.
std::optional<std::vector<long double>> CheckGradeElevations(const Project& project, Ui& ui) {
    const StringGrid& est = project.estgrid;
    bool ok = true;
    // Goes on after a missing elevation, so one run logs every station that lacks one.
    for (int r = 1; r < est.RowCount(); ++r) {
        if (HoldsValue(est.Cell(est::kGrade, r))) continue;
        ui.AddLogLine("Erro -> Não encontrada a cota do greide da estaca " + est.Cell(est::kLabel, r) + ".");
        ok = false;
    }
    std::optional<std::vector<long double>> z;
    // The comparison with the PIVs runs only on a table without gaps; otherwise the stations are
    // already in the log.
    if (ok) {
        try {
            // Caught here because DrawGrade calls this outside RunGuardedDrawing, whose message
            // box would put the error down to the CAD program.
            z = StationGradeElevations(project);
        } catch (const std::exception& e) {  // a grade older than the PIVs, or a cell that is no number
            ui.AddLogLine(std::string("Erro -> ") + e.what());
        }
    }
    // Both kinds of failure leave `z` empty and meet here, so the closing log line is written
    // once.
    if (!z) {
        ui.AddLogLine("    ----> Desenho do greide abortado. <----");
        EndProcess(ui, true);
    }
    return z;
}

// The grade through every station at its elevation `z` (StationGradeElevations),
// each stretch an arc of its bulge (none after the last station).
std::vector<tPt> GradeVertices(const Project& project, const std::vector<long double>& z, const ProfileFrame& pf) {
    const StringGrid& est = project.estgrid;
    std::vector<tPt> vertices;
    for (int r = 1; r < est.RowCount(); ++r) {
        const long double p = Number(est, est::kProgressiva, r);
        // The bulge describes the stretch from this station to the next; without an arc there it
        // is 0, a straight segment. With a RowCount of 4, rows 1 and 2 look ahead and row 3 gets
        // 0, since reading row 4 would leave the table.
        const long double bulge =
            r + 1 < est.RowCount()
                ? project.profile().ArcBulge(p, Number(est, est::kProgressiva, r + 1), pf.E).value_or(0)
                : 0;
        vertices.push_back(DrawingPoint(pf.X(p), pf.Y(z[static_cast<std::size_t>(r - 1)]), bulge));
    }
    return vertices;
}

}  // namespace

// Supplies only the geometry of each tick; AddStationMarks does the rest and passes in the row and
// the tick length. `z` must hold one element for each station row, as StationGradeElevations
// returns it.
void AddVerticalStationing(Project& project, DrawingFrame& frame, DrawingBatch& batch, const ProfileFrame& pf,
                           const std::vector<long double>& z) {
    const StringGrid& est = project.estgrid;
    AddStationMarks(project, frame, batch, "Desenhando Est. Vertical ...", kVerticalStationingApplication,
                    [&](int r, long double tick) {
                        StationTick t;
                        t.from = DrawingPoint(pf.X(Number(est, est::kProgressiva, r)),
                                              pf.Y(z[static_cast<std::size_t>(r - 1)]));
                        // The tick hangs down from the grade: from Y 250 with a length of 5 it
                        // ends at Y 245, and the label turned by 270 degrees reads downwards.
                        t.to = DrawingPoint(t.from.X, t.from.Y - tick);
                        t.labelRotation = 270;
                        return t;
                    });
}

void DrawGrade(Project& project, Ui& ui, int) {
    DrawingFrame frame(project, ui);
    if (!frame.Attach()) return;
    frame.Status("Desenhando Greide ...");
    // Comes before the guarded part, so a fault in the tables ends the command through the log,
    // with nothing built or erased.
    const std::optional<std::vector<long double>> z = CheckGradeElevations(project, ui);
    if (!z) return;
    RunGuardedDrawing(ui, "Erro no AutoCAD !!!", "Desenho do greide Abortado.", [&] {
        // Has to come before ReferenceProfileFrame, which takes the position of the drawn profile
        // from the project; a profile already located is not looked for again.
        if (!project.PerfilReferenciaLocalizado) LocateReferenceProfile(project, ui, 0);
        const ProfileFrame pf = ReferenceProfileFrame(project);
        const DrawingLayer layer =
            ReadDrawingLayer(project.settings.Edit16, project.settings.Edit17, "Edit16", "Edit17");
        std::vector<tPt> vertices = GradeVertices(project, *z, pf);
        // A line needs two stations. Throwing here, before Import, leaves the previous grade in
        // the drawing.
        if (vertices.size() < 2) throw DrawingInputError("A tabela de estacas não tem estacas para desenhar.");
        DrawingBatch batch;
        batch.AddLayer(layer);
        // The extended data starts with the application name that the erase list below uses, which
        // is how the next run finds this line and replaces it.
        batch.AddPolyline(std::move(vertices), layer.name, batch.AddXData({kGradeApplication, project.ArquivoProjeto}));
        std::vector<DrawingErase> erase{EraseApplication(kGradeApplication)};
        std::vector<std::string> applications{kGradeApplication};
        // The stationing is erased only when it is drawn anew; with the setting off, marks from an
        // earlier run stay in the drawing.
        if (project.settings.destaqgr) {
            AddVerticalStationing(project, frame, batch, pf, *z);
            erase.push_back(EraseApplication(kVerticalStationingApplication));
            applications.push_back(kVerticalStationingApplication);
        }
        frame.Import(std::move(batch), erase, applications);
    });
}

}  // namespace vialtrix
