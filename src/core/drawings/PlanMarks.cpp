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

#include "cad/CadModel.h"
#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/ProgramFolder.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/PlanMarks.h"
#include "core/drawings/PlanPihs.h"
#include "core/drawings/SheetFormat.h"
#include "core/drawings/TextOutline.h"
#include "core/geometry/horizontal/CircularCurve.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

std::string StationAfterEquation(const std::string& label) {
    const std::size_t equation = label.rfind(" = ");
    return Trim(equation == std::string::npos ? label : label.substr(equation + 3));
}

namespace {

// The sheet frame's points go to the plane geometry as (N = Y, E = X).
void Line(DrawingBatch& batch, const std::string& layer, const PlanPoint& from, const PlanPoint& to) {
    batch.AddPolyline({DrawingPoint(from), DrawingPoint(to)}, layer, -1);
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
    if (!TryStrToFloatDot(Trim(project.estgrid.Cell(est::kNormal, row)), real) || !std::isfinite(real))
        return std::nullopt;
    return NormalizeDegrees(NormalizeDegrees(real) + strip.rot);
}

// How far the sheet section of window station i reaches to the right of the road
// (`right` 1) or to its left (-1), its offset line and slope included: 0 without a
// section.
long double Reach(const PlanStrip& strip, int i, int right) {
    if (i >= static_cast<int>(strip.sections.size())) return 0;
    const TSecao& s = strip.sections[static_cast<std::size_t>(i)];
    long double reach = 0;
    for (int p = 1; p <= std::min(s.NumPontos, PointSlots(s) - 1); ++p)
        reach = std::max(reach, right * s.Afastamentos[static_cast<std::size_t>(p)]);
    return reach;
}

// How far out from the road a station's text starts: `least`, or a text height past
// the end of its section on that side, clear of the slope ticks and the offset line.
long double TextStart(const PlanStrip& strip, int i, int right, long double least, long double h) {
    return std::max(least, Reach(strip, i, right) + h);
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

// A text with its place and turn on the sheet.
struct PlacedText {
    std::string text;
    tPt point;
    long double rotation = 0;
    long double out = 0;  // how far from the station the text starts
};

// The label of a notable station, across the road from the station.
// It starts `out` from the station (twice the text height where the section allows).
PlacedText NotablePlace(const std::string& text, const tPt& w, long double across, int side, long double h,
                        long double out) {
    const long double n = TextCharacters(text);
    const TextPlacement placed = TextAngleFromAzimuth(across);
    const bool turned = placed.Turned == 2;
    const long double along = Below360(across + 90);
    PlanPoint p = PointAlong(PlanOf(w), -side * out, across);
    if (!turned && side == -1) p = PointAlong(p, -0.3L * h, along);
    if (turned && side == 1) p = PointAlong(p, 0.3L * h, along);
    if (!turned && side == 1) p = PointAlong(PointAlong(p, -n * h, across), -0.3L * h, along);
    if (turned && side == -1) p = PointAlong(PointAlong(p, n * h, across), 0.3L * h, along);
    return {text, DrawingPoint(p), placed.Angle, out};
}

// The outlines of the texts the strip has drawn so far (the PIHs' names among them);
// the other strips' texts stand on other sheets.
TextOutlines TextsOfStrip(const DrawingBatch& batch, const PlanStrip& strip) {
    TextOutlines drawn;
    const std::vector<DrawingBatch::Text>& texts = batch.Texts();
    for (std::size_t i = std::min(strip.firstText, texts.size()); i < texts.size(); ++i)
        drawn.Take(OutlineOfText(texts[i].point, texts[i].text, texts[i].height, texts[i].rotation));
    return drawn;
}

// A notable station's label past the end of its section; back at twice the text
// height when out there it would fall on a text already drawn and nearer it would not.
PlacedText NotableClearPlace(const PlanStrip& strip, const TextOutlines& drawn, const std::string& text,
                             const tPt& w, long double across, int i, int side, long double h) {
    const PlacedText far = NotablePlace(text, w, across, side, h, TextStart(strip, i, -side, 2 * h, h));
    if (drawn.Fits(OutlineOfText(far.point, far.text, h, far.rotation))) return far;
    PlacedText nearer = NotablePlace(text, w, across, side, h, 2 * h);
    return drawn.Fits(OutlineOfText(nearer.point, nearer.text, h, nearer.rotation)) ? nearer : far;
}

// Turns a point of the real frame (Este x, Norte y) moved by the strip's (dX, dY)
// about the strip's first station by its rotation.
tPt IntoSheet(const PlanStrip& strip, long double x, long double y) {
    const tPt& c = strip.window[0];
    const tPt q = DrawingPoint(x + strip.dX, y + strip.dY);
    const long double d = Distance2D(c.Y, c.X, q.Y, q.X);
    const long double a = NormalizeDegrees(Azimuth(c.Y, c.X, q.Y, q.X) + strip.rot);
    return DrawingPoint(PointAlong(PlanOf(c), d, a));
}

// One grid cross at G: four arms as long as the Norte text, the Este text along
// the arms of real north, the Norte text along those of real east. A label that
// would fall on a text already written (or on the cross's other label) moves along
// its line to the arm behind G; where that is taken too it is left out: a grid
// coordinate is the least of the strip's texts.
void GridCross(DrawingBatch& batch, const std::string& layer, const tPt& cross, const std::string& tN,
               const std::string& tE, long double north, long double h, TextOutlines& room) {
    const PlanPoint g = PlanOf(cross);
    const long double arm = TextCharacters(tN) * h;
    long double a = north;
    for (const std::string* text : {&tE, &tN}) {
        Line(batch, layer, g, PointAlong(g, arm, a));
        const TextPlacement placed = TextAngleFromAzimuth(a);
        const bool turned = placed.Turned == 2;
        const long double side = Below360(a + 90);
        const PlanPoint ahead =
            turned ? PointAlong(PointAlong(g, arm, a), 0.5L * h, side) : PointAlong(g, -0.5L * h, side);
        // Behind G: the text ends at G, on the same side of its line.
        const long double length = TextCharacters(*text) * h;
        const PlanPoint behind =
            turned ? PointAlong(g, 0.5L * h, side) : PointAlong(PointAlong(g, -length, a), -0.5L * h, side);
        for (const tPt& p : {DrawingPoint(ahead), DrawingPoint(behind)}) {
            const TextOutline outline = OutlineOfText(p, *text, h, placed.Angle);
            if (!room.Fits(outline)) continue;
            room.Take(outline);
            batch.AddText(*text, layer, p, h, placed.Angle, -1);
            break;
        }
        Line(batch, layer, g, PointAlong(g, -arm, a));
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
    // The notable stations' labels first: a plain station number that would fall on
    // one is left out (the notable label names the station, and its tick stays).
    const int k = strip.Last();
    std::vector<std::optional<PlacedText>> notables(static_cast<std::size_t>(std::max(k + 1, 0)));
    TextOutlines notableRoom;
    const TextOutlines drawn = s.tten ? TextsOfStrip(batch, strip) : TextOutlines{};
    for (int i = 0; s.tten && i <= k; ++i) {
        const std::optional<long double> across = AcrossAzimuth(project, strip, i);
        if (!across) continue;
        const tPt& w = strip.window[static_cast<std::size_t>(i)];
        const std::string text = project.estgrid.Cell(est::kLabel, w.LinhaEstaca) + "=" +
                                 project.estgrid.Cell(est::kDescription, w.LinhaEstaca);
        if (!IsNotableText(text)) continue;
        const int side = NotableSide(project, strip, i);
        notables[static_cast<std::size_t>(i)] = NotableClearPlace(strip, drawn, text, w, *across, i, side, h);
        const PlacedText& t = *notables[static_cast<std::size_t>(i)];
        notableRoom.Take(OutlineOfText(t.point, t.text, h, t.rotation));
    }
    for (int i = 0; i <= k; ++i) {
        const std::optional<long double> across = AcrossAzimuth(project, strip, i);
        if (!across) continue;
        const tPt& w = strip.window[static_cast<std::size_t>(i)];
        const std::string& label = project.estgrid.Cell(est::kLabel, w.LinhaEstaca);
        const bool labelled = IsLabelledStation(label, interval);
        const long double f = labelled ? 2 : 1;
        const PlanPoint station = PlanOf(w);
        Line(batch, layer, station, PointAlong(station, f * h, *across));
        if (labelled) {
            const TextPlacement placed = TextAngleFromAzimuth(*across);
            const long double along = Below360(*across + 90);
            PlanPoint p = PointAlong(station, TextStart(strip, i, 1, f * 1.25L * h, h), *across);
            p = placed.Turned == 2 ? PointAlong(PointAlong(p, TextCharacters(label) * h, *across), -0.5L * h, along)
                                   : PointAlong(p, 0.5L * h, along);
            const tPt at = DrawingPoint(p);
            if (notableRoom.Fits(OutlineOfText(at, label, h, placed.Angle)))
                batch.AddText(label, layer, at, h, placed.Angle, -1);
        }
        if (const std::optional<PlacedText>& t = notables[static_cast<std::size_t>(i)]) {
            // The leader runs from the station to the far end of the text.
            const long double n = TextCharacters(t->text);
            const int side = NotableSide(project, strip, i);
            Line(batch, layer, station, PointAlong(station, -side * (t->out + n * h), *across));
            batch.AddText(t->text, layer, t->point, h, t->rotation, -1);
        }
    }
}

BlockInsert PlanNorthArrow(const Project& project, const PlanStrip& strip) {
    const long double x = (strip.pEnd - strip.pStart) / 2 + strip.xLeft;
    const long double y = strip.profileTopY + 0.15L * (strip.sheetTop - strip.profileTopY);
    BlockInsert arrow;
    arrow.layer = Trim(project.settings.ttldn);
    arrow.point = MakeCadPoint(static_cast<double>(x), static_cast<double>(y), 0);
    arrow.block = ProgramFolder() + "simbolos/" + Trim(project.settings.ttbn) + ".dwg";
    arrow.scale = static_cast<double>(project.sheets.SheetHScale * 0.01L);
    // Real north lies `rot` degrees clockwise of the sheet's up: the block turns by
    // as much, counter-clockwise positive.
    arrow.rotation = static_cast<double>(-strip.rot);
    return arrow;
}

void DrawPlanGrid(const Project& project, const PlanStrip& strip, const PlanTextHeights& heights, DrawingBatch& batch) {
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
    // The texts already written about the strip (PIH data, stations): a grid label
    // keeps off them. A label reaches less than 20 text heights from the strip's ends.
    TextOutlines room;
    for (const DrawingBatch::Text& t : batch.Texts()) {
        const long double reach = (TextCharacters(t.text) + 1) * t.height;
        if (t.point.X + reach > w0.X - 20 * h && t.point.X - reach < xMax + 20 * h)
            room.Take(OutlineOfText(t.point, t.text, t.height, t.rotation));
    }
    for (std::int64_t j = 0; j < nN; ++j) {
        for (std::int64_t i = 0; i < nE; ++i) {
            const long double e = minE + i * g, n = minN + j * g;
            const tPt p = IntoSheet(strip, e, n);
            if (!(p.X >= w0.X && p.X < xMax && p.Y > strip.profileTopY + 7 * h && p.Y < strip.sheetTop - 7 * h))
                continue;
            GridCross(batch, layer, p, std::string(1, ' ').append(FormatReal(n)),
                      std::string(1, ' ').append(FormatReal(e)), strip.rot, h, room);
        }
    }
}

}  // namespace vialtrix
