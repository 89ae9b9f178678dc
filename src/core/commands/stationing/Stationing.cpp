/*
 * Stations a road alignment: it walks the PIH rows from the start point to the end point and
 * appends the points of tangents and curves to the work grid `getc`. CalculateStationing reads the
 * settings, runs WalkAlignment and then has AssembleStationTable build the stations table from
 * `getc`. A step of the walk continues from the last row of `getc` and from `walk.progressiva`, so
 * the rows must be taken in order and a stationer that appends points must leave both up to date.
 * A false return or a caught exception ends the walk, and CalculateStationing puts the previous
 * `getc` back.
 */
#include "core/commands/stationing/Stationing.h"

#include <cmath>
#include <string>

#include "core/common/NumberText.h"
#include "core/common/ProcessLog.h"
#include "core/common/Ui.h"
#include "core/common/CellText.h"
#include "core/common/PhysicalRange.h"
#include "core/geometry/horizontal/CircularCurve.h"
#include "core/commands/stationing/CurveStationers.h"
#include "core/commands/stationing/CurveTypes.h"
#include "core/geometry/stationing/StationGenerators.h"
#include "core/commands/stationing/StationLabels.h"
#include "core/commands/stationing/StationTable.h"
#include "core/commands/stationing/StationingFields.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {

namespace {}

std::optional<long double> StationingWalk::Deflection() { return DeflectionAtPIH(project.pihgrid, row, ui); }

std::optional<long double> StationingWalk::Parameter(int column) {
    long double v = 0;
    const std::string& cell = project.pihgrid.Cell(column, row);
    if (TryStrToFloatDot(cell, v)) return v;
    Fail("Erro -> Parâmetro inválido (\"" + cell + "\") da curva do PIH " + PihName() + ".");
    return std::nullopt;
}

// Reads the point back from the cell text, so the next tangent starts exactly where the grid says
// the last one ended. It needs at least one row in `getc`, which WriteStartRow provides before the
// walk.
PlanPoint StationingWalk::CurrentPoint() const {
    const StringGrid& getc = project.getc;
    const int last = getc.RowCount() - 1;
    return {StrToFloatDot(getc.Cell(kGetcNorte, last)), StrToFloatDot(getc.Cell(kGetcEste, last))};
}

void StationingWalk::TangentTo(const PlanPoint& first) {
    // Taken before the generator runs, because the rows it appends change what CurrentPoint
    // returns.
    const PlanPoint from = CurrentPoint();
    progressiva = StationsOnTangent(project.getc, progressiva, from.N, from.E, first.N, first.E, interval);
}

void StationingWalk::Fail(const std::string& line) { ui.AddLogLine(line); }

std::string StationingWalk::PihName() const { return project.pihgrid.Cell(pih::kName, row); }

bool StationCircularCurve(StationingWalk& walk) {
    // The second PIH of a reverse curve is stationed with the first. A marker left
    // after the reverse curve was removed leaves a plain circular curve.
    const StringGrid& pih = walk.project.pihgrid;
    // Row - 1 exists because the walk starts at row 2. Returning here leaves `progressiva` and the
    // last point as the row before set them.
    if (pih.Cell(pih::kParam2, walk.row) == "Reversa" && pih.Cell(pih::kCurveType, walk.row - 1) == "Curva Reversa")
        return true;
    const auto deflection = walk.Deflection();
    if (!deflection) return false;
    const auto radius = walk.Parameter(pih::kParam1);
    if (!radius) return false;
    const CircularSolution s =
        SolveCircularCurve("RAIO", *deflection, *radius, ReadPihNeighbourhood(walk.project.pihgrid, walk.row));
    // Nothing has been appended to `getc` up to here, so a curve that cannot be solved adds no
    // points.
    if (s.status != CurveStatus::Ok) {
        walk.Fail(CurveStatusText(s.status, "Curva Circular", walk.PihName()));
        return false;
    }
    // The tangent must come first: it brings `progressiva` to the curve's first point, and the
    // curve is stationed on from that value. From 100 with 50 m of tangent, the curve starts at
    // 150.
    walk.TangentTo({s.elements.PcN, s.elements.PcE});
    walk.progressiva =
        StationsOnCircularCurve(walk.project.getc, s.elements, walk.row, walk.progressiva, walk.interval);
    return true;
}

