#include "core/geometry/horizontal/PihCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/common/StringGrid.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {
namespace {

// PIHs at (N, E) = (-1000, 0), (0, 0), (1000, 1000) and (2000, 0): the curve of row 2
// turns 45 degrees right, the next one 135 degrees left.
StringGrid Pihs(const std::string& type) {
    StringGrid g(5, pih::kColumns);
    const char* points[][2] = {{"-1000", "0"}, {"0", "0"}, {"1000", "1000"}, {"2000", "0"}};
    for (int r = 1; r <= 4; ++r) {
        g.SetCell(pih::kNorte, r, points[r - 1][0]);
        g.SetCell(pih::kEste, r, points[r - 1][1]);
    }
    g.SetCell(pih::kCurveType, 2, type);
    return g;
}

const PihNeighbourhood kPlace{{-1000, 0}, {0, 0}, {1000, 1000}};

// Each type reads its parameters from its own columns, in the order of the columns
// (a drawing that stops at the first cell that is not a number names that one);
// a parameter that cannot be read leaves the curve unsolved.
TEST(PihCurve, EachTypeReadsItsOwnColumnsInOrder) {
    const struct {
        const char* type;
        std::vector<int> columns;
    } cases[] = {
        {"Curva Circular", {11}},
        {"Curva de Transição", {11, 12, 13}},
        {"Curva de Transição Inversa", {11, 12, 13}},
        {"Curva Circular-Espiral", {11, 13}},
        {"Curva Composta (3 Centros)", {11, 12, 13, 14, 15, 16}},
        {"Curva Composta (acesso-tipo)", {13, 11, 12}},  // the offset p first
        {"Curva Reversa", {11}},
        {"Curva Espiral-Espiral", {11, 12}},
        {"Espiral de Entrada", {11}},
        {"Espiral de Saida", {11}},
        {"Clotóide Oval", {11, 12, 13, 14, 15, 16}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const StringGrid g = Pihs(c.type);
        std::vector<int> read;
        const auto all = SolvePihCurve(g, 2, 45, kPlace, [&](int col) -> std::optional<long double> {
            read.push_back(col);
            return 100;
        });
        EXPECT_EQ(read, c.columns) << c.type;
        EXPECT_TRUE(all.has_value()) << c.type;
        if (c.columns.empty()) continue;
        const auto none = SolvePihCurve(g, 2, 45, kPlace, [](int) { return std::optional<long double>(); });
        EXPECT_FALSE(none.has_value()) << c.type;
    }
}

// R = 200 at a 45-degree right turn: T = 200 tan 22.5 = 82.8427; D = 200 pi / 4 =
// 157.0796. The PC lies T back along the incoming tangent (due north): N = -T, E = 0;
// the PT T along the outgoing one (azimuth 45): N = E = T / sqrt 2 = 58.5786.
TEST(PihCurve, ACircularCurveIsPlacedAtItsPih) {
    const StringGrid g = Pihs("Curva Circular");
    const auto curve = SolvePihCurve(g, 2, 45, kPlace, [](int) { return std::optional<long double>(200); });
    ASSERT_TRUE(curve && std::holds_alternative<CircularSolution>(*curve));
    const CircularSolution& s = std::get<CircularSolution>(*curve);
    ASSERT_EQ(s.status, CurveStatus::Ok);
    const long double t = 200 * std::tan(std::numbers::pi_v<long double> / 8);
    EXPECT_NEAR(s.elements.Tangent, 82.8427L, 1e-4);
    EXPECT_NEAR(s.elements.ArcLength, 157.0796L, 1e-4);
    EXPECT_NEAR(s.elements.PcN, -t, 1e-9);
    EXPECT_NEAR(s.elements.PcE, 0, 1e-9);
    EXPECT_NEAR(s.elements.PtN, 58.5786L, 1e-4);
    EXPECT_NEAR(s.elements.PtE, 58.5786L, 1e-4);
}

// The arc and exit spiral is told apart from the spiral-arc-spiral it is solved as;
// a reverse curve needs the PIH of its second arc after it.
TEST(PihCurve, SolutionsOfTheTypesThatShareASolver) {
    const auto radiusAndLength = [](int col) { return std::optional<long double>(col == pih::kParam1 ? 300 : 40); };
    const StringGrid circularSpiral = Pihs("Curva Circular-Espiral");
    EXPECT_TRUE(
        std::holds_alternative<CircularSpiralSolution>(*SolvePihCurve(circularSpiral, 2, 45, kPlace, radiusAndLength)));
    const StringGrid transition = Pihs("Curva de Transição");
    EXPECT_TRUE(std::holds_alternative<TransitionSolution>(*SolvePihCurve(transition, 2, 45, kPlace, radiusAndLength)));
    StringGrid reverse = Pihs("Curva Reversa");
    reverse.SetCell(pih::kNorte, 4, "");
    const auto alone = SolvePihCurve(reverse, 2, 45, kPlace, radiusAndLength);
    ASSERT_TRUE(alone.has_value());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*alone));
}

}  // namespace
}  // namespace vialtrix
