#include "core/geometry/terrain/TerrainModel.h"

#include <algorithm>
#include <array>
#include <boost/container/vector.hpp>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <tuple>
#include <utility>

#include "core/common/Parallel.h"
#include "core/common/Ui.h"

namespace vialtrix {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using IndexPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using IndexBox = bg::model::box<IndexPoint>;
using IndexEntry = std::pair<IndexBox, std::int32_t>;

// The index's arrays of millions of numbers are made without a first write: their
// pages are first touched by the loops that fill them, on every processor at once.
template <class T>
using UnsetVector = boost::container::vector<T>;

// The triangles in Z-order of their centres, taken in runs of kRunLength, and an
// R-tree over the plan extents of the runs: a small tree, quickly bulk-loaded,
// whose runs hold triangles that lie close together.
struct TriangleIndex {
    static constexpr size_t kRunLength = 8;
    UnsetVector<std::int32_t> order;  // triangle numbers in Z-order
    // The extents of the runs (run r: order[r·kRunLength ...]) in trees of consecutive
    // stretches of the Z-order: each tree is packed on a processor of its own, and a
    // query looks into every tree whose root meets its box.
    std::vector<bgi::rtree<IndexEntry, bgi::rstar<16>>> runs;
};

TDelaunay::TDelaunay(std::int32_t vertexCapacity, std::int32_t triangleCapacity)
    : Vertices(static_cast<size_t>(std::max(vertexCapacity, 0))),
      Triangles(static_cast<size_t>(std::max(triangleCapacity, 0))),
      TriangleCapacity(std::max(triangleCapacity, 0)),
      VertexCapacity(std::max(vertexCapacity, 0)) {}

TDelaunay::~TDelaunay() = default;

// ---------------------------------------------------------------- sorting

namespace {

// Compare-and-swap on the X of two vertex fields: swapped when the second is smaller.
void OrderVertexPair(const TDelaunay& m, TinTriangle& t, std::int32_t TinTriangle::*a, std::int32_t TinTriangle::*b) {
    if (m.Vertices[t.*b].X < m.Vertices[t.*a].X) std::swap(t.*a, t.*b);
}

void OrderTriangleVertices(TDelaunay& m, std::int32_t first, std::int32_t last) {
    for (std::int32_t i = first; i <= last; ++i) {
        TinTriangle& t = m.Triangles[i];
        OrderVertexPair(m, t, &TinTriangle::Vertex1, &TinTriangle::Vertex2);
        OrderVertexPair(m, t, &TinTriangle::Vertex1, &TinTriangle::Vertex3);
        OrderVertexPair(m, t, &TinTriangle::Vertex2, &TinTriangle::Vertex3);
    }
}

// Quicksort of triangles first .. last by key (the X of the first vertex), with the
// key of the middle triangle as pivot, so that equal keys end in the order the
// model files have always had; `key[i - base]` follows triangle i. The smaller part
// is sorted by recursion and the larger in the loop: the same result as sorting
// both parts, with a bounded depth.
void QuickSortTriangles(std::vector<TinTriangle>& t, std::vector<double>& key, std::int32_t base, std::int32_t first,
                        std::int32_t last) {
    auto k = [&](std::int32_t i) -> double& { return key[static_cast<size_t>(i - base)]; };
    while (first < last) {
        std::int32_t i = first, j = last;
        const double pivot = k(static_cast<std::int32_t>((std::int64_t{first} + last) / 2));
        do {
            while (k(i) < pivot) ++i;
            while (pivot < k(j)) --j;
            if (i <= j) {
                std::swap(t[i], t[j]);
                std::swap(k(i), k(j));
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - first < last - i) {
            QuickSortTriangles(t, key, base, first, j);
            first = i;
        } else {
            QuickSortTriangles(t, key, base, i, last);
            last = j;
        }
    }
}

void SortTrianglesByFirstX(TDelaunay& m, std::int32_t first, std::int32_t last) {
    std::vector<double> key;
    key.reserve(static_cast<size_t>(last - first + 1));
    for (std::int32_t i = first; i <= last; ++i) key.push_back(m.VertexOf(m.Triangles[i], 0).X);
    QuickSortTriangles(m.Triangles, key, first, first, last);
}

}  // namespace

void TDelaunay::SortTriangles(std::int32_t first, std::int32_t last) {
    first = std::max(first, 1);
    last = std::min(last, TriangleCapacity - 1);
    if (first > last) return;
    OrderTriangleVertices(*this, first, last);
    SortTrianglesByFirstX(*this, first, last);
    InvalidateIndex();
}

// ---------------------------------------------------------------- neighbours

namespace {

bool HasOpenEdge(const TinTriangle& t) { return t.Neighbour1 == -1 || t.Neighbour2 == -1 || t.Neighbour3 == -1; }

std::int32_t EdgeStart(const TinTriangle& t, int k) { return t.*kTriangleVertex[k]; }
std::int32_t EdgeEnd(const TinTriangle& t, int k) { return t.*kTriangleVertex[(k + 1) % 3]; }

bool SameEdge(const TinTriangle& a, int k, const TinTriangle& b, int e) {
    const std::int32_t u = EdgeStart(a, k), w = EdgeEnd(a, k);
    const std::int32_t p = EdgeStart(b, e), q = EdgeEnd(b, e);
    return (u == p && w == q) || (u == q && w == p);
}

// For every vertex the triangles of a range that use it, ascending (compressed rows).
struct VertexTriangles {
    std::vector<std::int32_t> start;  // triangles of vertex v: entries start[v] .. start[v + 1] - 1
    std::vector<std::int32_t> entries;

