// Station ticks and labels, notable stations, the north arrow and the coordinate
// grid of a plan strip. Directions are azimuths in the sheet frame (degrees
// clockwise from the sheet's up); texts are left and baseline justified, and where
// a text reads along a direction that points down the sheet it is turned by 180
// degrees and its insertion point moved to its other end here.
#include <algorithm>
#include <span>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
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
    return DeflectionAt(*place) > 0 ? 1 : -1;
}

// A text with its place and turn on the sheet.
struct PlacedText {
    std::string text;
    tPt point;
    long double rotation = 0;
    long double out = 0;  // how far from the station the text starts
    int side = 0;         // a notable label's side: +1 left of the road, −1 right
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
    return {text, DrawingPoint(p), placed.Angle, out, side};
}

// How far about a strip, in station text heights, the texts and lines drawn may
// reach into it (a neighbouring strip's labels on the same sheet).
constexpr long double kNeighbourReach = 20;

// What the north block reaches about its insertion point, in block units: the
// arrow shipped in the program folder, its "N" with the room of its letter.
constexpr TextBox kNorthReach{-0.6L, -1.25L, 0.6L, 2.2L};

TextOutline NorthArrowRoom(const BlockInsert& arrow) {
    const long double s = arrow.scale;
    return TurnedOutline(DrawingPoint(arrow.point.x, arrow.point.y),
                         {kNorthReach.left * s, kNorthReach.bottom * s, kNorthReach.right * s, kNorthReach.top * s},
                         arrow.rotation);
}

// The texts, lines, circles and north arrows drawn so far that reach into the strip
// or within `kNeighbourReach` station text heights of its ends (a neighbouring strip
// of the sheet is near): what a text of less weight and the grid keep off. The strip's
// room is filed with the first phase that asks and takes only what was drawn since.
TextOutlines& RoomAbout(const Project& project, const DrawingBatch& batch, const PlanStrip& strip, long double h) {
    PlanStrip::Room& room = strip.room;
    if (!room.drawn) {
        room.drawn.emplace(4 * std::max(strip.paperMm, 0.01L));
        room.polylines = strip.firstPolyline, room.texts = strip.firstText;
        room.circles = strip.firstCircle, room.blocks = strip.firstBlock;
    }
    long double left = strip.window[0].X, right = left;
    for (int i = 0; i <= strip.Last(); ++i) right = std::max(right, strip.window[static_cast<std::size_t>(i)].X);
    left -= kNeighbourReach * h, right += kNeighbourReach * h;
    const auto near = [&](long double low, long double high) { return high > left && low < right; };
    const auto since = [](const auto& items, std::size_t& taken) {
        const auto fresh = std::span(items).subspan(std::min(taken, items.size()));
        taken = items.size();
        return fresh;
    };
    TextOutlines& drawn = *room.drawn;
    for (const DrawingBatch::Text& t : since(batch.Texts(), room.texts)) {
        const TextOutline outline = OutlineOfText(t.point, t.text, t.height, t.rotation);
        if (near(outline.box.left, outline.box.right)) drawn.Take(outline);
    }
    std::vector<LinePiece> pieces;
    for (const DrawingBatch::Polyline& line : since(batch.Polylines(), room.polylines))
        AddPiecesOfPolyline(line.points, pieces);
    for (const LinePiece& piece : pieces)
        if (near(std::min(piece.from.X, piece.to.X), std::max(piece.from.X, piece.to.X))) drawn.Take(piece);
    // A circle (a PIH's mark) is a line: the square about it, which a leader may start in.
    for (const DrawingBatch::Circle& c : since(batch.Circles(), room.circles)) {
        if (!near(c.centre.X - c.radius, c.centre.X + c.radius)) continue;
        const TextOutline square = SquareAround(c.centre, c.radius);
        for (std::size_t i = 0; i < 4; ++i) drawn.Take(LinePiece{square.corners[i], square.corners[(i + 1) % 4]});
    }
    const std::string northLayer = Trim(project.settings.ttldn);
    for (const BlockInsert& block : since(batch.Blocks(), room.blocks))
        if (block.layer == northLayer) drawn.Take(NorthArrowRoom(block));
    return drawn;
}

