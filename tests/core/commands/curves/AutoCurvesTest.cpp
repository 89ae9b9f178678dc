#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/commands/curves/AutoCurves.h"
#include "core/commands/curves/CircularCurveApply.h"
#include "core/commands/curves/HorizontalCurveTabCommands.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "support/CurveTabFixtures.h"

using namespace vialtrix;

namespace {

// ---- Horizontal ----

// The curve cells of a PIH row from column 10 (the type) on.
void SetCurveCells(StringGrid& g, int row, const std::vector<std::string>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) g.SetCell(pih::kCurveType + static_cast<int>(i), row, cells[i]);
}

// Four PIH rows: name, Norte, Este and the distance to the next one.
using FourPihRows = std::array<std::array<const char*, 4>, 4>;
void SetPihRows(StringGrid& g, const FourPihRows& rows) {
    g.SetRowCount(5);
    for (int r = 1; r <= 4; ++r) {
        g.SetCell(pih::kIndex, r, std::to_string(r));
        g.SetCell(pih::kName, r, rows[r - 1][0]);
        g.SetCell(pih::kNorte, r, rows[r - 1][1]);
        g.SetCell(pih::kEste, r, rows[r - 1][2]);
        g.SetCell(pih::kDistance, r, rows[r - 1][3]);
    }
}

// Four PIHs: (0, 0) -> (0, 200) heading east; at PIH 2 a right turn of 90 degrees
// to the south, 200 m to (-200, 200); at PIH 3 a left turn of 45 degrees to
// azimuth 135, 100*sqrt(2) m to (-300, 300). Half the shorter leg: 100 at PIH 2,
// 50*sqrt(2) at PIH 3. Both interior PIHs start with curves of other types.
Project FourPihs() {
    Project p;
    p.settings.estbox = false;
    StringGrid& g = p.pihgrid;
    SetPihRows(g, {{{"A", "0", "0", "200"},
                    {"B", "0", "200", "200"},
                    {"C", "-200", "200", "141.421356237310"},
                    {"D", "-300", "300", ""}}});
    SetCurveCells(g, 2, {"Curva de Transição", "150.000", "40.000"});
    SetCurveCells(g, 3, {"Espiral de Entrada", "30.000"});
    return p;
}

std::vector<std::string> CurveCells(const Project& p, int row) {
    std::vector<std::string> cells;
    for (int c = 10; c <= 17; ++c) cells.push_back(p.pihgrid.Cell(c, row));
    return cells;
}

const long double kSqrt2 = std::sqrt(2.0L);
const long double kTan22_5 = kSqrt2 - 1;                                                // tan(45/2)
const long double kCos22_5 = std::sqrt(2 + kSqrt2) / 2;                                 // cos(45/2)
long double ExternalRadius(long double am, long double c) { return am * c / (1 - c); }  // E = R(1/cos - 1)

struct HorizontalCase {
    const char* name;
    AutoHorizontalFields fields;
    std::optional<long double> radiusB;  // nothing: PIH B keeps its curve
    std::optional<long double> radiusC;
};

