#include "core/commands/curves/Grade.h"
#include "core/commands/curves/VerticalCurveStations.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/common/CellText.h"
#include "core/common/GridNumbers.h"
#include "core/geometry/profile/Profile.h"
#include "core/geometry/vertical/PivVertices.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

constexpr long double kCurveTolerance = 0.009L;  // a station this near a PCV or PTV belongs to the curve
constexpr long double kPtvTolerance = 0.001L;

const char* const kAbortLine = "------> Cálculo do Greide Abortado. <------";

// Moves the last PIV to the last station. The tangent that reaches it gets its grade
// and length again, as after any other move of a PIV.
void ExtendLastPiv(StringGrid& piv, const std::string& lastStationProg) {
    const int last = piv.RowCount() - 1;
    if (piv.Cell(piv::kProgressiva, last) == lastStationProg) return;
    piv.SetCell(piv::kProgressiva, last, lastStationProg);
    PivCellEdited(piv, piv::kProgressiva, last);
}

// Rows [first, end) of the stations whose progressiva lies in [lo, hi]; every row when
// the stations are not in order of progressiva.
std::pair<int, int> StationWindow(const std::vector<long double>& prog, bool sorted, long double lo, long double hi) {
    if (!sorted) return {0, static_cast<int>(prog.size())};
    const auto first = std::lower_bound(prog.begin(), prog.end(), lo);
    const auto end = std::upper_bound(first, prog.end(), hi);
    return {static_cast<int>(first - prog.begin()), static_cast<int>(end - prog.begin())};
}

bool Abort(Ui& ui, const std::string& error) {
    ui.AddLogLine(error);
    ui.AddLogLine(kAbortLine);
    return false;
}

// The progressivas of the station rows 1 … RowCount − 1, in row order.
std::vector<long double> StationProgressivas(const StringGrid& est) {
    std::vector<long double> prog;
    for (int s = 1; s < est.RowCount(); ++s) prog.push_back(CellNumber(est, kStationTableName, est::kProgressiva, s));
    return prog;
}

bool ComputeGrade(Project& project, Ui& ui) {
    StringGrid& est = project.estgrid;
    StringGrid& pivGrid = project.pivgrid;
    project.pivsProfile.SetCurveGrades(CurveGrades::OfTangents);
    for (int s = 1; s < est.RowCount(); ++s) est.SetCell(est::kGrade, s, "");

    // prog[i] is the progressiva of station row i + 1.
    std::vector<long double> prog = StationProgressivas(est);
    if (prog.empty()) return Abort(ui, "Erro -> Não há estacas para o cálculo do greide.");

    if (prog.front() < CellNumber(pivGrid, kPivTableName, piv::kProgressiva, 1))
        return Abort(ui,
                     "Erro -> O Primeiro PIV Começa depois do início do estaqueamento. Verifique os PIVs e recalcule.");
    if (project.settings.checkextenc) ExtendLastPiv(pivGrid, est.Cell(est::kProgressiva, est.RowCount() - 1));
    const int lastPiv = pivGrid.RowCount() - 1;
    if (prog.back() > CellNumber(pivGrid, kPivTableName, piv::kProgressiva, lastPiv))
        return Abort(ui,
                     "Erro -> O Último PIV Termina antes do final do estaqueamento. Verifique os PIVs e recalcule.");

    const Profile& profile = project.profile();
    const std::vector<GradePiv>& pivs = profile.Pivs();
    for (size_t i = 1; i < pivs.size(); ++i)
        if (!(pivs[i].progressiva - pivs[i - 1].progressiva > 0))
            return Abort(ui, "Erro -> A distância entre os PIVs " + pivs[i - 1].name + " e " + pivs[i].name +
                                 " é igual ou menor que 0. Verifique os PIVs e recalcule.");
    // The PCV, PTV and PIV stations stand where the curves now are, whatever moved
    // since they were placed; the grade is then computed on them too.
    if (FollowMovedVerticalCurves(project, ui)) prog = StationProgressivas(est);
    const int stationRows = est.RowCount() - 1;
    for (int s = 1; s <= stationRows; ++s) {
        est.SetCell(est::kPivIndex, s, "-1");
        est.SetCell(est::kVerticalRadius, s, "0");
    }
    const bool sorted = std::is_sorted(prog.begin(), prog.end());
    for (size_t k = 1; k < pivs.size(); ++k) {
        const GradeElement& tangent = profile.TangentBefore(k);
        const GradeElement& curve = profile.CurveAt(k);
        const std::string pivRow = std::to_string(k + 1);
        const std::string radius = FormatReal(curve.Radius());
        const auto [first, end] =
            StationWindow(prog, sorted, std::min(tangent.Start(), curve.Start() - kCurveTolerance),
                          std::max(tangent.End(), curve.End() + kCurveTolerance));
        for (int i = first; i < end; ++i) {
            const int s = i + 1;
            const long double p = prog[static_cast<size_t>(i)];
            if (tangent.Covers(p)) est.SetCell(est::kGrade, s, CellText(tangent.ElevationAt(p), 3));
            const bool interior = s > 1 && s < stationRows;
            if (!interior || p < curve.Start() - kCurveTolerance || p > curve.End() + kCurveTolerance) continue;
            est.SetCell(est::kPivIndex, s, pivRow);
            est.SetCell(est::kGrade, s, CellText(curve.ElevationAt(p), 3));
            if (std::fabs(p - curve.End()) > kPtvTolerance) est.SetCell(est::kVerticalRadius, s, radius);
        }
    }
    if (Trim(est.Cell(est::kGrade, stationRows)).empty())
        est.SetCell(est::kGrade, stationRows, FormatField(pivGrid.Cell(piv::kElevation, lastPiv), 15, 0, 3));
    return true;
}

}  // namespace

