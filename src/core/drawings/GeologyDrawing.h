#pragma once
// The geological layers under the drawn ground profile: one line per layer (topsoil,
// first, second and third category), broken where the layer has no depth, and at
// every borehole station a column of three boxes.
#include <array>
#include <string>
#include <vector>

#include "core/drawings/DrawingXY.h"
#include "core/sections/GeologicalProfile.h"

namespace vialtrix {

class DrawingBatch;

inline constexpr const char* kBoreholeApplication = "FUROSDESONDAGEM";

// Layer k = 1 … 4 of the profile: its fixed layer, colour, application name.
struct GeologicalLayer {
    const char* layer;
    int color;
    const char* application;
};
const GeologicalLayer& GeologicalLayerOf(int k);
// The depth of layer k at a station.
long double GeologicalDepth(const TPerfilGeologico& profile, int k);

// Point i of layer k's line: profile vertex i lowered by exaggeration · depth (a
// station without geology counts depth 0, on the ground line).
std::vector<tPt> BuildGeologicalLine(const std::vector<tPt>& profile, const std::vector<TPerfilGeologico>& geology,
                                     long double exaggeration, int k);

// The runs of consecutive vertices where layer k has a depth, one polyline each (a
// run of one vertex is a polyline of one vertex), with the layer's extended data.
void AddProfileLines(DrawingBatch& batch, const std::vector<tPt>& line, const std::vector<TPerfilGeologico>& geology,
                     int k, const std::vector<std::string>& xdata);

// The three boxes, 6 units wide, of every borehole station ("c"), from the ground
// to the bottom of the first, second and third category, 0.1 apart; `lines` are the
// layer lines 1 … 4.
void AddBoreholes(DrawingBatch& batch, const std::vector<tPt>& profile, const std::vector<TPerfilGeologico>& geology,
                  const std::array<std::vector<tPt>, 4>& lines, const std::vector<std::string>& xdata);

}  // namespace vialtrix