// Deflections: B +90 (T = R), C -45 (T = R*(sqrt2 - 1)); Tmax 100 at B, 50*sqrt2 at C.
const HorizontalCase kHorizontalCases[] = {
    // C (45) is below the minimum of 50 and keeps its spiral; B: T = 80 <= 100.
    {"BelowMinimum", {.edm = "50", .rm1 = "80"}, 80, std::nullopt},
    // B: T = 60 <= 100; C: T = 60*(sqrt2 - 1) = 24.85 <= 70.71.
    {"RadiusFits", {.edm = "1", .rm1 = "60"}, 60, 60},
    // B: T = 300 > 100, R = 100 / tan 45 = 100; C: T = 124.3 > 70.71,
    // R = 50*sqrt2 / (sqrt2 - 1) = 100 + 50*sqrt2 = 170.7106781, stored 170.71067
    // (170.71068 would stretch the tangent past the cap).
    {"TangentTooLong", {.edm = "1", .rm1 = "300"}, 100, 170.71067L},
    // R = am*cos(D/2) / (1 - cos(D/2)): B 10*(sqrt2/2)/(1 - sqrt2/2) = 10*(sqrt2 + 1)
    // (T = 24.1 fits); C with cos 22.5 (T = 121.4*0.414 = 50.3 fits).
    {"OnlyExternalDistance", {.edm = "1", .am1 = "10"}, 10 * (kSqrt2 + 1), ExternalRadius(10, kCos22_5)},
    {"NeitherGiven", {.edm = "1"}, std::nullopt, std::nullopt},
    // Radius 60 and external 10: B lies out E = 60*(sqrt2 - 1) = 24.9 > 10 and takes
    // the radius of E = 10; C lies out 60*tan22.5*tan11.25 = 4.9 and keeps R = 60.
    {"RadiusThenExternal", {.edm = "1", .rm1 = "60", .am1 = "10"}, 10 * (kSqrt2 + 1), 60},
    // Classes: C (45) below 60 takes class 1 (500 too long: 100 + 50*sqrt2, stored
    // 170.71067 as above); B (90) takes class 2 with R = 50.
    {"TwoClasses", {.edm = "1", .df1 = "60", .rm1 = "500", .rm2 = "50"}, 50, 170.71067L},
    // B (90) is beyond the second class (up to 80): in neither class, unchanged.
    {"InNeitherClass", {.edm = "1", .df1 = "60", .rm1 = "60", .df2 = "80", .rm2 = "50"}, std::nullopt, 60},
    // Angle texts as the dialog shows them: 50°00'00" is the same minimum as "50".
    {"AngleText", {.edm = "50°00'00\"", .rm1 = "80"}, 80, std::nullopt},
};

class AutoHorizontal : public testing::TestWithParam<HorizontalCase> {};

