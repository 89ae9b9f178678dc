#include "tools/synthetic/SyntheticTerrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "core/geometry/terrain/TerrainModel.h"

namespace vialtrix::synthetic {

namespace {

// One long sine wave of the landscape: amplitude (m), wavelength (m), direction of
// travel (degrees from east) and phase (radians). The steepest slope of a wave is
// 2π·amplitude / wavelength; together they stay mostly under 15 %.
struct Wave {
    double amplitude, wavelength, direction, phase;
};

constexpr double kBaseElevation = 600;
constexpr Wave kWaves[] = {
    {22.0, 3000.0, 20.0, 0.3},   // long ridges and valleys: 4.6 %
    {11.0, 1400.0, 110.0, 1.7},  // hills across them: 4.9 %
    {5.0, 750.0, 65.0, 4.1},     // smaller hills: 4.2 %
    {1.8, 420.0, 160.0, 2.6},    // undulation: 2.7 %
};

}  // namespace

double GroundElevation(double este, double norte) {
    double z = kBaseElevation;
    for (const Wave& w : kWaves) {
        const double a = w.direction * std::numbers::pi / 180;
        const double along = este * std::cos(a) + norte * std::sin(a);
        z += w.amplitude * std::sin(2 * std::numbers::pi * along / w.wavelength + w.phase);
    }
    return z;
}

namespace {

struct Point2 {
    double x, y;
};

// Grid nodes (column i, rows lo .. hi) of one column, numbered from `base`. The
// same record holds the cells of a column (cell j has corners in rows j and j + 1
// of columns i and i + 1), `base` then numbering its first triangle.
struct Run {
    std::int32_t column, lo, hi, base;
};

// The runs of each column, ascending; column c's runs are runs[start[c] .. start[c + 1]).
struct ColumnRuns {
    std::vector<Run> runs;
    std::vector<size_t> start;

    // The run of column c holding row j, or nullptr.
    const Run* Find(std::int32_t c, std::int32_t j) const {
        if (c < 0 || static_cast<size_t>(c) + 1 >= start.size()) return nullptr;
        const auto first = runs.begin() + static_cast<std::ptrdiff_t>(start[static_cast<size_t>(c)]);
        const auto last = runs.begin() + static_cast<std::ptrdiff_t>(start[static_cast<size_t>(c) + 1]);
        const auto it = std::upper_bound(first, last, j, [](std::int32_t row, const Run& r) { return row < r.lo; });
        if (it == first || std::prev(it)->hi < j) return nullptr;
        return &*std::prev(it);
    }
    std::int32_t Total() const {
        std::int32_t n = 0;
        for (const Run& r : runs) n += r.hi - r.lo + 1;
        return n;
    }
};

// The grid: node (i, j) at (x0 + i·h, y0 + j·h).
struct Grid {
    double x0, y0, h;
    std::int32_t columns, rows;
};

// The values y with lo <= alpha + beta·y <= hi; false when none.
bool LinearRange(double alpha, double beta, double lo, double hi, double& ylo, double& yhi) {
    if (beta == 0) {
        if (alpha < lo || alpha > hi) return false;
        ylo = -INFINITY, yhi = INFINITY;
        return true;
    }
    const double a = (lo - alpha) / beta, b = (hi - alpha) / beta;
    ylo = std::min(a, b), yhi = std::max(a, b);
    return true;
}

void Widen(bool found, double lo, double hi, double& ylo, double& yhi) {
    if (!found || lo > hi) return;
    ylo = std::min(ylo, lo), yhi = std::max(yhi, hi);
}

// The rows of the vertical line x where it meets the disk of radius r about p.
void DiskRange(const Point2& p, double r, double x, double& ylo, double& yhi) {
    const double d = r * r - (x - p.x) * (x - p.x);
    if (d >= 0) Widen(true, p.y - std::sqrt(d), p.y + std::sqrt(d), ylo, yhi);
}

// The part of the vertical line x within r of segment a-b: the segment's capsule
// is convex, so it is one interval, the hull of the parts in the end disks and in
// the band along the segment. False when the line misses the capsule.
bool CapsuleRange(const Point2& a, const Point2& b, double r, double x, double& ylo, double& yhi) {
    ylo = INFINITY, yhi = -INFINITY;
    DiskRange(a, r, x, ylo, yhi);
    DiskRange(b, r, x, ylo, yhi);
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len > 0) {
        const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
        // Along the segment: t = (x - ax)·ux + (y - ay)·uy in [0, len]; across it:
        // s = (x - ax)·uy - (y - ay)·ux in [-r, r].
        double t0, t1, s0, s1;
        const bool t = LinearRange((x - a.x) * ux - a.y * uy, uy, 0, len, t0, t1);
        const bool s = LinearRange((x - a.x) * uy + a.y * ux, -ux, -r, r, s0, s1);
        if (t && s) Widen(true, std::max(t0, s0), std::min(t1, s1), ylo, yhi);
    }
    return ylo <= yhi;
}

// The grid nodes within r of the polyline, as runs of rows per column, numbered
// column by column from 1.
ColumnRuns CorridorNodes(const Grid& g, const std::vector<Point2>& line, double r) {
    std::vector<Run> pieces;
    for (size_t k = 0; k < std::max<size_t>(line.size() - 1, 1); ++k) {
        const Point2& a = line[k];
        const Point2& b = line[std::min(k + 1, line.size() - 1)];
        const auto c0 = static_cast<std::int32_t>(std::ceil((std::min(a.x, b.x) - r - g.x0) / g.h));
        const auto c1 = static_cast<std::int32_t>(std::floor((std::max(a.x, b.x) + r - g.x0) / g.h));
        for (std::int32_t c = std::max(c0, 0); c <= std::min(c1, g.columns - 1); ++c) {
            double ylo, yhi;
            if (!CapsuleRange(a, b, r, g.x0 + c * g.h, ylo, yhi)) continue;
            const auto j0 = static_cast<std::int32_t>(std::max(std::ceil((ylo - g.y0) / g.h), 0.0));
            const auto j1 = static_cast<std::int32_t>(std::min(std::floor((yhi - g.y0) / g.h), g.rows - 1.0));
            if (j0 <= j1) pieces.push_back({c, j0, j1, 0});
        }
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Run& p, const Run& q) { return p.column != q.column ? p.column < q.column : p.lo < q.lo; });
    ColumnRuns nodes;
    nodes.start.assign(static_cast<size_t>(g.columns) + 1, 0);
    for (const Run& p : pieces) {
        Run* last = nodes.runs.empty() ? nullptr : &nodes.runs.back();
        if (last && last->column == p.column && p.lo <= last->hi + 1)
            last->hi = std::max(last->hi, p.hi);
        else
            nodes.runs.push_back(p);
    }
    std::int32_t number = 1;
    for (Run& run : nodes.runs) {
        run.base = number;
        number += run.hi - run.lo + 1;
        ++nodes.start[static_cast<size_t>(run.column) + 1];
    }
    for (size_t c = 1; c < nodes.start.size(); ++c) nodes.start[c] += nodes.start[c - 1];
    return nodes;
}

