#include "core/geometry/stationing/SpiralStations.h"

#include <array>
#include <optional>
#include <string>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/common/CellText.h"
#include "core/geometry/horizontal/Clothoid.h"
#include "core/geometry/stationing/StationGenerators.h"

namespace vialtrix {

namespace {

enum class StartRow { None, Ts, TsWithRadius, Ss, RelabelCo };
enum class EndRow { Open, Closed };

struct SpiralMode {
    std::string_view name;
    bool forward;     // walks Entry from its first point; otherwise Exit back from its ST
    bool inverse;     // turns against the sign of CircularAngle
    bool connecting;  // the oval's connecting clothoid
    StartRow start;
    EndRow end;
    const char* endLabel;
};

constexpr std::array<SpiralMode, 9> kModes = {{
    {"e", true, false, false, StartRow::Ts, EndRow::Open, "SC"},
    {"ei", true, true, false, StartRow::Ts, EndRow::Open, "SC"},
    {"n", true, false, false, StartRow::Ts, EndRow::Closed, "ST"},
    {"en", true, false, false, StartRow::Ts, EndRow::Closed, "SS"},
    {"o", true, false, true, StartRow::RelabelCo, EndRow::Open, "OC"},
    {"s", false, false, false, StartRow::None, EndRow::Closed, "ST"},
    {"si", false, true, false, StartRow::None, EndRow::Closed, "ST"},
    {"a", false, false, false, StartRow::TsWithRadius, EndRow::Closed, "ST"},
    {"ea", false, false, false, StartRow::Ss, EndRow::Closed, "ST"},
}};

const SpiralMode* FindMode(std::string_view name) {
    for (const SpiralMode& m : kModes)
        if (m.name == name) return &m;
    return nullptr;
}

long double SideOf(long double circularAngle) { return circularAngle >= 0 ? 1 : -1; }

// The spiral of a mode placed in the plane.
std::optional<PlacedClothoid> PlaceSpiral(const SpiralMode& m, const TransitionElements& e, long double sigma,
                                          long double azimuth, long double startRadius) {
    if (m.connecting)
        return ConnectingClothoidFrom({e.Entry.N1, e.Entry.E1}, azimuth, sigma, startRadius, e.Radius, e.Entry.Ls);
    if (m.forward) return EntrySpiralFrom({e.Entry.N1, e.Entry.E1}, azimuth, sigma, e.Radius, e.Entry.Ls);
    return ExitSpiralBackFrom({e.Exit.N2, e.Exit.E2}, azimuth, sigma, e.Radius, e.Exit.Ls);
}

void MarkKeyRow(StringGrid& getc, int row, const char* label, const std::string& pih) {
    getc.SetCell(kGetcLabel, row, label);
    getc.SetCell(kGetcKeyPih, row, pih);
    getc.SetCell(kGetcPih, row, pih);
}

void OpenRow(StringGrid& getc) { getc.SetRowCount(getc.RowCount() + 1); }

// The key point where the walk begins: TS (curvature 0, radius written 1000000),
// the start of an exit spiral alone, or the SS of a spiral-spiral curve.
void WriteStartRow(StringGrid& getc, const SpiralMode& m, const TransitionElements& e,
                   const PlacedClothoid::Point& start, const std::string& pih) {
    if (m.start == StartRow::None) return;
    if (m.start == StartRow::RelabelCo) {
        const int csRow = getc.RowCount() - 2;
        getc.SetCell(kGetcLabel, csRow, "CO");
        getc.SetCell(kGetcSpiral, csRow, "rv");
        return;
    }
    const int row = getc.RowCount() - 1;
    MarkKeyRow(getc, row, m.start == StartRow::Ss ? "SS" : "TS", pih);
    getc.SetCell(kGetcRadius, row, m.start == StartRow::Ts ? FormatReal(1000000) : FormatReal(e.Radius));
    getc.SetCell(kGetcNormal, row, CellText(start.normal, 10));
    getc.SetCell(kGetcSpiral, row, "rv");
    OpenRow(getc);
}

// The key point where the walk ends, in the open row. An open end (SC, OC) is
// completed by the arc that follows it.
void WriteEndRow(StringGrid& getc, const SpiralMode& m, const TransitionElements& e, long double endProgressiva,
                 const PlacedClothoid::Point& end, long double sigma, const std::string& pih) {
    const int row = getc.RowCount() - 1;
    if (m.end == EndRow::Open) {
        MarkKeyRow(getc, row, m.endLabel, pih);
        getc.SetCell(kGetcRadius, row, CellText(sigma * e.Radius, 10));
        getc.SetCell(kGetcNormal, row, CellText(end.normal, 10));
        return;
    }
    const SpiralBlock& block = m.forward ? e.Entry : e.Exit;
    const PlanPoint at = m.forward ? PlanPoint{block.N2, block.E2} : PlanPoint{e.Exit.N2, e.Exit.E2};
    WriteGetcPoint(getc, row, {endProgressiva, at.N, at.E, end.normal}, "0", pih);
    MarkKeyRow(getc, row, m.endLabel, pih);
}

}  // namespace

// Stations never fall within half a millimetre of the spiral's start or end (the key
// points stand there). Normals are square to the curve's
// tangent at the station.
long double StationsOnSpiral(StringGrid& getc, std::string_view mode, const TransitionElements& elements,
                             long double progressiva, long double interval, long double azimuth, int pih,
                             long double connectingStartRadius) {
    const SpiralMode* m = FindMode(mode);
    if (!m) return 0;
    const long double sigma = SideOf(elements.CircularAngle) * (m->inverse ? -1 : 1);
    const long double ls = m->forward ? elements.Entry.Ls : elements.Exit.Ls;
    const long double end = progressiva + ls;
    const auto spiral = PlaceSpiral(*m, elements, sigma, azimuth, connectingStartRadius);
    const std::string pihText = std::to_string(pih);
    // Distance from the walk's base point (TS, CO, or ST walking back) at a progressiva.
    auto at = [&](long double p) { return spiral->At(m->forward ? p - progressiva : end - p); };
    if (!spiral || !(ls > 0)) {
        // Nothing to walk: only the key rows, at the spiral's end point.
        PlacedClothoid::Point none;
        none.normal = NormalizeDegrees(azimuth + 90);
        WriteStartRow(getc, *m, elements, none, pihText);
        WriteEndRow(getc, *m, elements, end, none, sigma, pihText);
        return end;
    }
    WriteStartRow(getc, *m, elements, at(progressiva), pihText);
    for (long double p : StationsBetween(progressiva, end, interval)) {
        const PlacedClothoid::Point q = at(p);
        const int row = getc.RowCount() - 1;
        WriteGetcPoint(getc, row, {p, q.at.N, q.at.E, q.normal}, FormatReal(q.radius), pihText);
        getc.SetCell(kGetcSpiral, row, "rv");
        OpenRow(getc);
    }
    WriteEndRow(getc, *m, elements, end, at(end), sigma, pihText);
    return end;
}

// The arc's centre lies R from the SC on the turning side; seen from the chord SC-CS
// that is the turning side for an arc below half a turn and the other side above it
// (the loop of an inverse transition).
long double StationsOnSpiralCircle(StringGrid& getc, std::string_view mode, const TransitionElements& elements,
                                   long double progressiva, long double interval, int pih) {
    const int scRow = getc.RowCount() - 1;
    getc.SetCell(kGetcProgressiva, scRow, CellText(progressiva, 3));
    getc.SetCell(kGetcNorte, scRow, CellText(elements.Entry.N2, 5));
    getc.SetCell(kGetcEste, scRow, CellText(elements.Entry.E2, 5));
    OpenRow(getc);
    const long double sigma = SideOf(elements.CircularAngle) * (mode == "i" ? -1 : 1);
    const bool pastHalfTurn = elements.Radius > 0 && elements.CircularLength / elements.Radius > Pi();
    const PlanPoint centre = ArcCentre(elements.Entry.N2, elements.Entry.E2, elements.Exit.N1, elements.Exit.E1,
                                       sigma * (pastHalfTurn ? -1 : 1) * elements.Radius);
    CircularElements arc;
    arc.Radius = elements.Radius;
    arc.Deflection = elements.CircularAngle;
    arc.ArcLength = elements.CircularLength;
    arc.CentreN = centre.N;
    arc.CentreE = centre.E;
    arc.PcN = elements.Entry.N2;
    arc.PcE = elements.Entry.E2;
    arc.PtN = elements.Exit.N1;
    arc.PtE = elements.Exit.E1;
    return StationsOnSpiralArc(getc, mode, arc, pih, interval, progressiva);
}

}  // namespace vialtrix
