/*
 * Computes the lines and borehole boxes of the geological layers and adds them to a DrawingBatch
 * in memory. BuildGeologicalLine gives the line of one layer, which AddProfileLines then cuts into
 * runs and AddBoreholes uses as box limits. Index i means the same station in the profile, the
 * geology and the lines, so these lists must stay parallel.
 */
#include "core/drawings/GeologyDrawing.h"

#include <stdexcept>

#include "core/drawings/DrawingFrame.h"

namespace vialtrix {

namespace {

const GeologicalLayer kLayers[] = {{"Camada_Vegetal", 90, "PERFILCVMERIVOX"},
                                   {"Categoria1", 130, "PERFILCAT1MERIVOX"},
                                   {"Categoria2", 30, "PERFILCAT2MERIVOX"},
                                   {"Categoria3", 10, "PERFILCAT3MERIVOX"}};
// The colours repeat those of Categoria1 to Categoria3 above, so a box matches the line of its
// category.
const DrawingLayer kBoreholeLayers[] = {{"FuroCat1", 130}, {"FuroCat2", 30}, {"FuroCat3", 10}};

// A station past the end of the geology table counts as depth 0, so the profile may be the longer
// list.
long double DepthAt(const std::vector<TPerfilGeologico>& geology, std::size_t i, int k) {
    return i < geology.size() ? GeologicalDepth(geology[i], k) : 0;
}

std::vector<tPt> Box(long double x, long double top, long double bottom) {
    // The first corner is repeated at the end to close the outline.
    return {DrawingPoint(x - 3, top), DrawingPoint(x - 3, bottom), DrawingPoint(x + 3, bottom),
            DrawingPoint(x + 3, top), DrawingPoint(x - 3, top)};
}

}  // namespace

const GeologicalLayer& GeologicalLayerOf(int k) {
    if (k < 1 || k > 4) throw std::out_of_range("camada geológica " + std::to_string(k));
    return kLayers[k - 1];
}

long double GeologicalDepth(const TPerfilGeologico& p, int k) {
    switch (k) {
        case 1: return p.ProfCamadaVegetal;
        case 2: return p.Prof1Categoria;
        case 3: return p.Prof2Categoria;
        default: return p.Prof3Categoria;
    }
}

std::vector<tPt> BuildGeologicalLine(const std::vector<tPt>& profile, const std::vector<TPerfilGeologico>& geology,
                                     long double exaggeration, int k) {
    // With the ground at Y 100, a depth of 2 and an exaggeration of 10, the point lies at Y 80.
    std::vector<tPt> line;
    line.reserve(profile.size());
    for (std::size_t i = 0; i < profile.size(); ++i)
        line.push_back(DrawingPoint(profile[i].X, profile[i].Y - exaggeration * DepthAt(geology, i, k)));
    return line;
}

void AddProfileLines(DrawingBatch& batch, const std::vector<tPt>& line, const std::vector<TPerfilGeologico>& geology,
                     int k, const std::vector<std::string>& xdata) {
    const GeologicalLayer& layer = GeologicalLayerOf(k);
    batch.AddLayer({layer.layer, layer.color});
    const int x = batch.AddXData(xdata);
    std::vector<tPt> run;
    // Runs one step past the last vertex so that a run reaching the end is added by the same
    // branch. Depths 0, 2, 3, 0, 1 give one run of vertices 1 and 2 and another of vertex 4 alone.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && DepthAt(geology, i, k) != 0) {
            run.push_back(line[i]);
            continue;
        }
        if (!run.empty()) batch.AddPolyline(std::move(run), layer.layer, x);
        // A moved-from vector has no guaranteed content; clearing it makes it ready for the next
        // run.
        run.clear();
    }
}

void AddBoreholes(DrawingBatch& batch, const std::vector<tPt>& profile, const std::vector<TPerfilGeologico>& geology,
                  const std::array<std::vector<tPt>, 4>& lines, const std::vector<std::string>& xdata) {
    for (const DrawingLayer& layer : kBoreholeLayers) batch.AddLayer(layer);
    const int x = batch.AddXData(xdata);
    // The shortest list sets the limit, so no index below can pass an end.
    const std::size_t n = std::min({profile.size(), geology.size(), lines[1].size(), lines[2].size(), lines[3].size()});
    for (std::size_t i = 0; i < n; ++i) {
        if (geology[i].Tipo != "c") continue;
        const long double px = profile[i].X;
        // `lines` counts from 0, so layer k is at k - 1; the topsoil line at index 0 bounds no
        // box.
        const long double l2 = lines[1][i].Y, l3 = lines[2][i].Y, l4 = lines[3][i].Y;
        batch.AddPolyline(Box(px, profile[i].Y, l2), kBoreholeLayers[0].name, x);
        // The gap is in drawing units, not scaled by the exaggeration: with l2 at 90 and l3 at 80
        // the box runs from 89.9 to 80.
        batch.AddPolyline(Box(px, l2 - 0.1L, l3), kBoreholeLayers[1].name, x);
        batch.AddPolyline(Box(px, l3 - 0.1L, l4), kBoreholeLayers[2].name, x);
    }
}

}  // namespace vialtrix