// The cells whose four corners are nodes: per column the rows common to the node
// runs of the column and the next one, less the top row of each; their triangles
// numbered two a cell, column by column from 1.
ColumnRuns CorridorCells(const ColumnRuns& nodes, std::int32_t columns) {
    ColumnRuns cells;
    cells.start.assign(static_cast<size_t>(columns) + 1, 0);
    std::int32_t number = 1;
    for (std::int32_t c = 0; c + 1 < columns; ++c) {
        size_t p = nodes.start[static_cast<size_t>(c)], q = nodes.start[static_cast<size_t>(c) + 1];
        const size_t pEnd = q, qEnd = nodes.start[static_cast<size_t>(c) + 2];
        while (p < pEnd && q < qEnd) {
            const Run &u = nodes.runs[p], &w = nodes.runs[q];
            const std::int32_t lo = std::max(u.lo, w.lo), hi = std::min(u.hi, w.hi) - 1;
            if (lo <= hi) {
                cells.runs.push_back({c, lo, hi, number});
                number += 2 * (hi - lo + 1);
                ++cells.start[static_cast<size_t>(c) + 1];
            }
            (u.hi < w.hi) ? ++p : ++q;
        }
    }
    for (size_t c = 1; c < cells.start.size(); ++c) cells.start[c] += cells.start[c - 1];
    return cells;
}

// Plan points of the polyline; throws on a bad corridor.
std::vector<Point2> PolylineOf(const CorridorSpec& spec, const std::vector<PlanPoint>& pihs) {
    if (pihs.empty()) throw std::invalid_argument("corredor sem pontos");
    if (!(spec.halfWidth > 0) || !std::isfinite(spec.halfWidth) || spec.triangleTarget < 2)
        throw std::invalid_argument("largura ou número de triângulos do corredor inválido");
    std::vector<Point2> line;
    line.reserve(pihs.size());
    for (const PlanPoint& p : pihs) {
        if (!std::isfinite(p.E) || !std::isfinite(p.N)) throw std::invalid_argument("ponto do corredor não finito");
        line.push_back({static_cast<double>(p.E), static_cast<double>(p.N)});
    }
    return line;
}

