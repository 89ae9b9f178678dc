/*
 * Computes the extents of drawing entities and keeps them in an R-tree, so that redraws and picks
 * look only at entities near the area asked for. Build measures the entities, going through block
 * references with a cache of block extents, and stores their boxes under their positions in the
 * entity list. Pick narrows the candidates with Query before it measures real distances. Lines,
 * polylines and arcs become the same chord paths for extents and for distances, while texts and
 * block references are handled as boxes. The tree keeps the boxes it was given, so Build must run
 * again after entities move.
 */
#include "cad/CadSpatialIndex.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>

namespace vialtrix {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr int kBlockDepth = 8;  // block references nested deeper are not followed

using Corner = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Corner>;
using Entry = std::pair<Box, std::uint32_t>;

void AddPoints(CadBounds& b, const std::vector<CadPoint>& points) {
    for (const CadPoint& p : points) b.Add(p.x, p.y);
}

// Chords of an arc about (cx, cy) from angle a0 sweeping `sweep` (radians, CCW positive).
void AppendArc(std::vector<CadPoint>& out, double cx, double cy, double r, double a0, double sweep, double maxChord) {
    // Rounds the chord count up so that no chord spans more than maxChord degrees: 45° at 10°
    // gives ceil(4.5) = 5 chords of 9°. The minimum of 1 still yields an end point for a zero
    // sweep.
    const int n = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (maxChord * kDegree))));
    // Starts at 1 because the caller has already put the arc's start point in the path.
    for (int i = 1; i <= n; ++i) {
        const double a = a0 + sweep * i / n;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a), 0});
    }
}

// The segment from p to q with bulge b (tan of a quarter of its included angle).
void AppendSegment(std::vector<CadPoint>& out, const CadVertex& p, const CadVertex& q, double maxChord) {
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double c = std::hypot(dx, dy);
    // A zero chord has no direction to build a normal from (c is a divisor below), so it adds just
    // its end point, as a straight segment does.
    if (p.bulge == 0 || c == 0 || !std::isfinite(p.bulge)) {
        out.push_back({q.x, q.y, 0});
        return;
    }
    // From (0, 0) to (2, 0) with b = 0.5: c = 2, d = 0.75, centre (1, 0.75), radius 1.25, sweep
    // about 106°. A negative b flips the sign of d and of the sweep, which puts the centre on the
    // other side and runs the arc clockwise.
    const double b = p.bulge;
    // The centre lies on the chord's left normal (for a counter-clockwise arc) at
    // (c/2)(1 - b²)/(2b) from the chord's midpoint.
    const double d = c / 2 * (1 - b * b) / (2 * b);
    const double cx = (p.x + q.x) / 2 - dy / c * d;
    const double cy = (p.y + q.y) / 2 + dx / c * d;
    const double r = std::hypot(p.x - cx, p.y - cy);
    AppendArc(out, cx, cy, r, std::atan2(p.y - cy, p.x - cx), 4 * std::atan(b), maxChord);
}

double SegmentDistance(const CadPoint& a, const CadPoint& b, double x, double y) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
    // Keeps the foot of the perpendicular on the segment. From (0, 0) to (10, 0), the point (13,
    // 4) gives t = 1.3, cut to 1, and a distance of 5 to the end point.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - x, a.y + t * dy - y);
}

double PathDistance(const std::vector<CadPoint>& path, double x, double y) {
    // Stays infinite for an empty path, so an entity without lines is out of reach of a finite
    // tolerance.
    double best = std::numeric_limits<double>::infinity();
    if (path.size() == 1) return std::hypot(path[0].x - x, path[0].y - y);
    for (std::size_t i = 1; i < path.size(); ++i) best = std::min(best, SegmentDistance(path[i - 1], path[i], x, y));
    return best;
}

