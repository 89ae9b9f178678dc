#pragma once
// The triangulated terrain model: vertices (Este, Norte, elevation) and triangles
// that name three vertices and the three neighbours across their edges. It is read
// from the "Modelo Digital V-2" file; an older bare triangle list is converted
// (equal points merged, triangles sorted, neighbours found) and rewritten as V-2.
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

class Ui;

struct TinVertex {
    double X = 0;  // Este
    double Y = 0;  // Norte
    double Z = 0;  // elevation
};

// Neighbour k lies across edge k: edge 1 joins Vertex1-Vertex2, edge 2
// Vertex2-Vertex3, edge 3 Vertex3-Vertex1. Indices are 1-based; -1 means none.
struct TinTriangle {
    std::int32_t Vertex1 = 0;
    std::int32_t Vertex2 = 0;
    std::int32_t Vertex3 = 0;
    std::int32_t Neighbour1 = -1;
    std::int32_t Neighbour2 = -1;
    std::int32_t Neighbour3 = -1;
    bool Skip = false;  // left out of the neighbour search
};

// Vertex and neighbour k (0, 1, 2) of a triangle.
inline constexpr std::int32_t TinTriangle::*kTriangleVertex[3] = {&TinTriangle::Vertex1, &TinTriangle::Vertex2,
                                                                  &TinTriangle::Vertex3};
inline constexpr std::int32_t TinTriangle::*kTriangleNeighbour[3] = {&TinTriangle::Neighbour1, &TinTriangle::Neighbour2,
                                                                     &TinTriangle::Neighbour3};

// The triangles a section line crosses: one entry per crossed edge, in ascending
// triangle order.
using TriangleList = std::vector<std::int32_t>;

// A terrain model file that cannot be read; the text names the file and the line.
struct TerrainModelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct TriangleIndex;

// Slot 0 of both arrays is unused: vertices occupy 1 .. VertexEnd - 1, triangles
// 1 .. TriangleEnd - 1. A model built by the conversion (and every file written)
// keeps each triangle's vertices in ascending X and the triangles in ascending X of
// their first vertex.
struct TDelaunay {
public:
    // CreateTin: arrays of the given sizes, no vertices, no triangles.
    TDelaunay(std::int32_t vertexCapacity, std::int32_t triangleCapacity);
    ~TDelaunay();
    TDelaunay(const TDelaunay&) = delete;
    TDelaunay& operator=(const TDelaunay&) = delete;

    std::vector<TinVertex> Vertices;
    std::vector<TinTriangle> Triangles;
    std::int32_t TriangleCapacity = 0;
    std::int32_t VertexCapacity = 0;
    std::int32_t TriangleEnd = 0;  // number of triangles + 1 (0 after creation)
    std::int32_t VertexEnd = 1;    // number of vertices + 1
    Ui* ProgressBar = nullptr;     // driven by the neighbour search when set
    bool StopRequested = false;    // ends the neighbour search at its next progress step
    std::string FileName;          // the file the model was read from

    std::int32_t TriangleCount() const { return TriangleEnd > 1 ? TriangleEnd - 1 : 0; }
    std::int32_t VertexCount() const { return VertexEnd > 1 ? VertexEnd - 1 : 0; }
    const TinVertex& VertexOf(const TinTriangle& t, int k) const { return Vertices[t.*kTriangleVertex[k]]; }

    // Both need every triangle of the range to name existing vertices.
    // Orders the vertices of each triangle of the range by X, then the triangles
    // by the X of their first vertex.
    void SortTriangles(std::int32_t first, std::int32_t last);
    // Fills the neighbours of the triangles of a range sorted by SortTriangles: the
    // triangle that shares an edge, matched in triangle order as the X-window scan
    // over the sorted range does.
    void FindNeighbours(std::int32_t first, std::int32_t last);

    // The spatial index of the triangles, built on first use. Call InvalidateIndex
    // after changing the vertices or triangles of a model that was queried.
    const TriangleIndex& Index() const;
    void InvalidateIndex();

private:
    mutable std::mutex indexMutex_;
    mutable std::unique_ptr<TriangleIndex> index_;
};

// The triangles whose edges the segment A-B crosses (SegmentCrossing): every
// triangle in ascending order, listed once for each crossed edge in the edge order
// V1-V2, V2-V3, V3-V1. Only the triangles near the segment are examined, through
// the spatial index; the result equals a scan of every triangle.
void TrianglesOnLine(const PlanPoint& A, const PlanPoint& B, TriangleList& list, const TDelaunay& model);

// A crossing of a segment with a triangle's edge.
struct EdgeCrossing {
    std::int32_t triangle = 0;
    PlanPoint point;
};
// The crossings behind TrianglesOnLine, each computed once: one for each entry of
// its list, in the same order.
void CrossingsOnLine(const PlanPoint& A, const PlanPoint& B, std::vector<EdgeCrossing>& crossings,
                     const TDelaunay& model);

// The value as the file writes it: a blank or "-", one digit, ".", 14 digits, "E",
// the exponent's sign and four digits; 15 significant digits rounded half away
// from zero (1500.25 -> " 1.50025000000000E+0003").
std::string FormatModelReal(double value);

// Merges the equal points of an old triangle list: point k takes the vertex of the
// first earlier distinct point whose X, Y and Z each differ from its own by less
// than 1e-4, or becomes a new vertex. Returns each point's vertex number (1-based);
// `vertices` receives the distinct points in reading order.
std::vector<std::int32_t> MergeEqualPoints(const std::vector<TinVertex>& points, std::vector<TinVertex>& vertices);

// Writes the model in the V-2 form, atomically. Throws FileError.
void WriteTerrainModel(const std::string& path, const TDelaunay& model);

// Reads a terrain model file: V-2 as it stands, an older triangle list converted.
// A list is taken only when it fills the whole file; the file is rewritten as V-2
// (through a temporary file, so a failure leaves the original) only when the
// designer agrees, asked through `ui`. A file that is neither is refused untouched. Reports progress to `ui`. Throws TerrainModelError or FileError. The
// spatial index is left to the model's first query (TDelaunay::Index).
std::unique_ptr<TDelaunay> ReadTerrainModel(const std::string& path, Ui& ui);

}  // namespace vialtrix
