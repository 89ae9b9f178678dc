#include "core/geometry/stationing/StationLookups.h"

#include <algorithm>
#include <cmath>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/common/CellText.h"
#include "core/geometry/horizontal/Clothoid.h"
#include "core/geometry/stationing/StationEquations.h"
#include "core/geometry/stationing/StationLabels.h"
#include "core/geometry/stationing/StationRows.h"
#include "core/project/Project.h"

namespace vialtrix {

namespace {

constexpr int kColLabel = 1, kColDesc = 2, kColProg = 3, kColN = 4, kColE = 5, kColRadius = 15, kColNormal = 18,
              kColPih = 19, kColSpiral = 21;

int FirstRowAtPoint(const StringGrid& estgrid, long double norte, long double este, long double tolerance) {
    for (int r = 1; r < estgrid.RowCount(); ++r) {
        const std::string& n = estgrid.Cell(kColN, r);
        const std::string& e = estgrid.Cell(kColE, r);
        if (Trim(n).empty() || Trim(e).empty()) continue;
        if (std::fabs(norte - StrToFloatDot(n)) < tolerance && std::fabs(este - StrToFloatDot(e)) < tolerance) return r;
    }
    return 0;
}

// A cell's number; empty, title or unreadable cells count as 0.
long double NumberOrZero(const std::string& cell) {
    long double v = 0;
    return TryStrToFloatDot(cell, v) ? v : 0;
}

int ClampRow(int row, const StringGrid& grid) {
    if (row < 1) row = 1;
    if (row > grid.RowCount() - 1) row = grid.RowCount() - 1;
    return row;
}

// The last row from 1 to `last` before the first row whose progressiva lies more
// than half a millimetre past p (1 when the first already does).
int LastRowUpTo(const StringGrid& est, long double p, int last) {
    int low = 1, high = last + 1;  // the first row past p lies in [low, high]
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (NumberOrZero(est.Cell(kColProg, mid)) - p > 0.0005L)
            high = mid;
        else
            low = mid + 1;
    }
    return std::max(low - 1, 1);
}

}  // namespace

std::string StationNameAtPoint(const StringGrid& estgrid, long double norte, long double este) {
    const int r = FirstRowAtPoint(estgrid, norte, este, 0.01L);
    return r == 0 ? "Não Encontrada" : estgrid.Cell(kColLabel, r);
}

int StationRowAtPoint(const StringGrid& estgrid, long double norte, long double este) {
    return FirstRowAtPoint(estgrid, norte, este, 0.001L);
}

int NearestStationRow(const StringGrid& estgrid, long double p) {
    long double value = 0;
    int b = 1;
    for (; b < estgrid.RowCount(); ++b) {
        const std::string& cell = estgrid.Cell(kColProg, b);
        if (!Trim(cell).empty()) value = StrToFloatDot(cell);
        if (value > p) break;
    }
    long double c = 9.999e102L;
    if (b >= 2 && !Trim(estgrid.Cell(kColProg, b - 1)).empty()) c = StrToFloatDot(estgrid.Cell(kColProg, b - 1));
    const long double atB = b < estgrid.RowCount() ? value : 9.999e102L;
    if (std::fabs(p - atB) >= std::fabs(p - c)) --b;
    return ClampRow(b, estgrid);
}

int NearestStationRowToPoint(const StringGrid& estgrid, long double este, long double norte) {
    long double n = 0, e = 0, best = 9e37L;
    int bestRow = 0;
    for (int r = 1; r < estgrid.RowCount(); ++r) {
        if (!Trim(estgrid.Cell(kColN, r)).empty()) n = StrToFloatDot(estgrid.Cell(kColN, r));
        if (!Trim(estgrid.Cell(kColE, r)).empty()) e = StrToFloatDot(estgrid.Cell(kColE, r));
        const long double d = Distance2D(norte, este, n, e);
        if (d < best) {
            best = d;
            bestRow = r;
        }
    }
    return ClampRow(bestRow, estgrid);
}

