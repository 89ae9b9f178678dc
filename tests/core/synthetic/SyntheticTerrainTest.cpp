// The corridor terrain model made for the example project and the benchmarks:
// read back as the program reads it, heights from the landscape, neighbours as the
// program's own search finds them, the corridor covered and nothing far outside.
#include "tools/synthetic/SyntheticTerrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "core/common/TestUi.h"
#include "core/geometry/terrain/TerrainModel.h"

namespace vialtrix::synthetic {
namespace {

namespace fs = std::filesystem;

// Whether the plan point lies in (or on) a triangle of the model.
bool Covered(const TDelaunay& m, double x, double y) {
    for (std::int32_t t = 1; t < m.TriangleEnd; ++t) {
        double side[3];
        for (int k = 0; k < 3; ++k) {
            const TinVertex &p = m.VertexOf(m.Triangles[t], k), &q = m.VertexOf(m.Triangles[t], (k + 1) % 3);
            side[k] = (q.X - p.X) * (y - p.Y) - (q.Y - p.Y) * (x - p.X);
        }
        const bool allLeft = side[0] >= -1e-9 && side[1] >= -1e-9 && side[2] >= -1e-9;
        const bool allRight = side[0] <= 1e-9 && side[1] <= 1e-9 && side[2] <= 1e-9;
        if (allLeft || allRight) return true;
    }
    return false;
}

class SyntheticCorridor : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vialtrix-synthetic-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(SyntheticCorridor, LShapedCorridorReadsBackAsAGroundedLinkedModelCoveringTheRoad) {
    // 400 m east, then 300 m north, 20 m each side.
    const std::vector<PlanPoint> pihs = {{7400000, 350000}, {7400000, 350400}, {7400300, 350400}};
    const CorridorSpec spec{20, 6000};
    const std::string path = (dir_ / "corredor.mdt").string();
    const std::int32_t written = WriteCorridorTerrain(spec, pihs, path);

    TestUi ui;
    const auto m = ReadTerrainModel(path, ui);
    ASSERT_EQ(m->TriangleCount(), written);
    EXPECT_NEAR(written, spec.triangleTarget, spec.triangleTarget / 10);

    for (std::int32_t v = 1; v < m->VertexEnd; ++v) {
        const TinVertex& p = m->Vertices[v];
        ASSERT_NEAR(p.Z, GroundElevation(p.X, p.Y), 1e-8) << "vertex " << v;
    }

    // The order every model file keeps: vertices of a triangle and the triangles
    // by ascending X of their first vertex.
    for (std::int32_t t = 1; t < m->TriangleEnd; ++t) {
        const TinTriangle& tr = m->Triangles[t];
        ASSERT_LE(m->VertexOf(tr, 0).X, m->VertexOf(tr, 1).X);
        ASSERT_LE(m->VertexOf(tr, 1).X, m->VertexOf(tr, 2).X);
        if (t > 1) {
            ASSERT_LE(m->VertexOf(m->Triangles[t - 1], 0).X, m->VertexOf(tr, 0).X);
        }
    }

    // Neighbours: symmetric, most triangles inside the corridor fully linked, and
    // the same the program's own search finds.
    std::vector<TinTriangle> writtenTriangles(m->Triangles.begin(), m->Triangles.begin() + m->TriangleEnd);
    std::int32_t linkedOnAllSides = 0;
    for (std::int32_t t = 1; t < m->TriangleEnd; ++t) {
        int links = 0;
        for (auto field : kTriangleNeighbour) {
            const std::int32_t n = m->Triangles[t].*field;
            if (n == -1) continue;
            ++links;
            const TinTriangle& other = m->Triangles[n];
            ASSERT_TRUE(other.Neighbour1 == t || other.Neighbour2 == t || other.Neighbour3 == t) << t << " " << n;
        }
        linkedOnAllSides += links == 3;
    }
    EXPECT_GT(linkedOnAllSides, written / 2);
    m->FindNeighbours(1, m->TriangleEnd - 1);
    for (std::int32_t t = 1; t < m->TriangleEnd; ++t)
        for (auto field : kTriangleNeighbour)
            ASSERT_EQ(m->Triangles[t].*field, writtenTriangles[t].*field) << "triangle " << t;

    // On the axis and 19 m off it the ground is there; 50 m off it is not.
    struct Probe {
        double x, y;
        bool covered;
    };
    const Probe probes[] = {
        {350000, 7400000, true},  {350200, 7400000, true},  {350200, 7400019, true},  {350200, 7399981, true},
        {350400, 7400150, true},  {350381, 7400150, true},  {350419, 7400150, true},  {350400, 7400300, true},
        {350200, 7400050, false}, {350450, 7400150, false}, {350100, 7400200, false},
    };
    for (const Probe& p : probes) EXPECT_EQ(Covered(*m, p.x, p.y), p.covered) << p.x << " " << p.y;
}

TEST_F(SyntheticCorridor, BadCorridorIsRefusedWithoutAFile) {
    const std::string path = (dir_ / "nada.mdt").string();
    EXPECT_THROW(WriteCorridorTerrain({20, 1000}, {}, path), std::invalid_argument);
    EXPECT_THROW(WriteCorridorTerrain({0, 1000}, {{0, 0}, {0, 100}}, path), std::invalid_argument);
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace vialtrix::synthetic