// The grid of spacing h over the polyline's extent widened by r and a step.
Grid GridOver(const std::vector<Point2>& line, double r, double h) {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Point2& p : line)
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    const double margin = r + h;
    Grid g{std::floor(x0 - margin), std::floor(y0 - margin), h, 0, 0};
    const double columns = std::ceil((x1 + margin - g.x0) / h) + 1, rows = std::ceil((y1 + margin - g.y0) / h) + 1;
    if (columns > 5e7 || rows > 2e9) throw std::invalid_argument("corredor grande demais para o número de triângulos");
    g.columns = static_cast<std::int32_t>(columns), g.rows = static_cast<std::int32_t>(rows);
    return g;
}

// Triangles of the cells on a grid of spacing h (nodes within halfWidth + h).
std::int64_t CountTriangles(const std::vector<Point2>& line, double halfWidth, double h) {
    const Grid g = GridOver(line, halfWidth + h, h);
    return 2LL * CorridorCells(CorridorNodes(g, line, halfWidth + h), g.columns).Total();
}

// A spacing giving about `target` triangles: first from the corridor's area (its
// length times its width plus the end disks), then corrected by the count it gives.
double SpacingFor(const std::vector<Point2>& line, double halfWidth, std::int32_t target) {
    double length = 0;
    for (size_t k = 1; k < line.size(); ++k) length += std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
    const double area = 2 * halfWidth * length + std::numbers::pi * halfWidth * halfWidth;
    double h = std::sqrt(2 * area / target);
    for (int pass = 0; pass < 2; ++pass) {
        const auto count = static_cast<double>(CountTriangles(line, halfWidth, h));
        if (count > 0) h *= std::sqrt(count / target);
    }
    return h;
}

// Cell (c, j)'s corners a (c, j), b (c + 1, j), c (c + 1, j + 1), d (c, j + 1) make
// the triangles a-b-c and a-d-c, each with its vertices in ascending X. Across
// a-b lies the cell below, across b-c the next column's, across a-d the previous
// column's, across d-c the cell above; c-a is their common edge.
void AddCellTriangles(TDelaunay& m, const ColumnRuns& nodes, const ColumnRuns& cells, const Run& run, std::int32_t j) {
    const std::int32_t c = run.column, first = run.base + 2 * (j - run.lo);
    const auto vertex = [&](std::int32_t col, std::int32_t row) {
        const Run* r = nodes.Find(col, row);
        return r->base + (row - r->lo);
    };
    const auto triangle = [&](std::int32_t col, std::int32_t row, int which) {
        const Run* r = cells.Find(col, row);
        return r ? r->base + 2 * (row - r->lo) + which : -1;
    };
    const std::int32_t a = vertex(c, j), b = vertex(c + 1, j), cc = vertex(c + 1, j + 1), d = vertex(c, j + 1);
    m.Triangles[first] = {a, b, cc, triangle(c, j - 1, 1), triangle(c + 1, j, 1), first + 1, false};
    m.Triangles[first + 1] = {a, d, cc, triangle(c - 1, j, 0), triangle(c, j + 1, 0), first, false};
}

}  // namespace

std::int32_t WriteCorridorTerrain(const CorridorSpec& spec, const std::vector<PlanPoint>& pihs,
                                  const std::string& path) {
    const std::vector<Point2> line = PolylineOf(spec, pihs);
    const auto halfWidth = static_cast<double>(spec.halfWidth);
    const double h = SpacingFor(line, halfWidth, spec.triangleTarget);
    const Grid g = GridOver(line, halfWidth + h, h);
    const ColumnRuns nodes = CorridorNodes(g, line, halfWidth + h);
    const ColumnRuns cells = CorridorCells(nodes, g.columns);
    const std::int64_t nt = 2LL * cells.Total();
    if (nt > 1'900'000'000) throw std::invalid_argument("corredor com triângulos demais");
    const std::int32_t nv = nodes.Total();

    TDelaunay model(nv + 1, static_cast<std::int32_t>(nt) + 1);
    for (const Run& run : nodes.runs)
        for (std::int32_t j = run.lo; j <= run.hi; ++j) {
            const double x = g.x0 + run.column * h, y = g.y0 + j * h;
            model.Vertices[static_cast<size_t>(run.base + (j - run.lo))] = {x, y, GroundElevation(x, y)};
        }
    model.VertexEnd = nv + 1;
    for (const Run& run : cells.runs)
        for (std::int32_t j = run.lo; j <= run.hi; ++j) AddCellTriangles(model, nodes, cells, run, j);
    model.TriangleEnd = static_cast<std::int32_t>(nt) + 1;
    WriteTerrainModel(path, model);
    return static_cast<std::int32_t>(nt);
}

}  // namespace vialtrix::synthetic