TEST_P(AutoHorizontal, GivesEachPihItsRadiusOrLeavesIt) {
    const HorizontalCase& c = GetParam();
    Project p = FourPihs();
    const Project before = p;
    TestUi ui;
    EXPECT_TRUE(AutoDefineHorizontalCurves(p, ui, c.fields));
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_TRUE(ui.Log().Lines().empty());
    const std::optional<long double> expected[] = {c.radiusB, c.radiusC};
    for (int row : {2, 3}) {
        const std::optional<long double> r = expected[row - 2];
        if (!r) {
            EXPECT_EQ(CurveCells(p, row), CurveCells(before, row)) << row;
            continue;
        }
        EXPECT_EQ(p.pihgrid.Cell(pih::kCurveType, row), "Curva Circular") << row;
        // Nothing of the curve it had stays beside the radius (B had a spiral length).
        for (int col = pih::kParam2; col < pih::kColumns; ++col) EXPECT_EQ(p.pihgrid.Cell(col, row), "") << row;
        EXPECT_NEAR(static_cast<double>(StrToFloatDot(p.pihgrid.Cell(pih::kParam1, row))), static_cast<double>(*r),
                    6e-6)
            << row;
        ASSERT_GE(p.TangentesPIH.size(), static_cast<size_t>(2 * row - 2));
        EXPECT_EQ(p.TangentesPIH[2 * row - 4], p.TangentesPIH[2 * row - 3]);
    }
    EXPECT_EQ(p.ProjetoSalvo, !(c.radiusB || c.radiusC));
    // The end points never get a curve.
    EXPECT_EQ(CurveCells(p, 1), CurveCells(before, 1));
    EXPECT_EQ(CurveCells(p, 4), CurveCells(before, 4));
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoHorizontal, testing::ValuesIn(kHorizontalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// B and C as a reverse curve (B turns right, C left): R1 = 60 at B (T1 = 60), C
// the second half with T2 = 200 - 60 = 140, R2 = 140 / tan 22.5. Whichever half
// gets a curve, no half is left paired: the half that keeps its curve becomes a
// simple circular curve of its own radius, the same arc.
struct ReverseCase {
    const char* name;
    AutoHorizontalFields fields;
    const char* radiusB;
    const char* radiusC;
};

const ReverseCase kReverseCases[] = {
    {"FirstHalfOnly", {.edm = "50", .rm1 = "80"}, "80.00000", "337.990"},  // C (45) below the minimum
    {"SecondHalfOnly", {.edm = "1", .df1 = "60", .rm1 = "60", .df2 = "80", .rm2 = "50"}, "60.000", "60.00000"},
    {"BothHalves", {.edm = "1", .rm1 = "60"}, "60.00000", "60.00000"},
};

class AutoHorizontalReverse : public testing::TestWithParam<ReverseCase> {};

TEST_P(AutoHorizontalReverse, LeavesNoHalfPaired) {
    Project p = FourPihs();
    StringGrid& g = p.pihgrid;
    SetCurveCells(g, 2, {"Curva Reversa", "60.000", "337.990"});
    SetCurveCells(g, 3, {"Curva Circular", "337.990", "Reversa"});
    TestUi ui;
    ASSERT_TRUE(AutoDefineHorizontalCurves(p, ui, GetParam().fields));
    EXPECT_EQ(CurveCells(p, 2),
              (std::vector<std::string>{"Curva Circular", GetParam().radiusB, "", "", "", "", "", ""}));
    EXPECT_EQ(CurveCells(p, 3),
              (std::vector<std::string>{"Curva Circular", GetParam().radiusC, "", "", "", "", "", ""}));
    EXPECT_FALSE(p.ProjetoSalvo);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoHorizontalReverse, testing::ValuesIn(kReverseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tangents stored are those of the capped curves as their radius cells hold
// them: 100 at B (R 100), at C R 170.71067 (the cap 50*sqrt2 gives 170.7106781)
// times tan 22.5.
TEST(AutoHorizontalTangents, StoredForTheFitAgainstNeighbours) {
    Project p = FourPihs();
    TestUi ui;
    ASSERT_TRUE(AutoDefineHorizontalCurves(p, ui, {.edm = "1", .rm1 = "300"}));
    ASSERT_EQ(p.TangentesPIH.size(), 4u);
    EXPECT_NEAR(static_cast<double>(p.TangentesPIH[0]), 100, 1e-9);
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 3), "170.71067");
    EXPECT_NEAR(static_cast<double>(p.TangentesPIH[3]), static_cast<double>(170.71067L * kTan22_5), 1e-9);
    EXPECT_LE(p.TangentesPIH[3], 50 * kSqrt2);
    // The curve tab's tree names the new curves at once: B turns 90 deg with T 100, R = 100 / tan 45.
    ASSERT_EQ(p.horizontalCurveTab.tree.size(), 4u);
    EXPECT_EQ(p.horizontalCurveTab.tree[1], "2 - Circular - R:100.00000");
}

// C keeps its spiral (45 below the minimum of 50) and its back tangent of 150: B
// may take only 200 - 150 = 50 of the shared leg, so R 80 (T = 80) becomes
// R = 50 / tan 45 = 50. With 200 taken there is no room: nothing is written.
TEST(AutoHorizontalTangents, KeptNeighbourKeepsItsTangent) {
    for (long double taken : {150.0L, 200.0L}) {
        Project p = FourPihs();
        p.TangentesPIH = {0, 0, taken, 10};
        TestUi ui;
        ASSERT_TRUE(AutoDefineHorizontalCurves(p, ui, {.edm = "50", .rm1 = "80"}));
        if (taken == 150) {
            EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 2), "50.00000");
        } else {
            EXPECT_EQ(p.pihgrid.Cell(pih::kCurveType, 2), "Curva de Transição");
            EXPECT_EQ(ui.logShows.size(), 1u);
        }
    }
}

// A bad field: an error box, nothing written, the dialog stays open. An empty
// minimum deflection closes the dialog without a change.
TEST(AutoHorizontalInput, BadFieldsChangeNothing) {
    for (AutoHorizontalFields f :
         {AutoHorizontalFields{.edm = "1", .rm1 = "6o"}, AutoHorizontalFields{.edm = "1", .am1 = "0"},
          AutoHorizontalFields{.edm = "x", .rm1 = "60"}, AutoHorizontalFields{.edm = "1", .rm1 = "-60"}}) {
        Project p = FourPihs();
        TestUi ui;
        EXPECT_FALSE(AutoDefineHorizontalCurves(p, ui, f)) << f.rm1;
        EXPECT_EQ(ui.errors.size(), 1u);
        EXPECT_EQ(CurveCells(p, 2)[0], "Curva de Transição");
        EXPECT_TRUE(p.ProjetoSalvo);
    }
    for (const char* edm : {"  ", "********"}) {
        Project p = FourPihs();
        TestUi ui;
        EXPECT_TRUE(AutoDefineHorizontalCurves(p, ui, {.edm = edm, .rm1 = "60"}));
        EXPECT_EQ(CurveCells(p, 2)[0], "Curva de Transição");
        EXPECT_TRUE(p.ProjetoSalvo);
    }
}

