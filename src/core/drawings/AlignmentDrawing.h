#pragma once
// The alignment in plan (one polyline: straight on tangents, true arcs on circular
// curves, the per-metre points on spirals) with, when "Desenhar Estaqueamento ao
// desenhar traçado" is ticked, the stationing ticks and labels.
#include <functional>
#include <string>
#include <vector>

#include "core/common/StringGrid.h"
#include "core/drawings/DrawingXY.h"
#include "core/drawings/TextOutline.h"
#include "core/geometry/alignment/Alignment.h"
#include "core/project/MetreStationing.h"

namespace vialtrix {

struct Project;
class DrawingBatch;
class DrawingFrame;

inline constexpr const char* kAlignmentApplication = "ALINHAMENTOHZMERIVOX";
inline constexpr const char* kStationingApplication = "DESENHOESTAQ";

// The alignment's element from station row `row` of `estgrid` to the next. On a gap
// an unreadable Norte or Este throws ConversionError naming its cell, any other
// reason DrawingInputError "Estaca <label>: <reason>".
const PathElement& DrawnElement(const Alignment& alignment, const StringGrid& estgrid, int row);
// The bulge a chord of `chord` metres of the element from station row `row` is drawn
// with (PathElement::ChordBulge); a chord that does not fit throws DrawingInputError.
long double DrawnChordBulge(const PathElement& element, const StringGrid& estgrid, int row, long double chord);

// The alignment's vertices (X Este, Y Norte) from the stations table, with the bulges
// of the alignment's arcs, and on spirals the per-metre stationing's points (entry
// r − 1 for row r; empty when it was not built). Cells that are not numbers throw
// ConversionError naming them; a stretch that has no element (a chord longer than
// its arc's diameter) throws DrawingInputError saying why.
std::vector<tPt> AlignmentVertices(const Alignment& alignment, const StringGrid& estgrid,
                                   const std::vector<TEstaqueamentoMetro>& metres);

// The station tick of length `tick` from the station's point along the normal of
// azimuth `normal` (degrees), and the label's rotation (degrees): the label reads
// along the tick away from the road where that reads from the bottom or the right of
// the sheet (a rotation from -90 to 90 degrees); else it is turned by half a turn and
// reads towards the road, still starting at the tick's end (its insertion point at
// its far end).
struct StationTick {
    tPt from;
    tPt to;
    long double labelRotation = 0;
    bool labelTurned = false;
};
StationTick PlanStationTick(long double este, long double norte, long double normal, long double tick);

// Adds a tick and a label for every station row to the batch, on the stationing's
// layer (Edit7 / Edit10), tick length 5 · TEXTSIZE and label height TEXTSIZE read
// from the attached CAD drawing; `tickOf` gives a row's tick for a tick length. A
// label keeps off the other labels, the other stations' ticks and the lines of
// `keepOff`, moving out along its tick's line where it has to.
void AddStationMarks(Project& project, DrawingFrame& frame, DrawingBatch& batch, const std::string& status,
                     const char* application, const std::function<StationTick(int row, long double tick)>& tickOf,
                     const std::vector<LinePiece>& keepOff = {});
// The stationing in plan: ticks along the normal of every station, the labels kept
// off the lines already in the batch (the alignment, where the road comes back
// across itself) and off the PIHs' tangent lines.
void AddStationing(Project& project, DrawingFrame& frame, DrawingBatch& batch);

}  // namespace vialtrix