// After a phase that took into the strip's room all it drew: what it drew is not
// taken again.
void RoomHoldsAllDrawn(const DrawingBatch& batch, const PlanStrip& strip) {
    strip.room.polylines = batch.Polylines().size(), strip.room.texts = batch.Texts().size();
    strip.room.circles = batch.Circles().size(), strip.room.blocks = batch.Blocks().size();
}

// A notable station's leader: from the station across the road to the far end of its text.
LinePiece NotableLeader(const tPt& w, const PlacedText& t, long double across, long double h) {
    return {ToXY(PlanOf(w)), ToXY(PointAlong(PlanOf(w), -t.side * (t.out + TextCharacters(t.text) * h), across))};
}

// How many further places, two text heights apart, a notable station's label tries
// past the end of its section before it stays there.
constexpr int kNotableSteps = 10;

// A notable station's label past the end of its section; back at twice the text
// height when out there it (or its leader) would fall on a text or line already drawn
// and nearer it would not; else further out, as far as it takes to be clear; else the
// same on the road's other side. Past its section on its own side where none is clear.
PlacedText NotableClearPlace(const PlanStrip& strip, const TextOutlines& drawn, const std::string& text, const tPt& w,
                             long double across, int i, int side, long double h) {
    for (const int s : {side, -side}) {
        const long double far = TextStart(strip, i, -s, 2 * h, h);
        std::vector<long double> outs{far, 2 * h};
        for (int step = 1; step <= kNotableSteps; ++step) outs.push_back(far + 2 * step * h);
        for (const long double out : outs) {
            PlacedText placed = NotablePlace(text, w, across, s, h, out);
            if (drawn.Fits(OutlineOfText(placed.point, placed.text, h, placed.rotation)) &&
                drawn.OffTexts(NotableLeader(w, placed, across, h)))
                return placed;
        }
    }
    return NotablePlace(text, w, across, side, h, TextStart(strip, i, -side, 2 * h, h));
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
// the arms of real north, the Norte text along those of real east. A cross whose arms
// would cross a line or a text already drawn (the road, a PIH's mark, a station) is
// left out. A label that would fall on a text or a line (or on the cross's other
// label) moves along its line to the arm behind G; where that is taken too it is
// left out: a grid coordinate is the least of the strip's texts.
void GridCross(DrawingBatch& batch, const std::string& layer, const tPt& cross, const std::string& tN,
               const std::string& tE, long double north, long double h, TextOutlines& room) {
    const PlanPoint g = PlanOf(cross);
    const long double arm = TextCharacters(tN) * h;
    std::vector<LinePiece> arms;
    for (const long double a : {north, Below360(north + 90)})
        for (const long double length : {arm, -arm}) arms.push_back({ToXY(g), ToXY(PointAlong(g, length, a))});
    if (!std::all_of(arms.begin(), arms.end(), [&](const LinePiece& piece) { return room.Clear(piece); })) return;
    long double a = north;
    std::size_t next = 0;
    for (const std::string* text : {&tE, &tN}) {
        batch.AddPolyline({DrawingPoint(arms[next].from), DrawingPoint(arms[next].to)}, layer, -1);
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
        batch.AddPolyline({DrawingPoint(arms[next + 1].from), DrawingPoint(arms[next + 1].to)}, layer, -1);
        next += 2;
        a = Below360(a + 90);
    }
    for (const LinePiece& piece : arms) room.Take(piece);
}

}  // namespace