double BoxDistance(const CadBounds& b, double x, double y) {
    if (b.Empty()) return std::numeric_limits<double>::infinity();
    // Per axis, how far the point lies outside the box, or 0 between its sides; 3 to the right and
    // 4 above gives 5.
    const double dx = std::max({b.minX - x, 0.0, x - b.maxX});
    const double dy = std::max({b.minY - y, 0.0, y - b.maxY});
    return std::hypot(dx, dy);
}

std::vector<CadPoint> ArcPath(const CadEntityData& e) {
    // Angles are in degrees. An arc that passes 0° comes out negative and is wrapped: 350 to 10
    // gives -340, then 20. Equal angles give 0, which becomes a full turn.
    double sweep = e.endAngle - e.startAngle;
    while (sweep <= 0) sweep += 360;
    const double a0 = e.startAngle * kDegree;
    std::vector<CadPoint> path{{e.point.x + e.radius * std::cos(a0), e.point.y + e.radius * std::sin(a0), 0}};
    AppendArc(path, e.point.x, e.point.y, e.radius, a0, sweep * kDegree, 10);
    return path;
}

std::vector<CadPoint> VertexPath(const CadEntityData& e) {
    std::vector<CadPoint> path;
    for (const CadVertex& v : e.vertices) path.push_back({v.x, v.y, 0});
    // Repeats the first corner so that the edge from the last corner back to it counts too.
    if (e.kind == CadEntityKind::Face3d && !path.empty()) path.push_back(path.front());
    return path;
}

// The lines of an entity as chords, for the kinds drawn as lines.
std::vector<CadPoint> LinePath(const CadEntityData& e) {
    switch (e.kind) {
        case CadEntityKind::LwPolyline: return PolylinePath(e.vertices, e.closed);
        case CadEntityKind::Polyline3d: {
            std::vector<CadPoint> path = VertexPath(e);
            if (e.closed && !path.empty()) path.push_back(path.front());
            return path;
        }
        case CadEntityKind::Line:
        case CadEntityKind::Face3d: return VertexPath(e);
        case CadEntityKind::Arc: return ArcPath(e);
        // Circles, texts and block references have no chord path; Bounds and DistanceToEntity
        // handle them in cases of their own.
        default: return {};
    }
}

// The extents of a block's entities about its base point, cached by name.
class BlockExtents {
public:
    explicit BlockExtents(const CadNamedTable<CadBlock>& blocks) : blocks_(blocks) {}

    // Maps the block's local box into the drawing: subtract the base point, scale, rotate, move to
    // the insertion point. The result boxes the turned corners, so it can be larger than the
    // entities need: a 2 by 2 box turned 45° becomes about 2.83 wide.
    CadBounds Of(const CadEntityData& insert, int depth) {
        CadBounds out;
        // Attribute texts are placed in drawing coordinates, so they skip the transform, and they
        // still count when the block is unknown or too deep.
        for (const CadAttribute& a : insert.attributes) AddPoints(out, TextBox(AttributeText(a)));
        const CadBlock* block = blocks_.Find(insert.blockName);
        if (!block || depth > kBlockDepth) return out;
        const CadBounds local = Local(*block, depth);
        if (local.Empty()) return out;
        const double a = insert.rotation * kDegree;
        const double ca = std::cos(a), sa = std::sin(a);
        // After a rotation any of the four corners can be the extreme one. Add also copes with the
        // swapped order that a negative scale gives.
        for (double x : {local.minX, local.maxX})
            for (double y : {local.minY, local.maxY}) {
                const double lx = (x - block->basePoint.x) * insert.scale.x;
                const double ly = (y - block->basePoint.y) * insert.scale.y;
                out.Add(insert.point.x + lx * ca - ly * sa, insert.point.y + lx * sa + ly * ca);
            }
        return out;
    }

private:
    // Extents in the block's own coordinates, base point not yet subtracted. The cache is filled
    // after the loop, so a block that contains itself is stopped by the depth limit. Attribute
    // definitions are left out because Of adds the texts of the reference's own attributes.
    CadBounds Local(const CadBlock& block, int depth) {
        const std::string key = CadUpper(block.name);
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        CadBounds b;
        for (const CadEntityData& e : block.entities)
            if (e.kind != CadEntityKind::AttributeDefinition) b.Add(Bounds(e, depth + 1));
        cache_[key] = b;
        return b;
    }

public:
    CadBounds Bounds(const CadEntityData& e, int depth) {
        CadBounds b;
        switch (e.kind) {
            case CadEntityKind::Circle:
                b.Add(e.point.x - e.radius, e.point.y - e.radius);
                b.Add(e.point.x + e.radius, e.point.y + e.radius);
                return b;
            case CadEntityKind::Text:
            case CadEntityKind::AttributeDefinition: AddPoints(b, TextBox(e)); return b;
            case CadEntityKind::Insert: return Of(e, depth);
            default: AddPoints(b, LinePath(e)); return b;
        }
    }

private:
    // Must outlive this object and stay unchanged while it is in use, since a cached extent is not
    // computed again.
    const CadNamedTable<CadBlock>& blocks_;
    std::map<std::string, CadBounds> cache_;
};

}  // namespace

