#pragma once
// The geometry of the profile sheets as pure functions: the height of the bands
// under the profile, the window size the sheet holds at its scales, the sheets
// along the road, the elevation fitting of each window part (cut 10 m before the
// ground or the grade leaves the window's range, the rest of the sheet drawn as a
// continuation with a datum of its own), the spreading of band texts that would
// overprint, and the texts of a PIV's curve data.
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/drawings/DrawingXY.h"

namespace vialtrix {

// The bands of the table under the profile that are ticked, and the orientation
// of the station labels ("Horiz" or "Vert").
struct ProfileBands {
    bool gradeElevations = false;   // "Cota do Greide"
    bool groundElevations = false;  // "Cota do Terreno"
    bool distances = false;         // "Distância entre Estacas"
    bool slopes = true;             // "Declividades"
    bool stations = true;           // "Estaqueamento"
    bool verticalLabels = false;    // "Vert"
};

// The heights of the bands in multiples of TH, stacked from the sheet's lower edge
// in this order: grade elevations, ground elevations, distances, slopes, stations;
// 0 for a band that is not ticked.
std::array<long double, 5> ProfileBandHeights(const ProfileBands& bands);
// The first band over the superelevation graph's strip (the slopes): the strip lies
// over the elevation and distance bands.
constexpr std::size_t kGraphStripBand = 3;
// Height of the band table in drawing units for the band text height TH.
long double ProfileBandsHeight(const ProfileBands& bands, long double textHeight);

// The room kept on each side of the profile window for the band titles written
// from the drawing area's left edge ("RAMPAS (%)", ten characters, one TH in, and a
// TH clear of the first station): 12 TH.
long double ProfileTitleColumn(long double textHeight);

// "Altura Total": the elevation metres that half the drawing area (inside the
// format's border, above its title block), less the bands, holds at the vertical
// scale; "Comprimento Total": the road metres the area's width holds less a title
// column on each side, so that the centred window clears the band titles. Both
// whole numbers.
struct ProfileWindowSize {
    long double height = 0;  // ppatp
    long double length = 0;  // ppctp
};
ProfileWindowSize SizeProfileWindowFor(long double areaWidth, long double areaHeight, long double hScale,
                                       long double vScale, long double bandsHeight, long double titleColumn);

// Sheets of `length` metres of road from `start` while the road goes on past the
// sheet's start. `length` must be positive.
int ProfileSheetCount(long double start, long double lastProgressiva, long double length);

// One station of the profile as the sheets read it.
struct ProfileStation {
    int row = 0;
    long double progressiva = 0;
    long double ground = 0;
    long double grade = 0;
};

// The design grade's elevation at any progressiva of the road (the project's
// profile): a window end between two stations takes its grade from it.
using GradeLine = std::function<long double(long double)>;

struct ProfileSheetPoint {
    int Row = 0;  // 0: a point interpolated at a window end
    long double Progressiva = 0;
    long double Ground = 0;
    long double Grade = 0;
    long double Top = 0;
    long double Bottom = 0;
};

// One window part: its points (0 the start, 1 … n the stations, n + 1 the end),
// the stretch it covers, its elevation range and its datum (the window's bottom).
struct ProfileWindowPart {
    std::vector<ProfileSheetPoint> points;
    long double start = 0, end = 0;
    long double lo = 0, hi = 0;
    long double datum = 0;
};

struct ProfileFitting {
    long double range = 20;         // A, elevation metres a window holds (ppatp)
    long double elevationStep = 1;  // pplc
    bool withGrade = true;          // the grade is drawn (and read)
};

// A stretch of road whose drawn lines no window of the range holds on a whole-metre
// datum (the ground and the grade further apart than the window is high): from the
// last point that fitted to the first that did not.
struct UnfittableProfile : std::runtime_error {
    UnfittableProfile(long double fromP, long double toP)
        : std::runtime_error("profile does not fit its window"), from(fromP), to(toP) {}
    long double from, to;
};

// The window part that starts at `start` and runs at most to `end`, fitted to the
// range: where the lines drawn (the ground, and the grade when drawn) leave every
// window on a whole-metre datum, the range is moved a step past the far end the
// road had reached, and the part ends 10 m before the first line leaves that range,
// or at the exit when that is nearer the start; when that range would not hold the
// part's own start, the window on a whole metre that reaches furthest decides the
// exit. So every point of a part lies inside its window. A point at a part's end
// between stations has the ground straight between them and the grade of `grade`. Each part ends at least a
// tenth of a metre past its start; where none can, UnfittableProfile.
// `stations` are in progressiva order and hold at least one station.
ProfileWindowPart FitProfileWindowPart(const std::vector<ProfileStation>& stations, const GradeLine& grade,
                                       long double start, long double end, const ProfileFitting& fitting);

// Every window part of the sheet [start, end].
std::vector<ProfileWindowPart> ProfileSheetParts(const std::vector<ProfileStation>& stations, const GradeLine& grade,
                                                 long double start, long double end, const ProfileFitting& fitting);

// The bottom elevation of a window of `range` metres for a part whose profile runs
// from lo to hi: a whole metre, the part centred in the window as near as whole
// metres allow, and never so low that hi rises above the window while a whole datum
// would still hold both lo and hi. A part wider than the range stays centred.
long double WindowDatum(long double lo, long double hi, long double range);

// The runs of a polyline that lie within the levels low ≤ Y ≤ high, each ending
// where the line crosses a level. A segment cut at a level loses its bulge (the
// profile's arcs are far flatter than a drawing unit over a station interval).
std::vector<std::vector<tPt>> ClipToBand(const std::vector<tPt>& line, long double low, long double high);

// The boxes of the texts already written in one row or strip of a sheet, so that a
// further text can be kept clear of them.
struct TextBox {
    long double left = 0, bottom = 0, right = 0, top = 0;
};
// The room a text of `width` and `height` takes from its insertion point (x, y):
// its letters and a third of its height below the baseline for descenders.
TextBox TextOnSheet(long double x, long double y, long double width, long double height);
class TextRoom {
public:
    // Clear of every box taken (boxes that only touch are clear).
    bool Fits(const TextBox& box) const;
    void Take(const TextBox& box) { boxes_.push_back(box); }
    void Clear() { boxes_.clear(); }

private:
    std::vector<TextBox> boxes_;
};

// Whether a line running along the road (its X never decreasing) passes through the
// inside of a box; a line that only touches the box's edge does not. Bulges are read
// as straight (the sheets' arcs are far flatter than a text).
bool LineCrossesBox(const std::vector<tPt>& line, const TextBox& box);
bool AnyLineCrosses(const std::vector<std::vector<tPt>>& lines, const TextBox& box);

// The room of an upright text (rotation 90) whose baseline runs `length` up from
// (x, y): its letters to the left of the baseline, a third of its height to the
// right for descenders.
TextBox UprightTextBox(long double x, long double y, long double length, long double height);

// What an upright label of a profile window keeps clear of: the window's lines
// (each running along the road, or upright like a leader), the boxes of the texts
// and symbols already placed, and the window's levels.
struct UprightClearance {
    std::vector<std::vector<tPt>> lines;
    std::vector<TextBox> boxes;
    long double bottom = 0, top = 0;
};

// Where a notable station's upright text of `length` and `height` goes, at the
// station's x with the grade at yg: the text stands at x + height / 2 and starts at
// `start`; its leader runs from the grade to `leaderEnd`. Under the grade
// (yg − 2 × height − length, leader to yg − 2 × height) when that lies in the window
// and is clear; else over it (yg + 3 × height, leader to yg + 2 × height) when clear;
// else the nearest clear place along the station's vertical, half a height at a time
// further from the grade on either side. Clear: inside the window, no line within half
// a height of the text's ends or through it, and no box overlapping it. Where nothing
// is clear, the place under the grade, or over it when that leaves the window.
struct NotableTextPlace {
    long double start = 0, leaderEnd = 0;
};
NotableTextPlace PlaceNotableText(long double x, long double yg, long double length, long double height,
                                  const UprightClearance& clear);
// The runs of an upright leader at x from the level `from` to `to` that lie outside
// the boxes, in that order and direction: a leader passes behind a PIV's data box or
// a culvert's label on its way.
std::vector<std::array<long double, 2>> LeaderRuns(long double x, long double from, long double to,
                                                   const std::vector<TextBox>& boxes);

// Where a culvert's upright label of `length` and `height`, standing at x, starts:
// at `start` (a height over the window's foot) when clear, else the nearest clear
// place up the station's vertical, half a height at a time; its symbol takes
// `symbol` over the label's end (the box's corners relative to the end's point).
// Clear: the label in the window and no line within half a height of its ends or
// through it, the label and the symbol's room overlapping no box, and the symbol's
// room inside the window; where no place is clear so, the symbol may stand over the
// window's top edge. Where nothing is clear, `start`.
long double PlaceCulvertLabel(long double x, long double start, long double length, long double height,
                              const TextBox& symbol, const UprightClearance& clear);

// A text to be set along a row of the band table: the place it is wanted at (its
// centre along the row), its width along the row, and whether it marks a key point.
struct RowText {
    long double at = 0, width = 0;
    bool key = false;
};
// The centres of the texts of a row, given in the order of their wanted places: no
// two closer than half their widths plus `gap`, each as near its wanted place as the
// others allow (least squares), a key text kept at its place unless it meets another
// key text (the others make way for it).
std::vector<long double> SpreadAlongRow(const std::vector<RowText>& texts, long double gap);

// The data of a PIV's vertical curve: length (when L1 = L2), i, e and k texts, and
// the number of lines of its box.
struct PivCurveTexts {
    std::string length;   // "120.000", empty for an asymmetric curve
    std::string l1, l2;   // the branch lengths as the table holds them
    std::string i, e, k;  // each followed by a blank
};
PivCurveTexts PivCurveData(long double gradeIn, long double gradeOut, long double l1, long double l2,
                           const std::string& l1Text, const std::string& l2Text);

// +1 when the PIV's data go above it, −1 below: above on a crest whose grades are
// both not 0 and where the grade does not change; then moved to the other side
// when the box, `offset` from the PIV, would leave the window.
int PivDataSide(long double gradeIn, long double gradeOut, long double pivY, long double offset,
                long double windowBottom, long double windowTop);

}  // namespace vialtrix