namespace {

// A window station's tick: across the road to its right, twice as long at a whole
// station of the labelled interval, which gets its number.
struct StationTickMark {
    long double across = 0;  // the direction across the road, to its right
    bool labelled = false;
    LinePiece tick;
};

// The ticks of the strip's window stations; none for a station with no direction
// across the road.
std::vector<std::optional<StationTickMark>> StationTicks(const Project& project, const PlanStrip& strip,
                                                         long double interval, long double h) {
    std::vector<std::optional<StationTickMark>> ticks(static_cast<std::size_t>(std::max(strip.Last() + 1, 0)));
    for (int i = 0; i <= strip.Last(); ++i) {
        const std::optional<long double> across = AcrossAzimuth(project, strip, i);
        if (!across) continue;
        const tPt& w = strip.window[static_cast<std::size_t>(i)];
        const bool labelled = IsLabelledStation(project.estgrid.Cell(est::kLabel, w.LinhaEstaca), interval);
        const PlanPoint station = PlanOf(w);
        ticks[static_cast<std::size_t>(i)] = StationTickMark{
            *across, labelled, {ToXY(station), ToXY(PointAlong(station, (labelled ? 2 : 1) * h, *across))}};
    }
    return ticks;
}

// The labels of the notable stations of the strip, each clear of what `room` holds
// where it can be; each label and its leader join the room.
std::vector<std::optional<PlacedText>> PlaceNotables(const Project& project, const PlanStrip& strip,
                                                     const std::vector<std::optional<StationTickMark>>& ticks,
                                                     long double h, TextOutlines& room) {
    std::vector<std::optional<PlacedText>> notables(ticks.size());
    for (int i = 0; project.settings.tten && i <= strip.Last(); ++i) {
        const std::optional<StationTickMark>& mark = ticks[static_cast<std::size_t>(i)];
        if (!mark) continue;
        const tPt& w = strip.window[static_cast<std::size_t>(i)];
        const std::string text = project.estgrid.Cell(est::kLabel, w.LinhaEstaca) + "=" +
                                 project.estgrid.Cell(est::kDescription, w.LinhaEstaca);
        if (!IsNotableText(text)) continue;
        const int side = NotableSide(project, strip, i);
        const PlacedText t = NotableClearPlace(strip, room, text, w, mark->across, i, side, h);
        room.Take(OutlineOfText(t.point, t.text, h, t.rotation));
        room.Take(NotableLeader(w, t, mark->across, h));
        notables[static_cast<std::size_t>(i)] = t;
    }
    return notables;
}

// A whole station's number on the line of its tick, `out` from the station on the
// road's right (`side` 1, the tick's side) or its left (−1), reading away from the road.
PlacedText StationNumber(const tPt& w, const std::string& label, long double across, int side, long double out,
                         long double h) {
    const long double outwards = side > 0 ? across : Below360(across + 180);
    const TextPlacement placed = TextAngleFromAzimuth(outwards);
    const long double along = Below360(outwards + 90);
    PlanPoint p = PointAlong(PlanOf(w), out, outwards);
    p = placed.Turned == 2 ? PointAlong(PointAlong(p, TextCharacters(label) * h, outwards), -0.5L * h, along)
                           : PointAlong(p, 0.5L * h, along);
    return {label, DrawingPoint(p), placed.Angle, out, side};
}

// Whether an outline keeps a millimetre of paper inside the strip's band, between the
// profile window and the top of the sheet.
bool InsidePlanBand(const PlanStrip& strip, const TextOutline& outline) {
    return outline.box.bottom >= strip.profileTopY + strip.paperMm && outline.box.top <= strip.sheetTop - strip.paperMm;
}

// How many places, a text height apart, a station number tries out along its tick's
// line on each side of the road: the first few on both sides, then further out.
constexpr int kNumberNearSteps = 3, kNumberSteps = 12;

// A whole station's number past the end of its section on the right of the road; where
// a text or a line is there, further out along its tick's line, or on the road's left,
// the nearer places on both sides first. Past its section on the right where no place
// is clear: a station's number is never left out.
PlacedText ClearStationNumber(const PlanStrip& strip, const TextOutlines& room, int i, const std::string& label,
                              const StationTickMark& mark, long double h) {
    const tPt& w = strip.window[static_cast<std::size_t>(i)];
    const long double tick = Distance2D(mark.tick.from.Y, mark.tick.from.X, mark.tick.to.Y, mark.tick.to.X);
    const auto place = [&](int side, int step) {
        return StationNumber(w, label, mark.across, side, TextStart(strip, i, side, 1.25L * tick, h) + step * h, h);
    };
    for (const auto& [first, last] : {std::pair{0, kNumberNearSteps}, std::pair{kNumberNearSteps + 1, kNumberSteps}})
        for (const int side : {1, -1})
            for (int step = first; step <= last; ++step) {
                const PlacedText t = place(side, step);
                const TextOutline outline = OutlineOfText(t.point, label, h, t.rotation);
                if (InsidePlanBand(strip, outline) && room.Fits(outline)) return t;
            }
    return place(1, 0);
}

}  // namespace

