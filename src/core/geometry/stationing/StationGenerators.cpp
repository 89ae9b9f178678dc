/*
 * Lays the stations of the alignment on tangents and circular arcs, writing each point as a row of
 * text in the work grid `getc`. StationsBetween picks the progressivas strictly inside an element,
 * and each generator turns them into coordinates and a normal, then adds the element's end point
 * itself. The generators chain: the progressiva one returns is the p0 of the next, and an arc
 * expects the row of its start point to be in the grid already. ArcWalk holds the geometry shared
 * by both kinds of arc.
 */
#include "core/geometry/stationing/StationGenerators.h"

#include <cmath>
#include <string>

#include "core/common/StringGrid.h"
#include "core/common/CellText.h"

namespace vialtrix {

namespace {
constexpr long double kSameStation = 0.0005L;  // metres: progressivas are kept to 3 decimals
}

std::vector<long double> StationsBetween(long double start, long double end, long double interval) {
    std::vector<long double> stations;
    // The negated test also turns away a NaN interval, which `interval <= 0` would let through.
    if (!(interval > 0) || !std::isfinite(start) || !std::isfinite(end)) return stations;
    // Checked before the loop, so that a tiny interval cannot fill memory first.
    if ((end - start) / interval > kMaxStationCount)
        throw StationingLimitError("O estaqueamento teria mais de " +
                                   std::to_string(static_cast<long>(kMaxStationCount)) +
                                   " estacas; aumente a Distância entre estacas.");
    // Index of the first multiple past start. With interval 20, a start of 0 gives 1 (station 20),
    // and a start of 19.9998 gives 2 (station 40), since 20 lies within half a millimetre of the
    // start.
    const long double first = std::floor((start + kSameStation) / interval) + 1;
    // Past a certain size a long double can no longer hold the step or the half millimetre; the
    // loop below would then stop advancing and never reach its end.
    if (!((first + 1) * interval > first * interval) || !(first * interval + kSameStation > first * interval))
        throw StationingLimitError(
            "Progressivas grandes demais para a Distância entre estacas: as estacas não se distinguem.");
    // Each station is m * interval rather than a running sum, so rounding errors do not build up
    // along a long element.
    for (long double m = first;; m += 1) {
        const long double p = m * interval;
        if (p <= start + kSameStation) continue;  // guards the rounding of the division
        if (p >= end - kSameStation) break;
        stations.push_back(p);
    }
    return stations;
}

void WriteGetcPoint(StringGrid& getc, int row, const GetcPoint& p, std::string_view radius, std::string_view pih) {
    // Grows the grid only when needed, so the same call appends a row or fills one that is already
    // open. Label, key PIH and spiral cells are left untouched.
    if (getc.RowCount() <= row) getc.SetRowCount(row + 1);
    getc.SetCell(kGetcProgressiva, row, CellText(p.progressiva, 3));
    getc.SetCell(kGetcNorte, row, CellText(p.n, 5));
    getc.SetCell(kGetcEste, row, CellText(p.e, 5));
    getc.SetCell(kGetcRadius, row, std::string(radius));
    getc.SetCell(kGetcNormal, row, CellText(p.normal, 10));
    getc.SetCell(kGetcPih, row, std::string(pih));
}

// Interpolates linearly between the two ends; the start point is not written, as it is the
// previous element's end. For p0 = 15, length 50 and interval 20 the rows are 20, 40, 60 and the
// end at 65; station 20 lies at f = 5 / 50 = 0.1.
long double StationsOnTangent(StringGrid& getc, long double p0, long double n1, long double e1, long double n2,
                              long double e2, long double interval) {
    const long double length = Distance2D(n1, e1, n2, e2);
    const long double end = p0 + length;
    // Coincident ends add no row, and the division by length below is never reached.
    if (length <= 0) return end;
    const long double normal = Below360(Azimuth(n1, e1, n2, e2) + 90);
    auto append = [&](long double p, long double n, long double e) {
        // Radius "0" and PIH "-1" mark a row that belongs to no curve.
        WriteGetcPoint(getc, getc.RowCount(), {p, n, e, normal}, "0", "-1");
    };
    for (long double p : StationsBetween(p0, end, interval)) {
        const long double f = (p - p0) / length;
        append(p, n1 + (n2 - n1) * f, e1 + (e2 - e1) * f);
    }
    append(end, n2, e2);
    return end;
}

namespace {

// Walks an arc of `c` from its start point at progressiva p0: the radial azimuth
// from the centre turns by side * (distance / R).
struct ArcWalk {
    // Held by reference: the elements must outlive the walk.
    const CircularElements& c;
    long double side;  // +1 turning right, -1 left
    long double startAzimuth;
    long double p0;