namespace {

// A PIH without a curve: the tangent up to it, its point labelled, and at an
// interior PIH the normal along the bisector of the angle.
void StationPihPoint(StationingWalk& walk) {
    const StringGrid& pih = walk.project.pihgrid;
    const int r = walk.row;
    const PlanPoint here{StrToFloatDot(pih.Cell(pih::kNorte, r)), StrToFloatDot(pih.Cell(pih::kEste, r))};
    walk.TangentTo(here);
    StringGrid& getc = walk.project.getc;
    // Read after TangentTo, whose last appended row is this PIH; the label, keys and normal below
    // belong to that row.
    const int last = getc.RowCount() - 1;
    getc.SetCell(kGetcLabel, last, "PIH-" + pih.Cell(pih::kName, r));
    getc.SetCell(kGetcKeyPih, last, std::to_string(r));
    getc.SetCell(kGetcPih, last, std::to_string(r));
    // The end point has no row r + 1 to give a second azimuth, so no bisector can be formed.
    if (r == pih.RowCount() - 1) return;
    const PlanPoint before{StrToFloatDot(pih.Cell(pih::kNorte, r - 1)), StrToFloatDot(pih.Cell(pih::kEste, r - 1))};
    const PlanPoint after{StrToFloatDot(pih.Cell(pih::kNorte, r + 1)), StrToFloatDot(pih.Cell(pih::kEste, r + 1))};
    const long double a1 = Azimuth(before.N, before.E, here.N, here.E);
    const long double a2 = Azimuth(here.N, here.E, after.N, after.E);
    long double m = (a1 + a2) / 2;
    // When the azimuths lie on either side of north their plain mean points backwards: 350 and 10
    // give 180, and the added 180 makes 360, reduced to 0 below, so the normal is 90. For 80 and
    // 100 the mean 90 is already right and the normal is 180.
    if (std::fabs(a2 - a1) >= 180) m += 180;
    m = std::fmod(m, 360.0L) + 90;
    // The added 90 can pass the full circle again: 280 + 90 = 370 is written as 10.
    getc.SetCell(kGetcNormal, last, CellText(std::fmod(m, 360.0L), 10));
}

// Row 0 of getc: the start point.
void WriteStartRow(Project& project, long double start) {
    StringGrid& getc = project.getc;
    const StringGrid& pih = project.pihgrid;
    ClearGrid(getc, 0);
    // Three decimals like every other station, so that a station inserted at the
    // start merges with it.
    getc.SetCell(kGetcProgressiva, 0, CellText(start, 3));
    getc.SetCell(kGetcRadius, 0, "0");
    // StationPihPoint stores pihgrid row numbers in this column, so -1 matches none of them.
    getc.SetCell(kGetcPih, 0, "-1");
    getc.SetCell(kGetcNorte, 0, pih.Cell(pih::kNorte, 1));
    getc.SetCell(kGetcEste, 0, pih.Cell(pih::kEste, 1));
    // The four coordinates are used only when all four reads succeed; otherwise the normal stays
    // 0.
    long double n1, e1, n2, e2, normal = 0;
    if (TryStrToFloatDot(pih.Cell(pih::kNorte, 1), n1) && TryStrToFloatDot(pih.Cell(pih::kEste, 1), e1) &&
        TryStrToFloatDot(pih.Cell(pih::kNorte, 2), n2) && TryStrToFloatDot(pih.Cell(pih::kEste, 2), e2))
        normal = Below360(Azimuth(n1, e1, n2, e2) + 90);
    getc.SetCell(kGetcNormal, 0, CellText(normal, 10));
}

// Every PIH point must be readable before the walk: the walk never guesses.
bool CheckPihCoordinates(const Project& project, Ui& ui, long double interval) {
    const StringGrid& pih = project.pihgrid;
    // Row 1 is the start point and the last row the end point, so three rows are the shortest
    // alignment, a single tangent.
    if (pih.RowCount() < 3) {
        ui.AddLogLine("Erro -> São necessários pelo menos o ponto inicial e o ponto final do traçado.");
        return false;
    }
    for (int r = 2; r < pih.RowCount() - 1; ++r)
        if (!DeflectionAtPIH(pih, r, ui)) return false;
    for (int r : {1, pih.RowCount() - 1}) {
        long double v;
        if (!TryStrToFloatDot(pih.Cell(pih::kNorte, r), v) || !TryStrToFloatDot(pih.Cell(pih::kEste, r), v)) {
            ui.AddLogLine("Erro -> Não encontradas as coordenadas do PIH " + pih.Cell(pih::kName, r));
            return false;
        }
    }
    // Within range, and few enough stations along the PIH polyline (no curve is
    // longer than the two tangents it replaces).
    long double length = 0;
    // The checks above must run before this loop: it converts coordinates without testing them,
    // and it runs outside the try block of WalkAlignment.
    for (int r = 1; r < pih.RowCount(); ++r) {
        const PlanPoint here{StrToFloatDot(pih.Cell(pih::kNorte, r)), StrToFloatDot(pih.Cell(pih::kEste, r))};
        if (!WithinCoordinateLimit(here.N) || !WithinCoordinateLimit(here.E)) {
            ui.AddLogLine("Erro -> Coordenadas do PIH " + pih.Cell(pih::kName, r) + " fora do intervalo aceito (" +
                          kCoordinateLimitText + ").");
            return false;
        }
        if (r > 1)
            length += Distance2D(StrToFloatDot(pih.Cell(pih::kNorte, r - 1)),
                                 StrToFloatDot(pih.Cell(pih::kEste, r - 1)), here.N, here.E);
    }
    // The estimate is length over interval: 10000 m at 20 m counts as 500 stations.
    if (length / interval > kMaxStationCount) {
        ui.AddLogLine("Erro -> O traçado de " + CellText(length, 3) + " m teria mais de " +
                      std::to_string(static_cast<long>(kMaxStationCount)) +
                      " estacas com a Distância entre estacas de " + CellText(interval, 3) + " m.");
        return false;
    }
    return true;
}

// Stations one PIH according to its curve type cell; an empty cell means a PIH without a curve.
// False stops the walk.
bool StationRow(StationingWalk& walk) {
    const std::string& text = walk.project.pihgrid.Cell(pih::kCurveType, walk.row);
    if (text.empty()) {
        StationPihPoint(walk);
        return true;
    }
    const CurveType* type = FindCurveType(text);
    if (!type || !type->station) {
        // A type the stationing does not know appends nothing: the next element's
        // tangent runs on from the end of the last one.
        walk.ui.AddLogLine("Aviso -> A curva do PIH " + walk.PihName() + " (\"" + text +
                           "\") não é estaqueada; o traçado segue até a curva seguinte.");
        return true;
    }
    // Row 2 is shown as number 1. The number follows the PIH rows, so PIHs without a curve are
    // counted too.
    walk.ui.SetStatusText(1, std::to_string(walk.row - 1) + "ª Curva - " + std::string(type->statusName) + " ...");
    walk.ui.ProcessEvents();
    return type->station(walk);
}

}  // namespace

