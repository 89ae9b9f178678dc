#pragma once
// The geometry of the cross-section sheets as pure functions: the box of one
// station's section, its lines clipped to the box, its pavement layers, its grid
// with labels, and the stacking of the sections in columns on sheets laid side by
// side. Offsets are drawn at true scale and elevations multiplied by the vertical
// exaggeration E = H / V; everything is in drawing units (metres).
#include <string>
#include <vector>

#include "core/drawings/DrawingXY.h"
#include "core/sections/Secao.h"
#include "core/sections/Template.h"

namespace vialtrix {

// Lengths on a sheet count as equal within this (a column ending exactly at the
// sheet's edge fits, whatever the last bits of the sum).
inline constexpr long double kSheetLengthTolerance = 1e-6L;

struct SectionBox {
    long double XMin = 0, XMax = 0;   // offsets of the first and last design points
    long double YMin = 0, YMax = 0;   // elevations the drawing must hold
    long double XLo = 0, XHi = 0;     // left and right ends of every line and of the grid
    long double Bottom = 0, Top = 0;  // elevations of the base and of the top of the grid
};

// The box of one station: the design section's extent, the ground (and topsoil,
// when given) points that reach into it, the margin M beyond the design ends and
// the grid's elevation step C. The design section must have two points or more.
SectionBox ComputeSectionBox(const TSecao& design, const TSecao& ground, const TSecao* topsoil, long double margin,
                             long double elevationStep);

// Where a section is drawn: its axis X, its base Y (the elevation Bottom) and E.
struct SectionFrame {
    long double axisX = 0;
    long double baseY = 0;
    long double exaggeration = 1;
    tPt At(long double offset, long double elevation, const SectionBox& box) const;
};

// The vertices of one surface cut exactly at XLo and XHi; fewer than two when the
// surface has no stretch inside the box.
std::vector<tPt> SectionLineVertices(const TSecao& section, const SectionBox& box, const SectionFrame& frame);

// One polyline per pavement element (elements 8 to 19 of the template in force)
// with more than one point, at the station's grade elevation.
std::vector<std::vector<tPt>> PavementLayerLines(const std::vector<TSegs>& elements, int elementCount,
                                                 long double gradeElevation, const SectionBox& box,
                                                 const SectionFrame& frame);

struct SheetText {
    std::string text;
    tPt point;
    long double height = 0;
    long double rotation = 0;  // degrees
};
struct SheetLines {
    std::vector<std::vector<tPt>> lines;
    std::vector<SheetText> texts;
};

// Vertical lines every `offsetStep` from XLo to XHi and horizontal lines every
// `elevationStep` from Bottom to Top, with their labels `textHeight` high.
SheetLines SectionGridLines(const SectionBox& box, const SectionFrame& frame, long double offsetStep,
                            long double elevationStep, long double textHeight);

// One station's lines and texts, drawn about axis 0 and base 0 and moved onto its
// place once the sheet is laid out.
struct SectionDrawing {
    struct Line {
        std::vector<tPt> points;
        std::string layer;
    };
    struct Text {
        SheetText text;
        std::string layer;
    };
    std::vector<Line> lines;
    std::vector<Text> texts;
};

// The room a section's drawing takes about its axis and base: to the left and to
// the right of the axis, below the base (its texts and grid labels) and above it.
struct SectionExtent {
    long double left = 0, right = 0, below = 0, above = 0;
    long double Width() const { return left + right; }
    long double Height() const { return below + above; }
};
// Every vertex, and every text as a box as wide as its characters are, each as wide
// as the text is high, from half its height below its baseline (its descenders and a
// clear gap) to its height above (rotation 0).
SectionExtent ExtentOf(const SectionDrawing& drawing);

// The spacing of the sheets: sheet size, least column pitch dh, gap dv between
// sections (above one another and side by side), gap G between sheets, the text
// height TH, and the drawing area of a sheet as offsets from its lower left corner
// (an empty area is the whole sheet).
struct SectionSheetSpacing {
    long double sheetWidth = 0, sheetHeight = 0;
    long double columnSpacing = 0, verticalGap = 0, sheetGap = 0;
    long double textHeight = 0;
    long double areaLeft = 0, areaBottom = 0, areaRight = 0, areaTop = 0;
};

struct SectionPlacement {
    long double axisX = 0, baseY = 0;
    int sheet = 1;           // 1-based
    long double sheetX = 0;  // lower left corner of the section's sheet
    bool alone = false;      // too wide or too tall for the drawing area: a sheet of its own
};

// Lays the sections out in their order, in columns of the drawing area left to right
// and sheets side by side `sheetGap` apart: each section above the previous one of its
// column, `verticalGap` clear of it, while it fits under the area's top; a column as
// wide as its widest section plus `verticalGap`, and never narrower than the pitch
// `columnSpacing`; its axis as far right of its left edge as its sections reach left.
// A section that fits in no column has a sheet of its own.
std::vector<SectionPlacement> LayOutSections(const std::vector<SectionExtent>& sections, long double x0, long double y0,
                                             const SectionSheetSpacing& spacing);

}  // namespace vialtrix