    // Needs a radius other than zero. With R = 100, a point 50 m along has turned 0.5 rad, about
    // 28.648 degrees, from startAzimuth.
    GetcPoint At(long double p) const {
        const long double a = NormalizeDegrees(startAzimuth + side * RadToDeg((p - p0) / c.Radius));
        const PlanPoint q = PointAlong(c.CentreN, c.CentreE, c.Radius, a);
        return {p, q.N, q.E, Normal(a)};
    }
    // Takes the PT coordinates as given instead of walking to them, so the next element starts
    // from exactly the same point.
    GetcPoint End() const {
        return {p0 + c.ArcLength, c.PtN, c.PtE, Normal(Azimuth(c.CentreN, c.CentreE, c.PtN, c.PtE))};
    }
    // Keeps the normal on the right-hand side of the direction of travel, as on tangents: in a
    // right turn that is towards the centre, in a left turn away from it.
    long double Normal(long double radial) const { return side > 0 ? Below360(radial + 180) : radial; }
    std::string SignedRadius() const { return CellText(side * c.Radius, 10); }
};

ArcWalk MakeArcWalk(const CircularElements& c, long double side, long double p0, long double fromN, long double fromE) {
    return {c, side, Azimuth(c.CentreN, c.CentreE, fromN, fromE), p0};
}

void LabelKeyPoint(StringGrid& getc, int row, const char* label, const std::string& pih) {
    getc.SetCell(kGetcLabel, row, label);
    getc.SetCell(kGetcKeyPih, row, pih);
    getc.SetCell(kGetcPih, row, pih);
}

}  // namespace

long double StationsOnCircularCurve(StringGrid& getc, const CircularElements& c, int pih, long double p0,
                                    long double interval) {
    const long double side = c.Deflection >= 0 ? 1 : -1;
    const ArcWalk walk = MakeArcWalk(c, side, p0, c.PcN, c.PcE);
    const std::string pihText = std::to_string(pih);
    // The last row must already be the PC; it is relabelled here, not written again.
    const int pcRow = getc.RowCount() - 1;
    LabelKeyPoint(getc, pcRow, "PC", pihText);
    // The row may come from a tangent with radius "0"; from here on the arc's radius and normal
    // hold.
    getc.SetCell(kGetcRadius, pcRow, walk.SignedRadius());
    getc.SetCell(kGetcNormal, pcRow, CellText(walk.Normal(walk.startAzimuth), 10));
    const long double end = p0 + c.ArcLength;
    // Without a real arc no row is added, and the PT label then goes onto the PC's own row.
    if (c.ArcLength > 0 && c.Radius > 0) {
        for (long double p : StationsBetween(p0, end, interval))
            WriteGetcPoint(getc, getc.RowCount(), walk.At(p), walk.SignedRadius(), pihText);
        WriteGetcPoint(getc, getc.RowCount(), walk.End(), walk.SignedRadius(), pihText);
    }
    const int ptRow = getc.RowCount() - 1;
    LabelKeyPoint(getc, ptRow, "PT", pihText);
    // A row's radius describes the stretch that follows it, and the arc ends here.
    getc.SetCell(kGetcRadius, ptRow, "0");
    return end;
}

long double StationsOnSpiralArc(StringGrid& getc, std::string_view mode, const CircularElements& c, int pih,
                                long double interval, long double p0) {
    long double side = c.Deflection >= 0 ? 1 : -1;
    if (mode == "i") side = -side;
    // The arc starts at the SC, the row before the open one.
    const int scRow = getc.RowCount() - 2;
    long double scN = 0, scE = 0;
    TryStrToFloatDot(getc.Cell(kGetcNorte, scRow), scN);
    TryStrToFloatDot(getc.Cell(kGetcEste, scRow), scE);
    const ArcWalk walk = MakeArcWalk(c, side, p0, scN, scE);
    const std::string pihText = std::to_string(pih);
    const long double end = p0 + c.ArcLength;
    // Fills the open last row; the loop opens another after each station, so the CS always finds
    // one waiting.
    auto writeOpen = [&](const GetcPoint& p) {
        WriteGetcPoint(getc, getc.RowCount() - 1, p, walk.SignedRadius(), pihText);
    };
    for (long double p : StationsBetween(p0, end, interval)) {
        writeOpen(walk.At(p));
        getc.SetRowCount(getc.RowCount() + 1);
    }
    writeOpen(walk.End());
    const int csRow = getc.RowCount() - 1;
    LabelKeyPoint(getc, csRow, "CS", pihText);
    getc.SetCell(kGetcSpiral, csRow, "rv");
    // Restores the open row the next element expects. RebuildFromGetc drops it if it is still
    // empty at the end.
    getc.SetRowCount(getc.RowCount() + 1);
    return end;
}

}  // namespace vialtrix
