// Station ticks and labels, notable stations, the north arrow and the coordinate
// grid of a plan strip. Directions are azimuths in the sheet frame (degrees
// clockwise from the sheet's up); texts are left and baseline justified, and where
// a text reads along a direction that points down the sheet it is turned by 180
// degrees and its insertion point moved to its other end here.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/cad/CadModel.h"
#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/ProgramFolder.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/PlanMarks.h"
#include "core/drawings/PlanPihs.h"
#include "core/drawings/SheetFormat.h"
#include "core/geometry/horizontal/CircularCurve.h"
#include "core/project/Project.h"

namespace vialtrix {

std::string StationAfterEquation(const std::string& label) {
    const std::size_t equation = label.rfind(" = ");
    return Trim(equation == std::string::npos ? label : label.substr(equation + 3));
}

namespace {

constexpr int kEstLabel = 1, kEstDescription = 2, kEstSectionAzimuth = 18;

// The point `distance` from p along azimuth `azimuth`.
tPt Along(const tPt& p, long double distance, long double azimuth) {
    const PlanPoint q = PointAlong(p.Y, p.X, distance, azimuth);
    return DrawingPoint(q.E, q.N);
}

void Line(DrawingBatch& batch, const std::string& layer, const tPt& from, const tPt& to) {
    batch.AddPolyline({DrawingPoint(from.X, from.Y), DrawingPoint(to.X, to.Y)}, layer, -1);
}

// The direction across the road at window station i, pointing to its right: the
// sheet section from its first point to its last. A station without a design
// section takes the section line of the stations table turned into the sheet;
// nothing when neither is there.
std::optional<long double> AcrossAzimuth(const Project& project, const PlanStrip& strip, int i) {
    if (i < static_cast<int>(strip.sections.size())) {
        const TSecao& s = strip.sections[static_cast<std::size_t>(i)];
        const std::size_t n = s.NumPontos >= 2 ? static_cast<std::size_t>(s.NumPontos) : 0;
        if (n > 0 && s.Este.size() > n && s.Norte.size() > n)
            return Azimuth(s.Norte[1], s.Este[1], s.Norte[n], s.Este[n]);
    }
    long double real = 0;
    const int row = strip.window[static_cast<std::size_t>(i)].LinhaEstaca;
    if (!TryStrToFloatDot(Trim(project.estgrid.Cell(kEstSectionAzimuth, row)), real) || !std::isfinite(real))
        return std::nullopt;
    return NormalizeDegrees(NormalizeDegrees(real) + strip.rot);
}

// Whether a station label is a whole station of the labelled interval. Labels
// between stations ("+") and kilometre labels are not. A station equation
// "185 = 190" is the station after " = ".
bool IsLabelledStation(const std::string& label, long double interval) {
    if (label.find('+') != std::string::npos || label.find("Km") != std::string::npos) return false;
    const std::string number = StationAfterEquation(label);
    long double station = 0;
    if (!TryStrToFloatDot(number, station) || !std::isfinite(station))
        throw DrawingInputError("A estaca \"" + label + "\" não é um número.");
    const long double q = station / interval;
    return q - Int(q) == 0;
}

bool IsNotableText(const std::string& text) {
    if (PosNoCase("PCV", text) > 0 || PosNoCase("PTV", text) > 0) return false;
    for (const char* key : {"PC", "PT", "PF", "TS", "SC", "CS", "ST", "SS", "PCC", "PCC1", "PCC2"})
        if (PosNoCase(key, text) > 0) return true;
    return false;
}

// The side of a notable station's text: +1 (left of the road, outside a right-hand
// curve) when the PIH nearest to the station on the sheet turns right, else -1.
int NotableSide(const Project& project, const PlanStrip& strip, int station) {
    const int last = project.pihgrid.RowCount() - 1;
    const int nearest = NearestPihRow(strip, station);
    if (nearest <= 1 || nearest >= last) return -1;
    const std::optional<PihNeighbourhood> place = ReadPihNeighbourhood(project.pihgrid, nearest);
    if (!place) return -1;
    const long double turn = DeflectionOf3Points(place->previous.N, place->previous.E, place->pih.N, place->pih.E,
                                                 place->next.N, place->next.E);
    return turn > 0 ? 1 : -1;
}

// The label of a notable station with its leader, across the road from the station.
void NotableStation(DrawingBatch& batch, const std::string& layer, const std::string& text, const tPt& w,
                    long double across, int side, long double h) {
    const long double n = TextCharacters(text);
    Line(batch, layer, w, Along(w, -side * (n + 2) * h, across));
    const TextPlacement placed = TextAngleFromAzimuth(across);
    const bool turned = placed.Turned == 2;
    const long double along = Below360(across + 90);
    tPt p = Along(w, -2 * side * h, across);
    if (!turned && side == -1) p = Along(p, -0.3L * h, along);
    if (turned && side == 1) p = Along(p, 0.3L * h, along);
    if (!turned && side == 1) p = Along(Along(p, -n * h, across), -0.3L * h, along);
    if (turned && side == -1) p = Along(Along(p, n * h, across), 0.3L * h, along);
    batch.AddText(text, layer, p, h, placed.Angle, -1);
}

// Turns a point of the real frame (Este x, Norte y) moved by the strip's (dX, dY)
// about the strip's first station by its rotation.
tPt IntoSheet(const PlanStrip& strip, long double x, long double y) {
    const tPt& c = strip.window[0];
    const tPt q = DrawingPoint(x + strip.dX, y + strip.dY);
    const long double d = Distance2D(c.Y, c.X, q.Y, q.X);
    const long double a = NormalizeDegrees(Azimuth(c.Y, c.X, q.Y, q.X) + strip.rot);
    return Along(c, d, a);
}

// One grid cross at G: four arms as long as the Norte text, the Este text along
// the arms of real north, the Norte text along those of real east.
void GridCross(DrawingBatch& batch, const std::string& layer, const tPt& g, const std::string& tN,
               const std::string& tE, long double north, long double h) {
    const long double arm = TextCharacters(tN) * h;
    long double a = north;
    for (const std::string* text : {&tE, &tN}) {
        Line(batch, layer, g, Along(g, arm, a));
        const TextPlacement placed = TextAngleFromAzimuth(a);
        const long double side = Below360(a + 90);
        const tPt p = placed.Turned == 2 ? Along(Along(g, arm, a), 0.5L * h, side) : Along(g, -0.5L * h, side);
        batch.AddText(*text, layer, p, h, placed.Angle, -1);
        Line(batch, layer, g, Along(g, -arm, a));
        a = Below360(a + 90);
    }
}

}  // namespace

void DrawPlanStations(const Project& project, const PlanStrip& strip, const PlanTextHeights& heights,
                      DrawingBatch& batch) {
    const Settings& s = project.settings;
    const std::string layer = Trim(s.ttlest);
    const long double interval = ReadPositiveSetting(s.ttie, "ttie (Intervalo do Estaqueamento)");
    const long double h = heights.station;
    for (int i = 0; i <= strip.Last(); ++i) {
        const std::optional<long double> across = AcrossAzimuth(project, strip, i);
        if (!across) continue;
        const tPt& w = strip.window[static_cast<std::size_t>(i)];
        const std::string& label = project.estgrid.Cell(kEstLabel, w.LinhaEstaca);
        const bool labelled = IsLabelledStation(label, interval);
        const long double f = labelled ? 2 : 1;
        Line(batch, layer, w, Along(w, f * h, *across));
        if (labelled) {
            const TextPlacement placed = TextAngleFromAzimuth(*across);
            const long double along = Below360(*across + 90);
            tPt p = Along(w, f * 1.25L * h, *across);
            p = placed.Turned == 2 ? Along(Along(p, TextCharacters(label) * h, *across), -0.5L * h, along)
                                   : Along(p, 0.5L * h, along);
            batch.AddText(label, layer, p, h, placed.Angle, -1);
        }
        if (!s.tten) continue;
        const std::string text = label + "=" + project.estgrid.Cell(kEstDescription, w.LinhaEstaca);
        if (IsNotableText(text)) NotableStation(batch, layer, text, w, *across, NotableSide(project, strip, i), h);
    }
}

void InsertPlanNorthArrow(Project& project, const PlanStrip& strip, CadDocument& document, int majorVersion) {
    try {
        const long double x = (strip.pEnd - strip.pStart) / 2 + strip.xLeft;
        const long double y = strip.profileTopY + 0.15L * (strip.sheetTop - strip.profileTopY);
        // Real north lies `rot` degrees clockwise of the sheet's up: the block turns
        // by as much, counter-clockwise positive.
        const double rotation = static_cast<double>(-strip.rot);
        const double scale = static_cast<double>(project.sheets.SheetHScale * 0.01L);
        const std::string file = ProgramFolder() + "simbolos/" + Trim(project.settings.ttbn) + ".dwg";
        document.SetActiveLayer(Trim(project.settings.ttldn));
        const CadPoint at = MakeCadPoint(static_cast<double>(x), static_cast<double>(y), 0);
        document.ModelSpace().InsertBlock(at, file, scale, scale, majorVersion <= 14 ? 1.0 : scale, rotation);
    } catch (const std::exception&) {
        // A missing or broken north block leaves the strip without its arrow.
    }
}

void DrawPlanGrid(const Project& project, const PlanStrip& strip, const PlanTextHeights& heights,
                  DrawingBatch& batch) {
    const int k = strip.Last();
    if (k < 0) return;
    const Settings& s = project.settings;
    const std::string layer = Trim(s.ttldm);
    const long double g = ReadPositiveSetting(s.ttim, "ttim (Intervalo da Malha)");
    const long double h = heights.station;
    long double minE = 9999999, maxE = -9999999, minN = 9999999, maxN = -9999999, xMax = -999999999;
    for (int i = 0; i <= k; ++i) {
        const tPt& r = strip.real[static_cast<std::size_t>(i)];
        minE = std::min(minE, r.X), maxE = std::max(maxE, r.X);
        minN = std::min(minN, r.Y), maxN = std::max(maxN, r.Y);
        xMax = std::max(xMax, strip.window[static_cast<std::size_t>(i)].X);
    }
    // The box grown by its own size on every side, snapped to the grid.
    const long double wE = maxE - minE, wN = maxN - minN;
    minE = Int((minE - wE) / g) * g, maxE = Int((maxE + wE) / g) * g;
    minN = Int((minN - wN) / g) * g, maxN = Int((maxN + wN) / g) * g;
    const std::int64_t nE = Round((maxE - minE) / g), nN = Round((maxN - minN) / g);
    const tPt& w0 = strip.window[0];
    for (std::int64_t j = 0; j < nN; ++j) {
        for (std::int64_t i = 0; i < nE; ++i) {
            const long double e = minE + i * g, n = minN + j * g;
            const tPt p = IntoSheet(strip, e, n);
            if (!(p.X >= w0.X && p.X < xMax && p.Y > strip.profileTopY + 7 * h && p.Y < strip.sheetTop - 7 * h))
                continue;
            GridCross(batch, layer, p, " " + FormatReal(n), " " + FormatReal(e), strip.rot, h);
        }
    }
}

}  // namespace vialtrix