    VertexTriangles(const TDelaunay& m, std::int32_t first, std::int32_t last) {
        const size_t nv = m.Vertices.size();
        start.assign(nv + 2, 0);
        ForEachUse(m, first, last, [&](std::int32_t v, std::int32_t) { ++start[static_cast<size_t>(v) + 2]; });
        for (size_t v = 2; v < start.size(); ++v) start[v] += start[v - 1];
        entries.resize(static_cast<size_t>(start.back()));
        ForEachUse(m, first, last,
                   [&](std::int32_t v, std::int32_t t) { entries[start[static_cast<size_t>(v) + 1]++] = t; });
    }

    std::pair<const std::int32_t*, const std::int32_t*> Of(std::int32_t v) const {
        if (v < 0 || static_cast<size_t>(v) + 1 >= start.size()) return {nullptr, nullptr};
        return {entries.data() + start[v], entries.data() + start[static_cast<size_t>(v) + 1]};
    }

private:
    // Calls f(vertex, triangle) once for each distinct valid vertex of each triangle.
    template <class F>
    static void ForEachUse(const TDelaunay& m, std::int32_t first, std::int32_t last, F f) {
        const auto nv = static_cast<std::int32_t>(m.Vertices.size());
        for (std::int32_t t = first; t <= last; ++t) {
            const TinTriangle& tr = m.Triangles[t];
            const std::int32_t v[3] = {tr.Vertex1, tr.Vertex2, tr.Vertex3};
            for (int k = 0; k < 3; ++k) {
                const bool repeated = (k > 0 && v[k] == v[0]) || (k > 1 && v[k] == v[1]);
                if (!repeated && v[k] >= 0 && v[k] < nv) f(v[k], t);
            }
        }
    }
};

// The triangles after `a` that may share triangle a's open edges: those that use
// both end vertices of such an edge.
void NeighbourCandidates(const TinTriangle& ta, std::int32_t a, const VertexTriangles& vt,
                         std::vector<std::int32_t>& out) {
    out.clear();
    for (int k = 0; k < 3; ++k) {
        if (ta.*kTriangleNeighbour[k] != -1) continue;
        auto [u0, u1] = vt.Of(EdgeStart(ta, k));
        auto [w0, w1] = vt.Of(EdgeEnd(ta, k));
        u0 = std::upper_bound(u0, u1, a);
        w0 = std::upper_bound(w0, w1, a);
        std::set_intersection(u0, u1, w0, w1, std::back_inserter(out));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Matches the open edges of a with the edges of b, setting both sides.
void LinkEdges(TinTriangle& ta, std::int32_t a, TinTriangle& tb, std::int32_t b) {
    for (int k = 0; k < 3; ++k) {
        if (ta.*kTriangleNeighbour[k] != -1) continue;
        for (int e = 0; e < 3; ++e) {
            if (!SameEdge(ta, k, tb, e)) continue;
            ta.*kTriangleNeighbour[k] = b;
            tb.*kTriangleNeighbour[e] = a;
        }
    }
}

// Progress of the neighbour search: one step per hundredth of the range.
class SearchProgress {
public:
    SearchProgress(TDelaunay& m, std::int32_t last) : model_(m), step_(std::max(last / 100, 1)) {
        if (m.ProgressBar) m.ProgressBar->SetProgress(0, 100);
    }
    // False when the search is to stop.
    bool Count() {
        if (++counter_ < step_) return true;
        counter_ = 0;
        ++value_;
        if (model_.ProgressBar) model_.ProgressBar->ProcessEvents();
        if (model_.StopRequested) return false;
        if (model_.ProgressBar) model_.ProgressBar->SetProgress(std::min(value_, 100), 100);
        return true;
    }

private:
    TDelaunay& model_;
    std::int32_t step_;
    std::int32_t counter_ = 0;
    int value_ = 0;
};

}  // namespace

void TDelaunay::FindNeighbours(std::int32_t first, std::int32_t last) {
    first = std::max(first, 1);
    last = std::min(last, TriangleCapacity - 1);
    if (first > last) return;
    for (std::int32_t t = first; t <= last; ++t)
        Triangles[t].Neighbour1 = Triangles[t].Neighbour2 = Triangles[t].Neighbour3 = -1;

    const VertexTriangles vt(*this, first, last);
    SearchProgress progress(*this, last);
    std::vector<std::int32_t> candidates;
    for (std::int32_t a = first; a <= last; ++a) {
        if (!progress.Count()) break;
        TinTriangle& ta = Triangles[a];
        if (ta.Skip || !HasOpenEdge(ta)) continue;
        // A triangle sharing an edge lies within the X window of a: its first vertex
        // is not east of a's last one.
        const double windowEnd = VertexOf(ta, 2).X;
        NeighbourCandidates(ta, a, vt, candidates);
        for (std::int32_t b : candidates) {
            if (!HasOpenEdge(ta)) break;
            TinTriangle& tb = Triangles[b];
            if (tb.Skip || !HasOpenEdge(tb) || VertexOf(tb, 0).X > windowEnd) continue;
            LinkEdges(ta, a, tb, b);
        }
    }
}

// ---------------------------------------------------------------- line query

namespace {

// Extra room around the segment's extents: an end point within 0.001 m of a
// triangle vertex counts as a crossing.
constexpr double kQueryMargin = 0.01;

IndexBox TriangleBox(const TDelaunay& m, const TinTriangle& t) {
    const TinVertex &a = m.Vertices[t.Vertex1], &b = m.Vertices[t.Vertex2], &c = m.Vertices[t.Vertex3];
    return IndexBox(IndexPoint(std::min({a.X, b.X, c.X}), std::min({a.Y, b.Y, c.Y})),
                    IndexPoint(std::max({a.X, b.X, c.X}), std::max({a.Y, b.Y, c.Y})));
}

bool ValidTriangle(const TDelaunay& m, const TinTriangle& t) {
    const auto n = static_cast<std::int32_t>(m.Vertices.size());
    return t.Vertex1 > 0 && t.Vertex1 < n && t.Vertex2 > 0 && t.Vertex2 < n && t.Vertex3 > 0 && t.Vertex3 < n;
}

// The bits of x spread to the even positions.
std::uint64_t SpreadBits(std::uint32_t x) {
    std::uint64_t v = x;
    v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
    v = (v | (v << 8)) & 0x00FF00FF00FF00FFull;
    v = (v | (v << 4)) & 0x0F0F0F0F0F0F0F0Full;
    v = (v | (v << 2)) & 0x3333333333333333ull;
    v = (v | (v << 1)) & 0x5555555555555555ull;
    return v;
}

// Z-order keys of plan points on a 2^16 grid over the model's vertices.
class ZOrder {
public:
    explicit ZOrder(const TDelaunay& m) {
        for (std::int32_t i = 1; i < std::min<std::int32_t>(m.VertexEnd, static_cast<std::int32_t>(m.Vertices.size()));
             ++i) {
            const TinVertex& v = m.Vertices[i];
            minX_ = std::min(minX_, v.X), maxX_ = std::max(maxX_, v.X);
            minY_ = std::min(minY_, v.Y), maxY_ = std::max(maxY_, v.Y);
        }
    }
    std::uint32_t Key(double x, double y) const {
        return static_cast<std::uint32_t>(SpreadBits(Cell(x, minX_, maxX_)) | (SpreadBits(Cell(y, minY_, maxY_)) << 1));
    }

private:
    static std::uint32_t Cell(double v, double low, double high) {
        const double f = high > low ? (v - low) / (high - low) : 0;
        return static_cast<std::uint32_t>(std::clamp(f, 0.0, 1.0) * 65535.0);
    }
    double minX_ = INFINITY, maxX_ = -INFINITY, minY_ = INFINITY, maxY_ = -INFINITY;
};

// The Z-order key of a triangle's centre, ordered by key and then triangle number.
struct KeyedTriangle {
    std::uint32_t key;
    std::int32_t triangle;
    friend bool operator<(const KeyedTriangle& a, const KeyedTriangle& b) {
        return std::tie(a.key, a.triangle) < std::tie(b.key, b.triangle);
    }
};

// Sorts the keyed triangles as std::sort does: first spread over buckets of the key's top 11
// bits, in pieces side by side, then every bucket sorted on its own (buckets are
// taken up one after another by whichever processor is free).
void SortKeyed(UnsetVector<KeyedTriangle>& keyed) {
    constexpr int kTopShift = 21;
    constexpr size_t kBuckets = size_t{1} << (32 - kTopShift);
    constexpr size_t kPieces = 16;
    const size_t n = keyed.size();
    auto bucket = [](const KeyedTriangle& k) { return k.key >> kTopShift; };
    auto piece = [&](size_t p) {
        return keyed.begin() + static_cast<std::ptrdiff_t>(n / kPieces * p + std::min(p, n % kPieces));
    };
    // at[p][b]: how many pairs of bucket b piece p holds, then where it puts the next.
    std::vector<std::array<size_t, kBuckets>> at(kPieces);
    ParallelFor(kPieces, [&](size_t p) {
        for (auto it = piece(p); it != piece(p + 1); ++it) ++at[p][bucket(*it)];
    });
    std::vector<size_t> bucketStart(kBuckets + 1);
    size_t sum = 0;
    for (size_t b = 0; b < kBuckets; ++b) {
        bucketStart[b] = sum;
        for (size_t p = 0; p < kPieces; ++p) sum += std::exchange(at[p][b], sum);
    }
    bucketStart[kBuckets] = sum;
    UnsetVector<KeyedTriangle> spread(n, boost::container::default_init);
    ParallelFor(kPieces, [&](size_t p) {
        for (auto it = piece(p); it != piece(p + 1); ++it) spread[at[p][bucket(*it)]++] = *it;
    });
    ParallelFor(kBuckets, [&](size_t b) {
        std::sort(spread.begin() + static_cast<std::ptrdiff_t>(bucketStart[b]),
                  spread.begin() + static_cast<std::ptrdiff_t>(bucketStart[b + 1]));
    });
    keyed.swap(spread);
}

TriangleIndex BuildIndex(const TDelaunay& m) {
    const ZOrder zorder(m);
    const std::int32_t end = std::min(m.TriangleEnd, m.TriangleCapacity);
    const auto count = static_cast<size_t>(std::max(end - 1, 0));
    constexpr size_t kBlock = 65536;
    UnsetVector<KeyedTriangle> keyed(count, boost::container::default_init);
    UnsetVector<char> valid(count, boost::container::default_init);
    ParallelFor((count + kBlock - 1) / kBlock, [&](size_t block) {
        for (size_t i = block * kBlock; i < std::min(count, (block + 1) * kBlock); ++i) {
            const auto t = static_cast<std::int32_t>(i + 1);
            valid[i] = ValidTriangle(m, m.Triangles[t]);
            if (!valid[i]) continue;
            const IndexBox b = TriangleBox(m, m.Triangles[t]);
            keyed[i] = {zorder.Key((b.min_corner().get<0>() + b.max_corner().get<0>()) / 2,
                                   (b.min_corner().get<1>() + b.max_corner().get<1>()) / 2),
                        t};
        }
    });
    // Triangles without three vertices are left out (usually none: nothing moves).
    size_t kept = static_cast<size_t>(std::find(valid.begin(), valid.end(), 0) - valid.begin());
    for (size_t i = kept; i < count; ++i)
        if (valid[i]) keyed[kept++] = keyed[i];
    keyed.resize(kept);
    SortKeyed(keyed);
    TriangleIndex index;
    index.order.resize(keyed.size(), boost::container::default_init);
    std::vector<IndexEntry> runs((keyed.size() + TriangleIndex::kRunLength - 1) / TriangleIndex::kRunLength);
    constexpr size_t kRunsAPiece = 4096;
    ParallelFor((runs.size() + kRunsAPiece - 1) / kRunsAPiece, [&](size_t piece) {
        for (size_t r = piece * kRunsAPiece; r < std::min(runs.size(), (piece + 1) * kRunsAPiece); ++r) {
            const size_t first = r * TriangleIndex::kRunLength;
            const size_t last = std::min(first + TriangleIndex::kRunLength, keyed.size());
            IndexBox box = TriangleBox(m, m.Triangles[keyed[first].triangle]);
            for (size_t i = first; i < last; ++i) {
                index.order[i] = keyed[i].triangle;
                if (i > first) bg::expand(box, TriangleBox(m, m.Triangles[keyed[i].triangle]));
            }
            runs[r] = IndexEntry(box, static_cast<std::int32_t>(r));
        }
    });
    UnsetVector<KeyedTriangle>().swap(keyed);  // not needed by the trees
    constexpr size_t kMostTrees = 16, kFewestRunsATree = 4096;
    const size_t trees = std::clamp<size_t>(runs.size() / kFewestRunsATree, 1, kMostTrees);
    index.runs.resize(trees);
    ParallelFor(trees, [&](size_t t) {
        const auto stretch = [&](size_t k) {
            return runs.begin() + static_cast<std::ptrdiff_t>(runs.size() * k / trees);
        };
        index.runs[t] = decltype(index.runs)::value_type(stretch(t), stretch(t + 1));
    });
    return index;
}

// The triangles whose plan extents meet the box, in ascending order.
void TrianglesNear(const TDelaunay& m, const IndexBox& box, std::vector<std::int32_t>& near) {
    const TriangleIndex& index = m.Index();
    near.clear();
    for (const auto& tree : index.runs) {
        for (auto it = tree.qbegin(bgi::intersects(box)); it != tree.qend(); ++it) {
            const size_t first = static_cast<size_t>(it->second) * TriangleIndex::kRunLength;
            const size_t last = std::min(first + TriangleIndex::kRunLength, index.order.size());
            for (size_t i = first; i < last; ++i)
                if (bg::intersects(TriangleBox(m, m.Triangles[index.order[i]]), box)) near.push_back(index.order[i]);
        }
    }
    std::sort(near.begin(), near.end());
}

}  // namespace

const TriangleIndex& TDelaunay::Index() const {
    std::lock_guard<std::mutex> lock(indexMutex_);
    if (!index_) index_ = std::make_unique<TriangleIndex>(BuildIndex(*this));
    return *index_;
}

void TDelaunay::InvalidateIndex() {
    std::lock_guard<std::mutex> lock(indexMutex_);
    index_.reset();
}

void CrossingsOnLine(const PlanPoint& A, const PlanPoint& B, std::vector<EdgeCrossing>& crossings,
                     const TDelaunay& model) {
    crossings.clear();
    // A segment without finite ends crosses nothing.
    const bool finite = std::isfinite(A.E) && std::isfinite(A.N) && std::isfinite(B.E) && std::isfinite(B.N);
    if (model.TriangleEnd < 2 || !finite) return;
    const IndexBox query(IndexPoint(static_cast<double>(std::min(A.E, B.E)) - kQueryMargin,
                                    static_cast<double>(std::min(A.N, B.N)) - kQueryMargin),
                         IndexPoint(static_cast<double>(std::max(A.E, B.E)) + kQueryMargin,
                                    static_cast<double>(std::max(A.N, B.N)) + kQueryMargin));
    std::vector<std::int32_t> near;
    TrianglesNear(model, query, near);
    for (std::int32_t t : near) {
        const TinTriangle& tr = model.Triangles[t];
        for (int k = 0; k < 3; ++k) {
            const TinVertex &p = model.VertexOf(tr, k), &q = model.VertexOf(tr, (k + 1) % 3);
            if (const auto x = SegmentCrossing(A, B, {p.Y, p.X}, {q.Y, q.X})) crossings.push_back({t, *x});
        }
    }
}

void TrianglesOnLine(const PlanPoint& A, const PlanPoint& B, TriangleList& list, const TDelaunay& model) {
    std::vector<EdgeCrossing> crossings;
    CrossingsOnLine(A, B, crossings, model);
    list.clear();
    for (const EdgeCrossing& c : crossings) list.push_back(c.triangle);
}

}  // namespace vialtrix
