// Turning and widening the platform of a template for a station in a curve.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/sections/PlatformAdaptation.h"
#include "core/sections/TemplateFileCache.h"
#include "support/SectionFixtures.h"

namespace vialtrix {
namespace {

// A 7 m platform with a 2 % crown (edges 0.07 below the axis), slopes hanging on
// the edges, a fixed-area layer 0.05 below the platform line, model 1, letter `letter`.
std::vector<TSegs> CrownedTemplate(const std::string& letter) {
    std::vector<TSegs> el = test::SymmetricTemplate(3.5, 1, 1.5);
    el[0].GeralDigito1 = 1;
    el[0].Texto6 = letter;
    el[0].Y[0] = el[0].Y[2] = -0.07L;
    el[0].Codigos[1] = 0;
    for (int s : {1, 3}) el[static_cast<size_t>(s)].Y[1] -= 0.07L;
    for (int s : {2, 4}) el[static_cast<size_t>(s)].Y[0] -= 0.07L;
    TSegs& layer = el[7];
    layer.Nome = "BASE";
    layer.AreaFixa = true;
    layer.NumPontos = 4;
    layer.HoldPoints(4);
    const long double xs[] = {-3.5, -1.75, 1.75, 3.5};
    for (int i = 0; i < 4; ++i) {
        layer.X[static_cast<size_t>(i)] = xs[i];
        layer.Y[static_cast<size_t>(i)] = -0.02L * std::fabs(xs[i]) - 0.05L;
    }
    return el;
}

double Y(const TSegs& e, int i) { return static_cast<double>(e.Y[static_cast<size_t>(i)]); }
double X(const TSegs& e, int i) { return static_cast<double>(e.X[static_cast<size_t>(i)]); }

struct TurnCase {
    const char* letter;
    long double direction;
    double left, axis, right;  // heights after the turn
};
class PlatformTurn : public ::testing::TestWithParam<TurnCase> {};

// Crossfalls +6 left, -6 right over 3.5 m: a side's edge lies 0.21 from the axis.
// c: axis kept at 0, edges +0.21 / -0.21.
// i to the right (inner = right edge, kept at -0.07): axis -0.07 + 0.21 = 0.14, left 0.35.
// x to the right (outer = left edge, kept at -0.07): axis -0.28, right -0.49.
// e as x; d as i; i and x to the left swap.
INSTANTIATE_TEST_SUITE_P(Pivots, PlatformTurn,
                         ::testing::Values(TurnCase{"c", 1, 0.21, 0, -0.21}, TurnCase{"i", 1, 0.35, 0.14, -0.07},
                                           TurnCase{"x", 1, -0.07, -0.28, -0.49}, TurnCase{"d", -1, 0.35, 0.14, -0.07},
                                           TurnCase{"e", 1, -0.07, -0.28, -0.49},
                                           TurnCase{"i", -1, -0.07, -0.28, -0.49},
                                           TurnCase{"x", -1, 0.35, 0.14, -0.07}));

TEST_P(PlatformTurn, EdgesSlopesAndLayersFollowThePivot) {
    const TurnCase c = GetParam();
    std::vector<TSegs> el = CrownedTemplate(c.letter);
    ElevatePlatform(el, {6, -6}, c.direction);
    EXPECT_NEAR(Y(el[0], 0), c.left, 1e-12);
    EXPECT_NEAR(Y(el[0], 1), c.axis, 1e-12);
    EXPECT_NEAR(Y(el[0], 2), c.right, 1e-12);
    // The slopes stay on their edges: each moved by its edge's change.
    EXPECT_NEAR(Y(el[1], 1), c.left, 1e-12);
    EXPECT_NEAR(Y(el[3], 1), c.left, 1e-12);
    EXPECT_NEAR(Y(el[2], 0), c.right, 1e-12);
    EXPECT_NEAR(Y(el[4], 0), c.right, 1e-12);
    EXPECT_NEAR(Y(el[1], 0), -60 + (c.left + 0.07), 1e-12);  // the outer point by the same change
    // The layer stays 0.05 below the turned line (axis + 6 % to the left, - 6 % to the right).
    for (int i = 0; i < 4; ++i) {
        const double x = X(el[7], i);
        const double line = c.axis + (x < 0 ? 0.06 * -x : -0.06 * x);
        EXPECT_NEAR(Y(el[7], i), line - 0.05, 1e-12) << c.letter << " " << x;
    }
}

TEST(PlatformTurn, UnknownLetterOrNoDirectionTurnsNothing) {
    for (auto [letter, direction] : {std::pair{"z", 1.0L}, {"i", 0.0L}, {"x", 0.0L}}) {
        std::vector<TSegs> el = CrownedTemplate(letter);
        ElevatePlatform(el, {6, -6}, direction);
        EXPECT_NEAR(Y(el[0], 0), -0.07, 1e-15) << letter;
        EXPECT_NEAR(Y(el[0], 2), -0.07, 1e-15) << letter;
    }
}

TEST(PlatformWidening, EachEdgeMovesOutAlongItsCrossfall) {
    std::vector<TSegs> el = CrownedTemplate("c");
    // Left width equal to the template's: nothing moves on the left. Right 0.6 wider:
    // the edge 0.6 out and 0.6 × 2 % = 0.012 down, its slopes and the layer's right
    // points with it.
    ASSERT_TRUE(ApplyWidening(el, {3.5, 4.1}));
    EXPECT_NEAR(X(el[0], 0), -3.5, 1e-15);
    EXPECT_NEAR(Y(el[0], 0), -0.07, 1e-15);
    EXPECT_NEAR(X(el[0], 2), 4.1, 1e-15);
    EXPECT_NEAR(Y(el[0], 2), -0.082, 1e-15);
    EXPECT_NEAR(X(el[2], 0), 4.1, 1e-15);
    EXPECT_NEAR(Y(el[2], 0), -0.082, 1e-15);
    EXPECT_NEAR(X(el[4], 1), 3.5 + 60 + 0.6, 1e-12);
    EXPECT_NEAR(X(el[7], 3), 4.1, 1e-15);
    EXPECT_NEAR(X(el[7], 0), -3.5, 1e-15);
}

TEST(PlatformWidening, PlatformWithoutEdgeIsRefused) {
    std::vector<TSegs> el = CrownedTemplate("c");
    el[0].X[0] = 0;  // the left edge on the axis
    const std::vector<TSegs> before = el;
    EXPECT_FALSE(ApplyWidening(el, {4, 4}));
    EXPECT_EQ(el[0].X, before[0].X);
    EXPECT_EQ(el[2].X, before[2].X);
}

// The shipped dual carriageway: model 2, mode 1; main platform -5.5 .. 5.5, the
// second carriageway to the right (3 at 7.0, -5 at 8.5, 9 at 14, 5 at 19.5), the
// right slopes hanging on point 5.
class DualCarriageway : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = (std::filesystem::path(VIALTRIX_SOURCE_DIR) / "data/Tipolar/Pista Dupla.tpo").string();
        ASSERT_TRUE(ReadTpoFile(state, cache, path));
        ASSERT_EQ(state.ElementosSecaoTipo[0].GeralDigito1, 2);
        ASSERT_EQ(state.ElementosSecaoTipo[0].GeralDigito2, 1);
    }
    static const TSegs& Slot(const std::vector<TSegs>& el, const std::string& name) {
        for (const TSegs& e : el)
            if (e.Nome == name) return e;
        throw std::runtime_error(name);
    }
    TemplateState state;
    TemplateFileCache cache;
};