void CadBounds::Add(double x, double y) {
    // Dropped whole: an infinite coordinate would stretch the extents without limit, and a NaN
    // taken as the first point would stay there.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // The empty state holds 0 and -1, which are no real coordinates. Without this replacement an
    // entity at (500, 500) would have extents reaching back to the origin.
    if (Empty()) {
        minX = maxX = x;
        minY = maxY = y;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

void CadBounds::Add(const CadBounds& other) {
    if (other.Empty()) return;
    Add(other.minX, other.minY);
    Add(other.maxX, other.maxY);
}

std::vector<CadPoint> PolylinePath(const std::vector<CadVertex>& vertices, bool closed, double maxChordDegrees) {
    std::vector<CadPoint> out;
    if (vertices.empty()) return out;
    out.reserve(vertices.size() + (closed ? 1 : 0));
    out.push_back({vertices[0].x, vertices[0].y, 0});
    for (std::size_t i = 1; i < vertices.size(); ++i) AppendSegment(out, vertices[i - 1], vertices[i], maxChordDegrees);
    // The closing segment takes the last vertex's bulge, which an open polyline leaves unused.
    if (closed && vertices.size() > 1) AppendSegment(out, vertices.back(), vertices.front(), maxChordDegrees);
    return out;
}

std::vector<CadPoint> TextBox(const CadEntityData& t) {
    std::size_t characters = 0;
    // Counts UTF-8 characters by passing over continuation bytes: "São" has 4 bytes but 3
    // characters, so at height 2 it is 4.8 wide.
    for (unsigned char c : t.text) characters += (c & 0xC0) != 0x80;
    // A height of 0 or less counts as 1, and an empty text as one character, so the box keeps an
    // area that can be picked.
    const double h = t.height > 0 ? t.height : 1;
    const double w = 0.8 * h * static_cast<double>(std::max<std::size_t>(characters, 1));
    const bool justified = t.hJust != 0 || t.vJust != 0;
    const CadPoint anchor = justified ? t.alignPoint : t.point;
    double x0 = 0, y0 = 0;
    // x0 and y0 place the lower left corner relative to the anchor, before rotation; a centred
    // text 4.8 wide starts at -2.4.
    switch (t.hJust) {
        case 1: x0 = -w / 2; break;  // centre
        case 2: x0 = -w; break;      // right
        case 4:
            x0 = -w / 2;
            y0 = -h / 2;
            break;       // middle
        default: break;  // left, aligned, fit
    }
    if (t.vJust == 2) y0 = -h / 2;
    if (t.vJust == 3) y0 = -h;
    const double a = t.rotation * kDegree;
    const double ca = std::cos(a), sa = std::sin(a);
    std::vector<CadPoint> box;
    for (auto [lx, ly] : {std::pair{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}})
        box.push_back({anchor.x + lx * ca - ly * sa, anchor.y + lx * sa + ly * ca, 0});
    return box;
}

CadBounds EntityBounds(const CadEntityData& e, const CadNamedTable<CadBlock>& blocks) {
    // The block cache lasts for this call only, whereas Build shares one across its entities.
    return BlockExtents(blocks).Bounds(e, 0);
}

double DistanceToEntity(const CadEntityData& e, double x, double y, const CadNamedTable<CadBlock>& blocks) {
    switch (e.kind) {
        // Measured to the outline: the centre of a circle is a full radius away.
        case CadEntityKind::Circle: return std::abs(std::hypot(x - e.point.x, y - e.point.y) - e.radius);
        case CadEntityKind::Text:
        case CadEntityKind::AttributeDefinition:
        case CadEntityKind::Insert: return BoxDistance(EntityBounds(e, blocks), x, y);
        default: return PathDistance(LinePath(e), x, y);
    }
}

// Defined here so that the header needs no Boost. The destructor follows it because unique_ptr
// must see the complete type to delete it.
struct CadSpatialIndex::Tree {
    bgi::rtree<Entry, bgi::linear<16>> rtree;
};

CadSpatialIndex::CadSpatialIndex() : tree_(std::make_unique<Tree>()) {}
CadSpatialIndex::~CadSpatialIndex() = default;

void CadSpatialIndex::Build(std::vector<CadEntityPtr> entities, const CadNamedTable<CadBlock>& blocks) {
    entities_ = std::move(entities);
    bounds_.assign(entities_.size(), CadBounds{});
    extents_ = CadBounds{};
    BlockExtents extents(blocks);
    std::vector<Entry> values;
    values.reserve(entities_.size());
    // The position i is shared by entities_, bounds_ and the tree. Skipped entities keep their
    // slot with empty bounds, so positions still line up.
    for (std::uint32_t i = 0; i < entities_.size(); ++i) {
        if (entities_[i]->IsErased()) continue;
        const CadBounds b = extents.Bounds(entities_[i]->Data(), 0);
        if (b.Empty()) continue;
        bounds_[i] = b;
        extents_.Add(b);
        values.emplace_back(Box(Corner(b.minX, b.minY), Corner(b.maxX, b.maxY)), i);
    }
    tree_->rtree = bgi::rtree<Entry, bgi::linear<16>>(values.begin(), values.end());  // packed
}

std::vector<std::uint32_t> CadSpatialIndex::Query(const CadBounds& area) const {
    std::vector<std::uint32_t> found;
    if (area.Empty()) return found;
    const Box box(Corner(area.minX, area.minY), Corner(area.maxX, area.maxY));
    tree_->rtree.query(bgi::intersects(box),
                       boost::make_function_output_iterator([&](const Entry& e) { found.push_back(e.second); }));
    // The tree yields matches in its own order; sorting the positions restores the drawing order
    // that Pick needs for ties.
    std::sort(found.begin(), found.end());
    return found;
}

CadEntityPtr CadSpatialIndex::Pick(double x, double y, double tolerance, const CadNamedTable<CadBlock>& blocks) const {
    CadBounds area;
    // A square around the circle of radius tolerance, so this is a coarse pass and the distance
    // below decides.
    area.Add(x - tolerance, y - tolerance);
    area.Add(x + tolerance, y + tolerance);
    CadEntityPtr best;
    double bestDistance = tolerance;
    // Later entities lie on top: on a tie the last drawn wins.
    for (std::uint32_t i : Query(area)) {
        const CadEntityPtr& e = entities_[i];
        // An entity may be erased after Build and still sit in the tree.
        if (e->IsErased()) continue;
        const double d = DistanceToEntity(e->Data(), x, y, blocks);
        if (d <= bestDistance) {
            bestDistance = d;
            best = e;
        }
    }
    return best;
}

}  // namespace vialtrix
