#pragma once
// A spatial index over a drawing's entities, for the CAD window: the entities a
// view rectangle meets, the drawing's extents, and the entity nearest a picked
// point. Built once per change of the drawing (a packed R-tree), queried per
// redraw and per pick.
#include <cstdint>
#include <memory>
#include <vector>

#include "cad/CadModel.h"

namespace vialtrix {

struct CadBounds {
    double minX = 0;
    double minY = 0;
    double maxX = -1;  // empty until a point is added
    double maxY = -1;
    bool Empty() const { return maxX < minX || maxY < minY; }
    void Add(double x, double y);
    void Add(const CadBounds& other);
    double Width() const { return Empty() ? 0 : maxX - minX; }
    double Height() const { return Empty() ? 0 : maxY - minY; }
};

// The plane points of a polyline with its bulged segments laid out as chords
// (at most `maxChord` degrees of arc each); a closed one ends on its first point.
std::vector<CadPoint> PolylinePath(const std::vector<CadVertex>& vertices, bool closed, double maxChordDegrees = 10);

// The four corners of a text's box in the drawing: its height, its rotation, an
// estimated width of 0.8 height per character, and its justification.
std::vector<CadPoint> TextBox(const CadEntityData& text);

// The extents of an entity; a block reference through its block's entities.
CadBounds EntityBounds(const CadEntityData& e, const CadNamedTable<CadBlock>& blocks);

class CadSpatialIndex {
public:
    CadSpatialIndex();
    ~CadSpatialIndex();
    CadSpatialIndex(const CadSpatialIndex&) = delete;
    CadSpatialIndex& operator=(const CadSpatialIndex&) = delete;

    // Indexes the entities (kept in their drawing order).
    void Build(std::vector<CadEntityPtr> entities, const CadNamedTable<CadBlock>& blocks);
    // Positions of the entities whose extents meet `area`, in drawing order.
    std::vector<std::uint32_t> Query(const CadBounds& area) const;
    const CadEntityPtr& Entity(std::uint32_t position) const { return entities_[position]; }
    const CadBounds& Bounds(std::uint32_t position) const { return bounds_[position]; }
    std::size_t Size() const { return entities_.size(); }
    const CadBounds& Extents() const { return extents_; }
    // The entity whose lines pass nearest (x, y) within `tolerance`, or null; texts
    // and block references are hit anywhere inside their box.
    CadEntityPtr Pick(double x, double y, double tolerance, const CadNamedTable<CadBlock>& blocks) const;

private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
    std::vector<CadEntityPtr> entities_;
    std::vector<CadBounds> bounds_;
    CadBounds extents_;
};

// Distance from (x, y) to the entity's lines (0 inside a text or a block reference box).
double DistanceToEntity(const CadEntityData& e, double x, double y, const CadNamedTable<CadBlock>& blocks);

}  // namespace vialtrix
