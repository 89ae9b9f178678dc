#pragma once
// The geometry of the cross-section sheets as pure functions: the box of one
// station's section, its lines clipped to the box, its pavement layers, its grid
// with labels, and the stacking of the sections in columns on sheets laid side by
// side. Offsets are drawn at true scale and elevations multiplied by the vertical
// exaggeration E = H / V; everything is in drawing units (metres).
#include <string>
#include <vector>

#include "core/geometry/PlaneGeometry.h"
#include "core/sections/Secao.h"
#include "core/sections/Template.h"

namespace vialtrix {

// Lengths on a sheet count as equal within this (a column ending exactly at the
// sheet's edge fits, whatever the last bits of the sum).
inline constexpr long double kSheetLengthTolerance = 1e-6L;

struct SectionBox {
    long double XMin = 0, XMax = 0;  // offsets of the first and last design points
    long double YMin = 0, YMax = 0;  // elevations the drawing must hold
    long double XLo = 0, XHi = 0;    // left and right ends of every line and of the grid
    long double Bottom = 0, Top = 0; // elevations of the base and of the top of the grid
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

// The spacing of the sheets: sheet size, column spacing dh, vertical gap dv, gap G
// between sheets and the text height TH, in drawing units.
struct SectionSheetSpacing {
    long double sheetWidth = 0, sheetHeight = 0;
    long double columnSpacing = 0, verticalGap = 0, sheetGap = 0;
    long double textHeight = 0;
};

// Places the sections one after the other: each above the previous one in its
// column while the next fits below the sheet's top (by its own height), columns
// left to right while a further one fits, then a new sheet to the right. A fresh
// column always takes at least one section.
class SectionSheetStacker {
public:
    struct Placement {
        long double axisX = 0, baseY = 0;
        int sheet = 1;                  // 1-based
        long double sheetX = 0;         // lower left corner of the section's sheet
        bool startsSheet = false;       // the first section of a sheet after the first
    };
    SectionSheetStacker(long double x0, long double y0, const SectionSheetSpacing& spacing);
    Placement Place(long double drawnHeight);
    int Sheets() const { return sheet_; }

private:
    SectionSheetSpacing s_;
    long double sheetX_, y0_;
    long double x_, y_;
    int sheet_ = 1;
    bool columnEmpty_ = true;
};

}  // namespace vialtrix