bool WalkAlignment(Project& project, Ui& ui, long double interval, long double start) {
    // Must pass before WriteStartRow, which clears `getc`.
    if (!CheckPihCoordinates(project, ui, interval)) return false;
    WriteStartRow(project, start);
    StationingWalk walk(project, ui, interval, start);
    bool ok = true;
    try {
        // An exception skips the increment, so `walk.row` still stands on the PIH that failed when
        // the handler below asks for its name.
        for (walk.row = 2; ok && walk.row < project.pihgrid.RowCount(); ++walk.row) ok = StationRow(walk);
    } catch (const ConversionError& e) {
        ui.AddLogLine("Erro -> Valor inválido no estaqueamento do PIH " + walk.PihName() + ": " + e.what());
        ok = false;
    } catch (const StationingLimitError& e) {
        ui.AddLogLine("Erro -> " + std::string(e.what()));
        ok = false;
    }
    ui.SetStatusText(1, "");
    return ok;
}

namespace {

bool ReadSettings(Project& project, Ui& ui, long double& interval, long double& start) {
    const Settings& s = project.settings;
    std::string problem = StationIntervalProblem(s.incremento);
    if (problem.empty()) {
        // The start label is read in terms of the interval, so it is only examined once the
        // interval has been accepted.
        interval = *StationInterval(s);
        problem = StartStationProblem(s.estinicio, interval, s.rgNotacaoEstaca);
    }
    if (!problem.empty()) {
        // These messages are also used in message boxes and may carry a second line; the log takes
        // the part before the first '\r', or the whole text when there is none.
        ui.AddLogLine("Erro -> " + problem.substr(0, problem.find('\r')));
        return false;
    }
    start = ParseStationLabel(s.estinicio, interval, s.rgNotacaoEstaca);
    return true;
}

}  // namespace

bool CalculateStationing(Project& project, Ui& ui) {
    ui.SetStatusText(0, "Calculando Estaqueamento ...");
    ui.SetBusy(true);
    ui.ProcessEvents();
    // The end point never carries a curve.
    const int last = project.pihgrid.RowCount() - 1;
    // With fewer rows there is no end point apart from the start point in row 1.
    if (last >= 2) {
        project.pihgrid.SetCell(pih::kCurveType, last, "");
        project.pihgrid.SetCell(pih::kParam1, last, "0.0000");
    }
    long double interval = 20, start = 0;
    // The work grid is only replaced by a walk that went through.
    StringGrid keptGetc = project.getc;
    // The order of the three calls matters: the walk needs the interval and start from the
    // settings, and the table is assembled only from a completed walk.
    const bool ok = ReadSettings(project, ui, interval, start) && WalkAlignment(project, ui, interval, start) &&
                    AssembleStationTable(project, ui, interval);
    if (!ok) {
        project.getc = std::move(keptGetc);
        const auto& lines = ui.Log().Lines();
        // Keeps the closing line from appearing twice in a row at the end of the log.
        if (lines.empty() || lines.back() != kStationingAborted) ui.AddLogLine(kStationingAborted);
        ui.SetStatusText(0, "");
        ui.SetStatusText(1, "");
        ui.SetBusy(false);
    }
    return ok;
}

}  // namespace vialtrix

namespace vialtrix {

void bcalcestClick(Project& project, Ui& ui) {
    project.ProjetoSalvo = false;  // the new stations and remapped sections are to be saved
    // The result is not needed here: an aborted run has already logged its reason, and the process
    // is ended either way.
    CalculateStationing(project, ui);
    EndProcess(ui, true);
}

}  // namespace vialtrix
