#pragma once
// The plan strip of the plan-and-profile sheets, drawn into the same batch as the
// profile half, above the window the profile left in `SheetState::ProfileWindowTopY`.
//
// Each sheet covers a fixed length of road. Its stations are moved so that the
// first lies at the sheet's left margin, halfway between the profile window and the
// top of the sheet, and turned by the whole degree that lays them flattest. A
// stretch too wide for the band loses stations from its end; the rest of the sheet's
// length follows as a further strip on the same sheet, turned by itself.
#include <string>
#include <vector>

#include "core/drawings/PlanStrip.h"
#include "core/drawings/DrawingXY.h"

namespace vialtrix {

struct Project;
class Ui;
class DrawingBatch;

// One station of the stations table as the plan strips read it.
struct PlanStation {
    int row = 0;
    long double progressiva = 0;
    long double norte = 0;
    long double este = 0;
};

// The whole-degree direction of the line through the first station that leaves the
// farthest stations on either side of it as nearly equal as possible, for every
// stretch made of the first k + 1 points. The distances of all points from every
// candidate line are taken once; each stretch then reads the extremes of its prefix.
class StripRotationSearch {
public:
    struct Best {
        long double degree = 0;  // the winning candidate, not normalised
        long double band = 0;    // |lowest distance| + highest distance
    };
    // points[0..]: the stations (X Este, Y Norte, any common frame); a0: azimuth of the
    // first station to the next.
    StripRotationSearch(const std::vector<XY>& points, long double a0);
    // The best direction for the stations 0..k.
    Best For(int k) const;

private:
    long double firstDegree_ = 0;
    int count_ = 0;
    std::vector<long double> prefixMax_, prefixMin_;  // [degree × count + i]
};

// The turn (degrees, clockwise) that lays the winning line east, then turned half
// round when the first look-ahead station would come left of the first station, a
// quarter when exactly above or below it.
long double OrientStrip(long double bestDegree, const tPt& first, const tPt& lookAhead);

// `point` turned clockwise by `rot` degrees about `centre`.
XY TurnAbout(const XY& centre, long double rot, const XY& point);

// A point of the real frame (X Este, Y Norte) in the strip's sheet frame: moved by
// the strip's (dX, dY), then turned about its first station; and back.
XY IntoStrip(const PlanStrip& strip, const XY& real);
XY OutOfStrip(const PlanStrip& strip, const XY& sheet);

// Where a stretch's stations are laid on its sheet.
struct StripFrame {
    long double pStart = 0, pEnd = 0;
    long double pEndNominal = 0;  // the sheet's own end
    long double xLeft = 0, yMid = 0;
    long double profileTopY = 0, sheetTop = 0;
    long double margins = 0;  // top and bottom margins together
};

enum class StripFit {
    Fits,
    NoStation,  // no station in the stretch
    TooNarrow,  // not even two stations fit between the profile window and the top
};

struct StripLayout {
    StripFit fit = StripFit::Fits;
    std::vector<tPt> window;  // W[0..k+2] in the sheet frame, LinhaEstaca the table row
    std::vector<tPt> real;    // the same in real coordinates
    long double rot = 0, dX = 0, dY = 0;
    long double pEnd = 0;  // where the strip ends: shortened, or the sheet's end
};

// The stretch from frame.pStart to frame.pEnd of `stations` (all rows of the table,
// in order), fitted and turned into the sheet.
StripLayout LayOutPlanStrip(const std::vector<PlanStation>& stations, const StripFrame& frame);

// The strips of every sheet: as many sheets as the profile has, each strip with its
// sheet number, in drawing order. A stretch with no station, or one that cannot fit
// two stations, is left out with a line in `skipped`.
struct PlannedStrip {
    int sheet = 0;
    long double pStart = 0, xLeft = 0;
    long double sheetBottom = 0;
    StripLayout layout;
};
struct PlanSheetsFrame {
    long double x0 = 0, y0 = 0;  // lower-left corner of the first sheet
    long double sheetWidth = 0, sheetHeight = 0, gap = 0;
    long double profileTopY = 0;
    long double p0 = 0, length = 0;  // where the first sheet begins; road metres per sheet
    long double margins = 0;
};
std::vector<PlannedStrip> PlanSheetStrips(const std::vector<PlanStation>& stations, const PlanSheetsFrame& frame,
                                          std::vector<std::string>& skipped);

// The per-metre record of each window station of the strip, the record of the
// station's table row (never searched by its coordinates), its point and metre points
// moved and turned into the sheet frame like the stations. Empty records when the
// per-metre stationing was not built.
std::vector<TEstaqueamentoMetro> SheetMetreStationing(const Project& project, const PlanStrip& strip);

// The plan strips of every sheet from the first sheet's corner (x0, y0): linework,
// PIH marks, stations, north arrow, grid and slope ticks into the batch, each phase
// as its switch says.
void DrawPlanSheets(Project& project, Ui& ui, DrawingBatch& batch, long double x0, long double y0);

}  // namespace vialtrix