StationGrades StationGradesOn(const StringGrid& est, const Profile& profile) {
    StationGrades grades;
    for (int r = 1; r < est.RowCount(); ++r) {
        const std::optional<long double> z = profile.ElevationAt(CellNumber(est, kStationTableName, est::kProgressiva, r));
        if (!z || std::fabs(*z - CellNumber(est, kStationTableName, est::kGrade, r)) > kGradeCellRounding) {
            grades.off = r;
            break;
        }
        grades.elevations.push_back(*z);
    }
    return grades;
}

void RecognizeSavedGrade(Project& project) {
    project.pivsProfile.SetCurveGrades(CurveGrades::OfTangents);
    const StringGrid& est = project.estgrid;
    if (est.RowCount() < 2) return;
    try {
        if (StationGradesOn(est, project.profile()).off == 0) return;
        if (StationGradesOn(est, Profile::FromPivs(project.pivgrid, CurveGrades::OfGradeCells)).off == 0)
            project.pivsProfile.SetCurveGrades(CurveGrades::OfGradeCells);
    } catch (const ConversionError&) {
        // A cell that is no number: the drawings refuse it, naming it.
    }
}

bool CalculateGrade(Project& project, Ui& ui) {
    ui.SetStatusText(0, "Calculando Greide ...");
    ui.SetBusy(true);
    bool ok = false;
    try {
        ok = ComputeGrade(project, ui);
    } catch (const ConversionError& e) {
        ok = Abort(ui, std::string("Erro -> ") + e.what());
    }
    // On an abort the status text and the busy cursor stay until the caller ends the process.
    if (ok) {
        ui.SetStatusText(0, "");
        ui.SetBusy(false);
    }
    return ok;
}

void bcalcgreideClick(Project& project, Ui& ui) {
    project.ProjetoSalvo = false;
    const bool heldVolumes = HoldsVolumes(project.volgrid);
    // Key-point stations placed again empty the volumes: computed anew once the grade is.
    if (CalculateGrade(project, ui))
        RecalculateEmptiedVolumes(project, ui, heldVolumes, kKeyPointStationsMoved);
    else
        ReportEmptiedVolumes(project, ui, heldVolumes, kKeyPointStationsMoved);
    EndProcess(ui, true);
}

}  // namespace vialtrix