TEST_F(DualCarriageway, WideningOfZeroLeavesEveryPointInPlace) {
    std::vector<TSegs> el = state.ElementosSecaoTipo;
    const SideWidths half = TemplateHalfWidths(el);
    EXPECT_EQ(half.left, 5.5L);
    EXPECT_EQ(half.right, 19.5L);
    ASSERT_TRUE(ApplyWidening(el, half));
    for (size_t s = 0; s < el.size(); ++s) {
        EXPECT_EQ(el[s].X, state.ElementosSecaoTipo[s].X) << el[s].Nome;
        EXPECT_EQ(el[s].Y, state.ElementosSecaoTipo[s].Y) << el[s].Nome;
    }
}

TEST_F(DualCarriageway, SecondCarriagewayAndSlopesRideOnTheTurnedPlatform) {
    std::vector<TSegs> el = state.ElementosSecaoTipo;
    ElevatePlatform(el, {6, -6}, 1);
    const TSegs& p = el[0];
    // Main crown about the axis: -5.5 at +0.33, 5.5 at -0.33. The right line was
    // -2 % and becomes -6 %: a point at X moves by -0.04 X: 3 (7.0) by -0.28,
    // -5 (8.5) by -0.34, 9 (14) by -0.56, 5 (19.5) by -0.78.
    const double expected[] = {0.33, 0, -0.33, -0.6 - 0.28, -0.11 - 0.34, 0 - 0.56, -0.11 - 0.78};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(Y(p, i), expected[i], 1e-12) << i;
    // The right slopes and drain stay on point 5, the left ones on the left edge.
    EXPECT_NEAR(Y(Slot(el, "TALUDE_ATERRO_D"), 0), Y(p, 6), 1e-12);
    EXPECT_NEAR(Y(Slot(el, "TALUDE_CORTE_DI"), 0), Y(p, 6), 1e-12);
    EXPECT_NEAR(Y(Slot(el, "SARGETA_DIREITA"), 0), Y(p, 6), 1e-12);
    EXPECT_NEAR(Y(Slot(el, "TALUDE_ATERRO_E"), 1), Y(p, 0), 1e-12);
}

}  // namespace
}  // namespace vialtrix
