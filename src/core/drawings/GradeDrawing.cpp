#include "core/drawings/GradeDrawing.h"

#include <cmath>
#include <utility>

#include "core/commands/cadlink/ReferenceProfile.h"
#include "core/common/CellText.h"
#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/ProcessLog.h"
#include "core/common/Ui.h"
#include "core/drawings/AlignmentDrawing.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/DrawingServices.h"
#include "core/tables/StationColumns.h"
#include "core/project/Project.h"

namespace vialtrix {

namespace {

long double Number(const StringGrid& est, int col, int row) { return CellNumber(est, kStationTableName, col, row); }

}  // namespace

long double GradeBulge(long double dp, long double dz, long double radius, long double e) {
    const long double k = dp != 0 && dz != 0 ? std::fabs(dz / dp) * e + 1 : 1;
    const long double w = radius / e * k;
    return w != 0 ? std::tan((dp / w) / -4) : 0;
}

long double GradeStretchBulge(const StringGrid& est, int row, long double e) {
    const std::string radius = Trim(est.Cell(est::kVerticalRadius, row));
    if (radius == "0" || radius.empty() || row >= est.RowCount() - 1) return 0;
    return GradeBulge(Number(est, est::kProgressiva, row + 1) - Number(est, est::kProgressiva, row),
                      Number(est, est::kGrade, row + 1) - Number(est, est::kGrade, row),
                      Number(est, est::kVerticalRadius, row), e);
}

namespace {

// Every station needs its grade elevation; false (the log shown) when one lacks it.
bool CheckGradeElevations(const StringGrid& est, Ui& ui) {
    bool ok = true;
    for (int r = 1; r < est.RowCount(); ++r) {
        if (HoldsValue(est.Cell(est::kGrade, r))) continue;
        ui.AddLogLine("Erro -> Não encontrada a cota do greide da estaca " + est.Cell(est::kLabel, r) + ".");
        ok = false;
    }
    if (!ok) {
        ui.AddLogLine("    ----> Desenho do greide abortado. <----");
        EndProcess(ui, true);
    }
    return ok;
}

std::vector<tPt> GradeVertices(const StringGrid& est, const ProfileFrame& pf) {
    std::vector<tPt> vertices;
    for (int r = 1; r < est.RowCount(); ++r) {
        const long double p = Number(est, est::kProgressiva, r), z = Number(est, est::kGrade, r);
        vertices.push_back(DrawingPoint(pf.X(p), pf.Y(z), GradeStretchBulge(est, r, pf.E)));
    }
    return vertices;
}

}  // namespace

void AddVerticalStationing(Project& project, DrawingFrame& frame, DrawingBatch& batch, const ProfileFrame& pf) {
    const StringGrid& est = project.estgrid;
    AddStationMarks(project, frame, batch, "Desenhando Est. Vertical ...", kVerticalStationingApplication,
                    [&](int r, long double tick) {
                        StationTick t;
                        t.from = DrawingPoint(pf.X(Number(est, est::kProgressiva, r)), pf.Y(Number(est, est::kGrade, r)));
                        t.to = DrawingPoint(t.from.X, t.from.Y - tick);
                        t.labelRotation = 270;
                        return t;
                    });
}

void DrawGrade(Project& project, Ui& ui, int) {
    DrawingFrame frame(project, ui);
    if (!frame.Attach()) return;
    frame.Status("Desenhando Greide ...");
    if (!CheckGradeElevations(project.estgrid, ui)) return;
    RunGuardedDrawing(ui, "Erro no AutoCAD !!!", "Desenho do greide Abortado.", [&] {
        if (!project.PerfilReferenciaLocalizado) LocateReferenceProfile(project, ui, 0);
        const ProfileFrame pf = ReferenceProfileFrame(project);
        const DrawingLayer layer =
            ReadDrawingLayer(project.settings.Edit16, project.settings.Edit17, "Edit16", "Edit17");
        std::vector<tPt> vertices = GradeVertices(project.estgrid, pf);
        if (vertices.size() < 2) throw DrawingInputError("A tabela de estacas não tem estacas para desenhar.");
        DrawingBatch batch;
        batch.AddLayer(layer);
        batch.AddPolyline(std::move(vertices), layer.name, batch.AddXData({kGradeApplication, project.ArquivoProjeto}));
        std::vector<DrawingErase> erase{EraseApplication(kGradeApplication)};
        std::vector<std::string> applications{kGradeApplication};
        if (project.settings.destaqgr) {
            AddVerticalStationing(project, frame, batch, pf);
            erase.push_back(EraseApplication(kVerticalStationingApplication));
            applications.push_back(kVerticalStationingApplication);
        }
        frame.Import(std::move(batch), erase, applications);
    });
}

}  // namespace vialtrix
