// Design sections against a surface and the cut and fill areas between them.
// Expected numbers are closed forms of trapezoids and triangles.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/common/TestUi.h"
#include "core/sections/CutFillAreas.h"
#include "core/sections/Template.h"
#include "core/sections/TemplateFileCache.h"
#include "core/commands/sections/DesignSection.h"
#include "support/SectionFixtures.h"

namespace vialtrix {
namespace {

using test::LineSection;
using test::SymmetricTemplate;

TSecao FlatGround(long double z) { return LineSection({{-50, z}, {0, z}, {50, z}}); }

std::vector<std::pair<long double, int>> OffsetsAndCodes(const TSecao& s) {
    std::vector<std::pair<long double, int>> out;
    for (int i = 1; i <= s.NumPontos; ++i)
        out.push_back({s.Afastamentos[static_cast<size_t>(i)], s.Codigos[static_cast<size_t>(i)]});
    return out;
}

// A 7 m platform 2 m below flat ground with 1:1 cut slopes meets the ground 2 m
// beyond each edge: offsets ±5.5; the cut is a trapezoid (7 + 11) / 2 × 2 = 18.
// 2 m above with 1.5:1 fill slopes: offsets ±6.5, fill (7 + 13) / 2 × 2 = 20.
struct FlatCase {
    long double grade;
    long double meet;  // offset where the slopes meet the ground
    long double cut, fill;
};

TEST(DesignSection, SymmetricTemplateOnFlatGround) {
    const auto el = SymmetricTemplate(3.5, 1, 1.5);
    for (const FlatCase c : {FlatCase{-2, 5.5, 18, 0}, FlatCase{2, 6.5, 0, 20}}) {
        ProcessLog log;
        const TSecao d = DesignSectionAgainst(el, c.grade, FlatGround(0), "0", &log);
        const std::vector<std::pair<long double, int>> expected = {
            {-c.meet, -10}, {-3.5, -5}, {0, 0}, {3.5, 5}, {c.meet, 10}};
        ASSERT_EQ(d.NumPontos, 5) << c.grade;
        const auto got = OffsetsAndCodes(d);
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(static_cast<double>(got[i].first), static_cast<double>(expected[i].first), 1e-12) << i;
            EXPECT_EQ(got[i].second, expected[i].second) << i;
        }
        EXPECT_NEAR(static_cast<double>(d.Cotas[1]), 0, 1e-12);
        EXPECT_NEAR(static_cast<double>(d.Cotas[3]), static_cast<double>(c.grade), 1e-12);
        EXPECT_EQ(log.LineCount(), 0);
        const CutFill a = CutFillAreas(d, FlatGround(0), false);
        EXPECT_NEAR(static_cast<double>(a.cut), static_cast<double>(c.cut), 1e-9);
        EXPECT_NEAR(static_cast<double>(a.fill), static_cast<double>(c.fill), 1e-9);
    }
}

TEST(DesignSection, PlanCoordinatesFollowTheSectionLine) {
    // Section line from north to south (azimuth 180) through (Este 100, Norte 50).
    const TSecao ground = LineSection({{-50, 0}, {50, 0}}, "5", 100, 50);
    const TSecao d = DesignSectionAgainst(SymmetricTemplate(3.5, 1, 1.5), -2, ground, "5", nullptr);
    ASSERT_EQ(d.NumPontos, 5);
    EXPECT_EQ(d.Nome, "5");
    EXPECT_NEAR(static_cast<double>(d.Este[1]), 100, 1e-12);
    EXPECT_NEAR(static_cast<double>(d.Norte[1]), 55.5, 1e-12);  // 5.5 m left of the axis is north
    EXPECT_NEAR(static_cast<double>(d.Norte[5]), 44.5, 1e-12);
}

// Ground z = -x/2 through the axis; 1:1 slopes, platform at grade 0. Left: the cut
// slope z = -3.5 - x meets it at x = -7 (z 3.5); right: the fill slope z = 3.5 - x
// at x = 7 (z -3.5). Cut triangle (0,0), (-3.5,0), (-7,3.5): 3.5 × 3.5 / 2 = 6.125;
// the fill triangle mirrors it.
TEST(DesignSection, SideHillGivesOneCutAndOneFillTriangle) {
    const TSecao ground = LineSection({{-50, 25}, {50, -25}});
    const TSecao d = DesignSectionAgainst(SymmetricTemplate(3.5, 1, 1), 0, ground, "0", nullptr);
    ASSERT_EQ(d.NumPontos, 5);
    EXPECT_NEAR(static_cast<double>(d.Afastamentos[1]), -7, 1e-12);
    EXPECT_EQ(d.Codigos[2], -5);
    EXPECT_NEAR(static_cast<double>(d.Afastamentos[5]), 7, 1e-12);
    const CutFill a = CutFillAreas(d, ground, false);
    EXPECT_NEAR(static_cast<double>(a.cut), 6.125, 1e-9);
    EXPECT_NEAR(static_cast<double>(a.fill), 6.125, 1e-9);
}

// Both left runs meet the ground: the one that meets it nearer the platform is built,
// as on the right. Grade 0, 3.5 m half-platform, fill 1.5:1, cut 1:1; the ground lies
// 1 m below the platform out to 8 m left and then climbs 2:1 to z 11 at 14 m.
// Fill: z = (x + 3.5) / 1.5 meets z = -1 at x = -5. Cut: z = -3.5 - x meets the climb
// z = -17 - 2x at x = -13.5 (z 10), over ground that lies below the platform. The
// fill is built (the cut slope would stand in the air from -3.5 to -8); the right
// side meets the flat ground at 5. Fill area: (7 + 10) / 2 x 1 = 8.5, no cut.
TEST(DesignSection, LeftSideTakesTheRunThatMeetsTheGroundNearerThePlatform) {
    const TSecao ground = LineSection({{-50, 11}, {-14, 11}, {-8, -1}, {0, -1}, {50, -1}});
    const TSecao d = DesignSectionAgainst(SymmetricTemplate(3.5, 1, 1.5), 0, ground, "0", nullptr);
    ASSERT_EQ(d.NumPontos, 5);
    EXPECT_NEAR(static_cast<double>(d.Afastamentos[1]), -5, 1e-12);
    EXPECT_NEAR(static_cast<double>(d.Cotas[1]), -1, 1e-12);
    EXPECT_EQ(d.Codigos[1], -10);
    EXPECT_NEAR(static_cast<double>(d.Afastamentos[5]), 5, 1e-12);
    const CutFill a = CutFillAreas(d, ground, false);
    EXPECT_NEAR(static_cast<double>(a.cut), 0, 1e-9);
    EXPECT_NEAR(static_cast<double>(a.fill), 8.5, 1e-9);
}

TEST(DesignSection, SidesThatMissTheGroundAreReported) {
    // Ground only between -4 and 4, 10 m above: no slope reaches it.
    ProcessLog log;
    const TSecao d =
        DesignSectionAgainst(SymmetricTemplate(3.5, 1, 1.5), 0, LineSection({{-4, 10}, {4, 10}}), "7+5.000", &log);
    ASSERT_EQ(log.LineCount(), 2);
    EXPECT_EQ(log.Lines()[0],
              "Aviso -> A seção do projeto na estaca 7+5.000 no lado esquerdo não intercepta o primitivo.");
    EXPECT_EQ(log.Lines()[1],
              "Aviso -> A seção do projeto na estaca 7+5.000 no lado direito não intercepta o primitivo.");
    // The left side keeps its fill template's inner point; the right ends at the platform.
    EXPECT_EQ(d.Codigos[d.NumPontos], 5);
    EXPECT_NEAR(static_cast<double>(d.Afastamentos[d.NumPontos]), 3.5, 1e-12);
}

TEST(DesignSection, PlatformCodes) {
    struct Case {
        std::vector<long double> xs;
        std::vector<int> codes;
    };
    for (const Case& c : {Case{{-3, 0, 3}, {-5, 0, 5}}, Case{{-3, 3}, {-5, 5}}, Case{{0, 2, 4}, {0, 0, 5}},
                          Case{{-4, -2, 0}, {-5, 0, 5}}}) {
        auto el = SymmetricTemplate(3.5, 1, 1);
        el[0].NumPontos = static_cast<int>(c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i) el[0].X[i] = c.xs[i], el[0].Y[i] = 0;
        // Ground far below, out of reach of the 60 m high cut and fill slopes.
        const TSecao d = DesignSectionAgainst(el, 0, LineSection({{-1, -100}, {1, -100}}), "0", nullptr);
        std::vector<int> platform;
        for (int i = 1; i <= d.NumPontos; ++i)
            if (std::abs(d.Codigos[static_cast<size_t>(i)]) != 8 && std::abs(d.Codigos[static_cast<size_t>(i)]) != 9)
                platform.push_back(d.Codigos[static_cast<size_t>(i)]);
        EXPECT_EQ(platform, c.codes);
    }
}

// The shipped single carriageway (platform +-5 m at -0.15 from the axis; gutters of
// 1 m, 0.30 m deep, in cut only; cut slopes 1:1, fill slopes 1.5:1) over flat ground
// at 0. Grade -2 (cut): the cut slope rises from the gutter's lip (+-6, -2.15) and
// meets the ground 2.15 m further out, at +-8.15. Grade +2 (fill): the fill slope
// falls 2 in 3 from the edge (+-5, 1.85), meeting the ground 1.85 x 1.5 = 2.775 m
// further out, at +-7.775. Each place is named once and alike on both sides: the
// edges by the platform, the foot of the cut slope by the slope.
struct NamedPoint {
    long double offset;
    int code;
    const char* label;
};

class ShippedTemplate : public ::testing::TestWithParam<const char*> {
protected:
    std::vector<TSegs> Read(const char* name) {
        const std::string path = std::string(VIALTRIX_SOURCE_DIR) + "/data/Tipolar/" + name + ".tpo";
        EXPECT_TRUE(ReadTpoFile(state, cache, path));
        return state.ElementosSecaoTipo;
    }
    TemplateState state;
    TemplateFileCache cache;
};

TEST_F(ShippedTemplate, SingleCarriagewayPointsAreNamedOnceAndAlikeOnBothSides) {
    const std::vector<TSegs> el = Read("Pista Simples");
    const std::vector<NamedPoint> cut = {{-8.15L, -10, "OFFE"}, {-6, -8, "CTE"}, {-5.5L, -7, "SJE"},
                                         {-5, -5, "BE"},        {0, 0, "EIXO"},  {5, 5, "BD"},
                                         {5.5L, 7, "SJD"},      {6, 8, "CTD"},   {8.15L, 10, "OFFD"}};
    const std::vector<NamedPoint> fill = {
        {-7.775L, -10, "OFFE"}, {-5, -5, "BE"}, {0, 0, "EIXO"}, {5, 5, "BD"}, {7.775L, 10, "OFFD"}};
    for (const auto& [grade, expected] : {std::pair{-2.0L, cut}, std::pair{2.0L, fill}}) {
        const TSecao d = DesignSectionAgainst(el, grade, FlatGround(0), "0", nullptr);
        ASSERT_EQ(d.NumPontos, static_cast<int>(expected.size())) << grade;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(static_cast<double>(d.Afastamentos[i + 1]), static_cast<double>(expected[i].offset), 1e-9) << i;
            EXPECT_EQ(d.Codigos[i + 1], expected[i].code) << grade << " " << i;
            EXPECT_EQ(d.Rotulos[i + 1], expected[i].label) << grade << " " << i;
        }
    }
}