// Entering an angle field shows its D.MMSS number; leaving it, the marked text.
TEST(AutoHorizontalInput, AngleFieldsRoundTrip) {
    EXPECT_EQ(AngleFieldLeft("12.3045"), "12°30'45\"");
    EXPECT_EQ(AngleFieldEntered("12°30'45\""), "12.3045");
    EXPECT_EQ(AngleFieldLeft(""), "");
    EXPECT_EQ(AngleFieldEntered(" "), " ");
}

// An unreadable distance aborts before any row is written, with the log shown.
TEST(AutoHorizontalInput, UnreadableTableAbortsWithTheLogShown) {
    Project p = FourPihs();
    p.pihgrid.SetCell(pih::kDistance, 3, "abc");
    TestUi ui;
    EXPECT_TRUE(AutoDefineHorizontalCurves(p, ui, {.edm = "1", .rm1 = "60"}));
    EXPECT_EQ(CurveCells(p, 2)[0], "Curva de Transição");
    EXPECT_TRUE(p.ProjetoSalvo);
    ASSERT_EQ(ui.logShows.size(), 1u);
    EXPECT_GE(ui.logShows[0].lines.size(), 2u);
}

// With "Estaqueamento" ticked the alignment is stationed through the new curves.
TEST(AutoHorizontalRecalculation, StationsTheNewCurves) {
    Project p = FourPihs();
    p.settings.estbox = true;
    p.settings.incremento = "20";
    p.settings.estinicio = "0";
    p.settings.cbinter = false;
    p.settings.checkperfgeo = false;
    TestUi ui;
    ASSERT_TRUE(AutoDefineHorizontalCurves(p, ui, {.edm = "1", .rm1 = "60"}));
    bool pc = false;
    for (int r = 1; r < p.estgrid.RowCount(); ++r)
        pc |= p.estgrid.Cell(est::kDescription, r).find("PC") != std::string::npos;
    EXPECT_TRUE(pc);
}

// ---- Selecting an automatic curve on the curve tab ----

// A (0, 0) east to B (0, 100), on 30*sqrt10 m at azimuth 180 - atan 3 to
// C (-30, 190), east again to D (-30, 290): B turns right and C left by
// atan(1/3) = 18.4349488 deg (18°26'05.8", shown 18°26'06"); tan(D/2) = sqrt10 - 3.
// Radius 600 would take T = 97.37 of the shared leg: both curves are capped at half
// of it, the shorter of its cell and 30*sqrt10 = 94.8683298.
Project SharedLeg(const char* sharedLegCell) {
    Project p;
    test::StationOnCurveChange(p);
    p.settings.incremento = "20";
    p.settings.estinicio = "0";
    SetPihRows(p.pihgrid, {{{"A", "0", "0", "100.000"},
                            {"B", "0", "100", sharedLegCell},
                            {"C", "-30", "190", "100.000"},
                            {"D", "-30", "290", ""}}});
    return p;
}

struct SharedLegCase {
    const char* name;
    const char* sharedLegCell;
    const char* radius;  // both curves
    const char* tangentShown;
};

const long double kSqrt10 = std::sqrt(10.0L);
const long double kTanHalf = kSqrt10 - 3;  // tan(atan(1/3) / 2)

const SharedLegCase kSharedLegCases[] = {
    // The cell binds: T = 47.434, R = 47.434*(sqrt10 + 3) = 292.3014785; 292.30148
    // would give T = 47.4340002 and overlap, so 292.30147: T = 47.4339986.
    {"CellShorterThanThePoints", "94.868", "292.30147", "47.43400"},
    // The points bind (a cell rounded up): T = 15*sqrt10, R = 150 + 45*sqrt10 =
    // 292.3024947, stored 292.30249: T = 47.4341642.
    {"PointsCloserThanTheCell", "94.869", "292.30249", "47.43416"},
};

class AutoCurveSelection : public testing::TestWithParam<SharedLegCase> {};