void DrawPlanStations(const Project& project, const PlanStrip& strip, const PlanTextHeights& heights,
                      DrawingBatch& batch) {
    const Settings& s = project.settings;
    const std::string layer = Trim(s.ttlest);
    const long double interval = ReadPositiveSetting(s.ttie, "ttie (Intervalo do Estaqueamento)");
    const long double h = heights.station;
    // Every tick first, then the notable stations' labels, then the station numbers:
    // each text keeps off the lines and texts drawn about the strip (the road, the
    // PIH marks, the other stations' ticks, the texts placed before it).
    TextOutlines& room = RoomAbout(project, batch, strip, h);
    const std::vector<std::optional<StationTickMark>> ticks = StationTicks(project, strip, interval, h);
    for (const std::optional<StationTickMark>& mark : ticks)
        if (mark) room.Take(mark->tick);
    const std::vector<std::optional<PlacedText>> notables = PlaceNotables(project, strip, ticks, h, room);
    for (int i = 0; i <= strip.Last(); ++i) {
        const std::optional<StationTickMark>& mark = ticks[static_cast<std::size_t>(i)];
        if (!mark) continue;
        const tPt& w = strip.window[static_cast<std::size_t>(i)];
        batch.AddPolyline({DrawingPoint(mark->tick.from), DrawingPoint(mark->tick.to)}, layer, -1);
        if (mark->labelled) {
            const std::string& label = project.estgrid.Cell(est::kLabel, w.LinhaEstaca);
            const PlacedText number = ClearStationNumber(strip, room, i, label, *mark, h);
            room.Take(OutlineOfText(number.point, label, h, number.rotation));
            batch.AddText(label, layer, number.point, h, number.rotation, -1);
        }
        if (const std::optional<PlacedText>& t = notables[static_cast<std::size_t>(i)]) {
            const LinePiece leader = NotableLeader(w, *t, mark->across, h);
            batch.AddPolyline({DrawingPoint(leader.from), DrawingPoint(leader.to)}, layer, -1);
            batch.AddText(t->text, layer, t->point, h, t->rotation, -1);
        }
    }
    RoomHoldsAllDrawn(batch, strip);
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

BlockInsert ClearNorthArrow(const Project& project, const PlanStrip& strip, const PlanTextHeights& heights,
                            const DrawingBatch& batch) {
    BlockInsert arrow = PlanNorthArrow(project, strip);
    const TextOutlines& room = RoomAbout(project, batch, strip, heights.station);
    const double middle = arrow.point.x, step = static_cast<double>(kNorthReach.right - kNorthReach.left) * arrow.scale;
    const double left = static_cast<double>(strip.xLeft),
                 right = static_cast<double>(strip.xLeft + strip.pEnd - strip.pStart);
    for (int n = 0; step > 0 && middle - n * step >= left - step; ++n) {
        for (const double x : {middle + n * step, middle - n * step}) {
            BlockInsert moved = arrow;
            moved.point.x = x;
            if (x >= left && x <= right && room.Fits(NorthArrowRoom(moved))) return moved;
        }
    }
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
    // What is drawn about the strip (the road, PIH data, stations, the north arrow):
    // the grid keeps off it.
    TextOutlines& room = RoomAbout(project, batch, strip, h);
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
    RoomHoldsAllDrawn(batch, strip);
}

}  // namespace vialtrix