// Every shipped template, in cut, in fill and on a side hill, gives no two points of a
// section one label.
TEST_P(ShippedTemplate, NoLabelTwiceInASection) {
    const std::vector<TSegs> el = Read(GetParam());
    for (const TSecao& ground : {FlatGround(0), LineSection({{-60, 30}, {60, -30}})})
        for (long double grade : {-2.0L, 0.0L, 2.0L}) {
            const TSecao d = DesignSectionAgainst(el, grade, ground, "0", nullptr);
            std::set<std::string> labels;
            for (int i = 1; i <= d.NumPontos; ++i)
                EXPECT_TRUE(labels.insert(d.Rotulos[static_cast<size_t>(i)]).second)
                    << GetParam() << " grade " << static_cast<double>(grade) << ": "
                    << d.Rotulos[static_cast<size_t>(i)];
        }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedTemplate,
                         ::testing::Values("Pista Simples", "Pista Dupla", "Pista Pavimentada"));

// Cut and fill areas of plain sections.
TEST(CutFillAreas, AlternatingRegionsAndDrains) {
    // Design flat at 0 from -6 to 6; ground a zigzag 0/+1/-1 crossing it: from -6 to
    // -2 a cut triangle of base 4, height 1 (2), from -2 to 2 a fill triangle (2), from
    // 2 to 6 a cut triangle (2).
    const TSecao design = LineSection({{-6, 0}, {6, 0}});
    const TSecao ground = LineSection({{-8, -2}, {-6, 0}, {-4, 1}, {-2, 0}, {0, -1}, {2, 0}, {4, 1}, {6, 0}, {8, -2}});
    CutFill a = CutFillAreas(design, ground, false);
    EXPECT_NEAR(static_cast<double>(a.cut), 4, 1e-12);
    EXPECT_NEAR(static_cast<double>(a.fill), 2, 1e-12);

    // A drain dip of 1 m at offset 3 (width 2) adds a cut triangle of 1 m²; without
    // drains it is left out, and the design section is not changed.
    TSecao withDrain = LineSection({{-6, 0}, {2, 0}, {3, -1}, {4, 0}, {6, 0}});
    withDrain.Codigos[3] = 7;
    const TSecao flat = LineSection({{-10, 0}, {10, 0}});
    EXPECT_NEAR(static_cast<double>(CutFillAreas(withDrain, flat, false).cut), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(CutFillAreas(withDrain, flat, true).cut), 0, 1e-12);
    EXPECT_EQ(withDrain.NumPontos, 5);

    // A design end beyond the surface: no areas.
    a = CutFillAreas(LineSection({{-12, 0}, {6, -1}}), flat, false);
    EXPECT_EQ(a.cut, 0);
    EXPECT_EQ(a.fill, 0);
}

TEST(CutFillAreas, OpenEndClosedByTheVertical) {
    // A design above the ground ending at offset 3 without meeting it: the region
    // is closed by the vertical through its last point; ground 0, design 1 over
    // [-3, 3]: fill 6.
    const CutFill a = CutFillAreas(LineSection({{-3, 1}, {3, 1}}), LineSection({{-10, 0}, {10, 0}}), false);
    EXPECT_NEAR(static_cast<double>(a.fill), 6, 1e-12);
    EXPECT_EQ(a.cut, 0);
}

}  // namespace
}  // namespace vialtrix