// Both curves meet on the shared leg. Selecting them solves them from the
// deflection of the coordinates, not from the 18°26'06" shown (which would give a
// tangent 0.13 mm longer, "47.43413" in the first case, and refuse the second
// curve): nothing is refused and nothing stored changes. A radius typed a
// centimetre longer is still refused; the stored one typed again is accepted.
TEST_P(AutoCurveSelection, SharedLegCurvesAreShownAsStored) {
    const SharedLegCase& c = GetParam();
    Project p = SharedLeg(c.sharedLegCell);
    TestUi ui;
    ASSERT_TRUE(AutoDefineHorizontalCurves(p, ui, {.edm = "5", .df1 = "30", .rm1 = "600"}));
    ASSERT_TRUE(ui.Log().Lines().empty());
    const long double radius = StrToFloatDot(c.radius), tangent = radius * kTanHalf;
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 2), c.radius);
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 3), c.radius);
    ASSERT_EQ(p.TangentesPIH.size(), 4u);
    for (long double t : p.TangentesPIH) EXPECT_NEAR(static_cast<double>(t), static_cast<double>(tangent), 1e-9);
    EXPECT_LE(p.TangentesPIH[1] + p.TangentesPIH[2], StrToFloatDot(c.sharedLegCell));
    EXPECT_LE(p.TangentesPIH[1] + p.TangentesPIH[2], 30 * kSqrt10);
    // Stationed to the end: 200 + 30*sqrt10 less four tangents plus two arcs R*atan(1/3).
    const int last = p.estgrid.RowCount() - 1;
    EXPECT_NEAR(static_cast<double>(StrToFloatDot(p.estgrid.Cell(est::kProgressiva, last))),
                static_cast<double>(200 + 30 * kSqrt10 + 2 * radius * (std::atan(1.0L / 3) - 2 * kTanHalf)), 6e-4);

    const Project stored = p;
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    for (int node : {1, 2}) {
        tab.selectedNode = node;
        LoadSelectedPihCurve(p, ui);
        EXPECT_EQ(Trim(tab.defcirc), node == 1 ? "18°26'06\"" : "-18°26'06\"");
        EXPECT_EQ(tab.Field("rcc"), c.radius);
        EXPECT_EQ(tab.Field("dtcirc"), c.tangentShown) << node;
    }
    EXPECT_TRUE(ui.Log().Lines().empty());
    EXPECT_TRUE(ui.logShows.empty());
    EXPECT_EQ(p.TangentesPIH, stored.TangentesPIH);
    EXPECT_EQ(p.pihgrid.Version(), stored.pihgrid.Version());  // not a cell written
    EXPECT_EQ(p.estgrid.Version(), stored.estgrid.Version());

    const auto type = [&](const char* radiusText) {
        const std::string before = tab.Field("rcc");
        tab.ParametroCurvaDigitado = true;  // a key press in the field
        tab.fields["rcc"] = radiusText;
        CircularFieldExit(p, ui, "rcc", before);
    };
    type("292.32");
    ASSERT_EQ(ui.logShows.size(), 1u);
    EXPECT_EQ(ui.logShows[0].lines.front(), "Tangente Inválida !!!");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 3), c.radius);
    type(c.radius);
    EXPECT_EQ(ui.logShows.size(), 1u);
    EXPECT_EQ(p.TangentesPIH, stored.TangentesPIH);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoCurveSelection, testing::ValuesIn(kSharedLegCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Vertical ----

struct Piv {
    const char* prog;
    const char* grade;
    const char* type = "";
    const char* l = "";
};

Project MakePivs(std::initializer_list<Piv> pivs) {
    Project p;
    p.settings.estbox = false;
    p.settings.Greidebox = false;
    StringGrid& t = p.pivgrid;
    t.SetRowCount(static_cast<int>(pivs.size()) + 1);
    int r = 1;
    for (const Piv& v : pivs) {
        t.SetCell(piv::kIndex, r, std::to_string(r));
        t.SetCell(piv::kName, r, "V" + std::to_string(r));
        t.SetCell(piv::kProgressiva, r, v.prog);
        t.SetCell(piv::kElevation, r, "100");
        t.SetCell(piv::kGrade, r, v.grade);
        t.SetCell(piv::kCurveType, r, v.type);
        t.SetCell(piv::kL1, r, v.l);
        t.SetCell(piv::kL2, r, v.l);
        ++r;
    }
    return p;
}

// Grades +2, -1, +1: differences 3 at V2 and 2 at V3. V1 and V4 carry stray curves.
Project FourPivs(const char* p2 = "200", const char* p3 = "400") {
    return MakePivs({{"0", "2.00", "Curva Parábola", "10.000"},
                     {p2, "-1.00"},
                     {p3, "1.00"},
                     {"600", "", "Curva Parábola", "10.000"}});
}

std::vector<std::string> Branches(const Project& p) {
    std::vector<std::string> b;
    for (int r = 1; r < p.pivgrid.RowCount(); ++r)
        b.push_back(p.pivgrid.Cell(piv::kL1, r) + "/" + p.pivgrid.Cell(piv::kL2, r));
    return b;
}

struct VerticalCase {
    const char* name;
    AutoVerticalFields fields;
    const char* p2;
    const char* p3;
    std::vector<std::string> branches;  // L1/L2 of V1..V4
};

const VerticalCase kVerticalCases[] = {
    // A = 3 and 2, both > 1 and < 5: L = 100, half 50 within half the 200 m spacing.
    {"ClassOne", {.rm = "1", .l1 = "100", .rm1 = "5"}, "200", "400", {"/", "50.000/50.000", "50.000/50.000", "/"}},
    // V2 and V3 60 m apart: each branch at most 60 / 2 = 30.
    {"CloseNeighbours",
     {.rm = "1", .l1 = "100", .rm1 = "5"},
     "200",
     "260",
     {"/", "30.000/30.000", "30.000/30.000", "/"}},
    // A difference equal to the minimum gets no curve (V2: 3 = 3; V3: 2 < 3).
    {"EqualToMinimum", {.rm = "3", .l1 = "100", .rm1 = "5"}, "200", "400", {"/", "/", "/", "/"}},
    // A difference equal to the class limit takes class 2: V2 (3) L = 80, V3 (2) L = 100.
    {"EqualToClassLimit",
     {.rm = "1", .l1 = "100", .rm1 = "3", .l2 = "80"},
     "200",
     "400",
     {"/", "40.000/40.000", "50.000/50.000", "/"}},
    // "*" as minimum: every interior PIV; the half length keeps three decimals.
    {"AnyDifference", {.rm = "*", .l1 = "100.002"}, "200", "400", {"/", "50.001/50.001", "50.001/50.001", "/"}},
};

class AutoVertical : public testing::TestWithParam<VerticalCase> {};

TEST_P(AutoVertical, GivesEachInteriorPivItsBranches) {
    const VerticalCase& c = GetParam();
    Project p = FourPivs(c.p2, c.p3);
    TestUi ui;
    EXPECT_TRUE(AutoDefineVerticalCurves(p, ui, c.fields));
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_TRUE(ui.Log().Lines().empty());
    EXPECT_EQ(Branches(p), c.branches);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(p.pivgrid.Cell(piv::kCurveType, r), c.branches[r - 1] == "/" ? "" : "Curva Parábola") << r;
    EXPECT_FALSE(p.ProjetoSalvo);  // the stray end curves were removed in every case
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoVertical, testing::ValuesIn(kVerticalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutoVerticalTangents, StoredForLaterEdits) {
    Project p = FourPivs("200", "260");
    TestUi ui;
    ASSERT_TRUE(AutoDefineVerticalCurves(p, ui, {.rm = "1", .l1 = "100", .rm1 = "5"}));
    EXPECT_EQ(p.TangentesPIV, (std::vector<long double>{30, 30, 30, 30}));
}

// Every value is read before a curve is removed: a bad field, a missing second
// length or an unreadable grade leaves the stored curves in place.
TEST(AutoVerticalInput, NothingRemovedOnBadInput) {
    struct Bad {
        AutoVerticalFields fields;
        bool box;
    };
    for (const Bad& b : {Bad{{.rm = "1", .l1 = "100", .rm1 = "5", .l2 = "abc"}, true},
                         Bad{{.rm = "1", .l1 = "0"}, true}, Bad{{.rm = "1", .l1 = "100", .rm1 = "2.5"}, false}}) {
        Project p = FourPivs();
        p.pivgrid.SetCell(piv::kCurveType, 2, "Curva Parábola");
        p.pivgrid.SetCell(piv::kL1, 2, "70.000");
        p.pivgrid.SetCell(piv::kL2, 2, "70.000");
        const std::vector<std::string> before = Branches(p);
        TestUi ui;
        EXPECT_EQ(AutoDefineVerticalCurves(p, ui, b.fields), !b.box);
        EXPECT_EQ(ui.errors.size(), b.box ? 1u : 0u);
        EXPECT_EQ(ui.logShows.size(), b.box ? 0u : 1u);  // the missing class-2 length is logged
        EXPECT_EQ(Branches(p), before);
        EXPECT_TRUE(p.ProjetoSalvo);
    }
    Project p = FourPivs();
    p.pivgrid.SetCell(piv::kGrade, 2, "-1,00");
    const std::vector<std::string> before = Branches(p);
    TestUi ui;
    EXPECT_TRUE(AutoDefineVerticalCurves(p, ui, {.rm = "1", .l1 = "100"}));
    EXPECT_EQ(Branches(p), before);
    ASSERT_EQ(ui.logShows.size(), 1u);
}

// "Apagar Todas as Curvas Verticais" unticked: a PIV that gets no new curve keeps
// its own, and a new neighbour stops where it starts. V3 (A = 2, below 2.5) keeps
// L1 = 150, so V2's forward room is 200 - 150 = 50 < 160 / 2; ticked, V3's curve
// goes and V2 takes 80.
TEST(AutoVerticalKeep, UntickedKeepsOtherCurves) {
    for (bool apc : {false, true}) {
        Project p = FourPivs();
        p.pivgrid.SetCell(piv::kCurveType, 3, "Curva Parábola");
        p.pivgrid.SetCell(piv::kL1, 3, "150.000");
        p.pivgrid.SetCell(piv::kL2, 3, "150.000");
        TestUi ui;
        ASSERT_TRUE(AutoDefineVerticalCurves(p, ui, {.rm = "2.5", .l1 = "160", .apc = apc}));
        EXPECT_EQ(p.pivgrid.Cell(piv::kL1, 2), apc ? "80.000" : "50.000");
        EXPECT_EQ(p.pivgrid.Cell(piv::kL1, 3), apc ? "" : "150.000");
    }
}

// Nothing changed: the project stays saved.
TEST(AutoVerticalKeep, NoChangeKeepsTheProjectSaved) {
    Project p = MakePivs({{"0", "2.00"}, {"200", "-1.00", "Curva Parábola", "50.000"}, {"400", ""}});
    TestUi ui;
    ASSERT_TRUE(AutoDefineVerticalCurves(p, ui, {.rm = "1", .l1 = "100"}));
    EXPECT_TRUE(p.ProjetoSalvo);
}

// With "Greide" ticked the grade follows the new curve: PIVs (0, 100), (200, 104),
// (400, 102), +2 % then -1 %, L1 = L2 = 50: at the PIV the parabola lies
// e = 50*50*(-0.03)/(2*100) = -0.375 below it, 103.625. A station that is not a
// number stops the grade: the log is shown.
TEST(AutoVerticalRecalculation, GradeFollowsTheNewCurve) {
    for (bool bad : {false, true}) {
        Project p = MakePivs({{"0", "2.00"}, {"200", "-1.00"}, {"400", ""}});
        p.pivgrid.SetCell(piv::kElevation, 2, "104");
        p.pivgrid.SetCell(piv::kElevation, 3, "102");
        p.settings.Greidebox = true;
        p.estgrid.SetRowCount(4);
        for (int r = 1; r <= 3; ++r) p.estgrid.SetCell(est::kProgressiva, r, std::to_string(200 * (r - 1)) + ".000");
        if (bad) p.estgrid.SetCell(est::kProgressiva, 2, "2OO");
        TestUi ui;
        ASSERT_TRUE(AutoDefineVerticalCurves(p, ui, {.rm = "1", .l1 = "100"}));
        EXPECT_EQ(p.pivgrid.Cell(piv::kL1, 2), "50.000");
        if (bad) {
            ASSERT_EQ(ui.logShows.size(), 1u);
            EXPECT_GE(ui.logShows[0].lines.size(), 2u);
        } else {
            EXPECT_EQ(p.estgrid.Cell(est::kGrade, 2), "103.625");
            EXPECT_TRUE(ui.logShows.empty());
        }
    }
}

}  // namespace