namespace {

// A radius cell at or above this stands for an infinite radius (the TS's "1000000").
constexpr long double kStraightRadius = 1000000;

struct AxisPoint {
    long double n, e, normal;
    std::string radius;  // the radius cell of a station at the point
};

// Curvature (1/m, unsigned) of a radius cell: none on tangents and at a TS.
long double CurvatureOfRadius(long double r) {
    r = std::fabs(r);
    return r == 0 || r >= kStraightRadius ? 0 : 1 / r;
}

// The two stations that bound the stretch of alignment between rows k and k + 1.
struct StationPair {
    PlanPoint from, to;
    long double normalFrom, normalTo;  // normal azimuths, degrees
    long double length;                // progressiva from one to the other
};

// On a spiral the curvature changes linearly along the stretch between two
// stations: from the first station's radius (the radius of the element after a
// row) by as much as makes the stretch turn from one normal to the next. The
// stretch is laid through both stations: its direction at the first from the chord
// to the second, and what the table's rounding leaves between its end and the
// second spread along it.
AxisPoint InterpolateSpiral(const StationPair& s, long double radiusFrom, long double d) {
    if (!(s.length > 0)) return {s.from.N, s.from.E, s.normalFrom, FormatReal(radiusFrom)};
    long double turn = NormalizeDegrees(s.normalTo - s.normalFrom);
    if (turn > 180) turn -= 360;
    const long double k0 = (turn >= 0 ? 1 : -1) * CurvatureOfRadius(radiusFrom);
    const long double dk = 2 * (DegToRad(turn) / s.length - k0) / s.length;
    const ClothoidPoint end = CurvaturePiecePoint(k0, dk, s.length);
    const ClothoidPoint at = CurvaturePiecePoint(k0, dk, d);
    const long double heading = Azimuth(s.from.N, s.from.E, s.to.N, s.to.E) - RadToDeg(end.chordAngle);
    auto place = [&](const ClothoidPoint& q) {
        const PlanPoint along = PointAlong(s.from.N, s.from.E, q.x, heading);
        return PointAlong(along.N, along.E, q.y, heading + 90);
    };
    const PlanPoint endPlaced = place(end), p = place(at);
    const long double f = d / s.length;
    const long double curvature = std::fabs(k0 + dk * d);
    return {p.N + (s.to.N - endPlaced.N) * f, p.E + (s.to.E - endPlaced.E) * f,
            NormalizeDegrees(heading + RadToDeg(at.tangentAngle) + 90),
            curvature > 0 ? FormatReal(1 / curvature) : FormatReal(radiusFrom)};
}

// The point at distance d past station row k towards row k + 1: on the tangent, on
// the arc of row k's signed radius through both stations, or on the spiral when
// row k begins one.
AxisPoint InterpolateAxis(const StringGrid& est, int k, long double d) {
    const long double n1 = StrToFloatDot(est.Cell(kColN, k)), e1 = StrToFloatDot(est.Cell(kColE, k));
    const long double n2 = StrToFloatDot(est.Cell(kColN, k + 1)), e2 = StrToFloatDot(est.Cell(kColE, k + 1));
    const std::string& radiusCell = est.Cell(kColRadius, k);
    const long double radius = NumberOrZero(radiusCell);
    if (Trim(est.Cell(kColSpiral, k)) == "rv") {
        const StationPair pair{{n1, e1},
                               {n2, e2},
                               NumberOrZero(est.Cell(kColNormal, k)),
                               NumberOrZero(est.Cell(kColNormal, k + 1)),
                               NumberOrZero(est.Cell(kColProg, k + 1)) - NumberOrZero(est.Cell(kColProg, k))};
        return InterpolateSpiral(pair, radius, d);
    }
    if (radius == 0) {
        const long double c = Distance2D(n1, e1, n2, e2);
        const long double f = c > 0 ? d / c : 0;
        return {n1 + (n2 - n1) * f, e1 + (e2 - e1) * f, Below360(Azimuth(n1, e1, n2, e2) + 90), radiusCell};
    }
    tPt centre;
    ArcCentre(n1, e1, n2, e2, radius, centre);
    const long double w = RadToDeg(d / std::fabs(radius));
    const long double a = NormalizeDegrees(Azimuth(centre.Y, centre.X, n1, e1) + (radius > 0 ? w : -w));
    const PlanPoint p = PointAlong(centre.Y, centre.X, std::fabs(radius), a);
    return {p.N, p.E, radius > 0 ? Below360(a + 180) : a, radiusCell};
}

}  // namespace

tPonto PointAtProgressiva(Project& project, std::string_view description, bool insert, long double p) {
    std::function<void(int)> insertRow;
    if (insert) insertRow = [&project](int row) { InsertStationRow(project, row); };
    return PointOnStations(project.estgrid, project.settings, project.Igualdades, description, p, insertRow);
}

tPonto PointOnStations(StringGrid& est, const Settings& settings, const std::vector<TIgualdade>& equations,
                       std::string_view description, long double p, const std::function<void(int)>& insertRow) {
    tPonto result;
    result.Rotulo = "Não Calculado";
    const int last = est.RowCount() - 1;
    const auto interval = StationInterval(settings);
    if (last < 1 || !interval || p >= NumberOrZero(est.Cell(kColProg, last))) return result;
    // Below the first station the alignment does not exist: no point, no row.
    if (p < NumberOrZero(est.Cell(kColProg, 1)) - 0.0005L) return result;
    // The last row before the first station past p; the progressivas of the table
    // rise row by row, so a binary search finds it.
    int k = LastRowUpTo(est, p, last);
    // Just below the last station: interpolate on the last element (it then merges
    // with the last station).
    if (k == last) k = last - 1;
    if (k < 1) return result;
    const AxisPoint a = InterpolateAxis(est, k, p - NumberOrZero(est.Cell(kColProg, k)));
    const std::string progText = CellText(p, 3);
    result.Rotulo = RenumberedStationLabel(est, equations, *interval, k, StrToFloatDot(progText))
                        .value_or(StationLabel(settings, *interval, p));
    if (insertRow) {
        const int row = k + 1;
        insertRow(row);
        est.SetCell(kColLabel, row, result.Rotulo);
        est.SetCell(kColDesc, row, std::string(description));
        est.SetCell(kColProg, row, progText);
        est.SetCell(kColN, row, CellText(a.n, 5));
        est.SetCell(kColE, row, CellText(a.e, 5));
        // On a spiral the radius at the point, and the mark that a spiral goes on
        // from it, so that later lookups after this row stay on the spiral.
        est.SetCell(kColRadius, row, a.radius);
        est.SetCell(kColNormal, row, CellText(a.normal, 5));
        est.SetCell(kColPih, row, est.Cell(kColPih, k));
        est.SetCell(kColSpiral, row, est.Cell(kColSpiral, k));
    }
    result.X = a.e;
    result.Y = a.n;
    return result;
}

}  // namespace vialtrix
