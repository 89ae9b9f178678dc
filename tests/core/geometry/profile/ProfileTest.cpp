#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/common/TestUi.h"
#include "core/geometry/profile/Profile.h"
#include "core/commands/curves/Grade.h"
#include "core/project/Project.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"

using namespace vialtrix;

namespace {

constexpr double kTol = 1e-9;

// PIVs A (0, 100) +2 %, B (100, 102) −1 %, C (200, 101), the curve at B with
// branches `l1` and `l2` (empty for none).
StringGrid ThreePivs(const std::string& l1, const std::string& l2) {
    StringGrid g;
    const char* rows[3][4] = {{"A", "0", "100", "2"}, {"B", "100", "102", "-1"}, {"C", "200", "101", ""}};
    for (int r = 1; r <= 3; ++r) {
        g.SetCell(piv::kName, r, rows[r - 1][0]);
        g.SetCell(piv::kProgressiva, r, rows[r - 1][1]);
        g.SetCell(piv::kElevation, r, rows[r - 1][2]);
        g.SetCell(piv::kGrade, r, rows[r - 1][3]);
    }
    g.SetCell(piv::kL1, 2, l1);
    g.SetCell(piv::kL2, 2, l2);
    g.SetRowCount(4);
    return g;
}

struct ProfileCase {
    const char* what;
    long double p;
    double elevation, grade;  // grade in %
};

void ExpectProfile(const Profile& profile, const ProfileCase& c) {
    const std::optional<long double> z = profile.ElevationAt(c.p), g = profile.GradeAt(c.p);
    ASSERT_TRUE(z && g) << c.what;
    EXPECT_NEAR(static_cast<double>(*z), c.elevation, kTol) << c.what;
    EXPECT_NEAR(static_cast<double>(*g), c.grade, kTol) << c.what;
}

}  // namespace

// L1 = L2 = 50: PCV 50 at 101, PTV 150. From the PCV, x = p − 50, L = 100:
// y = 101 + 0.02x + (−0.01 − 0.02)x²/(2·100) = 101 + 0.02x − 0.00015x², grade 0.02 − 0.0003x.
// PIV x = 50: 101 + 1 − 0.375; vertex where the grade is 0, x = 200/3:
// 101 + 4/3 − 0.00015·40000/9 = 101 + 2/3; PTV x = 100: 101 + 2 − 1.5.
// Tangents: 100 + 0.02p before, 102 − 0.01(p − 100) after.
TEST(Profile, SymmetricParabolaAndItsTangents) {
    const Profile profile = Profile::FromPivs(ThreePivs("50", "50"));
    ASSERT_EQ(profile.Elements().size(), 4u);
    const GradeElement& curve = profile.CurveAt(1);
    EXPECT_EQ(curve.kind(), GradeElement::Kind::Parabola);
    EXPECT_DOUBLE_EQ(static_cast<double>(curve.Start()), 50);
    EXPECT_DOUBLE_EQ(static_cast<double>(curve.End()), 150);
    EXPECT_NEAR(static_cast<double>(curve.Radius()), 100 / 0.03, 1e-6);  // (L1 + L2) / ((g1 − g2)/100), a crest
    for (const ProfileCase& c :
         {ProfileCase{"tangent before", 20, 100.4, 2}, ProfileCase{"PCV", 50, 101, 2},
          ProfileCase{"PIV", 100, 101.625, 0.5}, ProfileCase{"vertex", 50 + 200.0L / 3, 101 + 2.0 / 3, 0},
          ProfileCase{"PTV", 150, 101.5, -1}, ProfileCase{"tangent after", 180, 101.2, -1}})
        ExpectProfile(profile, c);
}

// L1 = 30, L2 = 70: PCV 70 at 102 − 0.6, PTV 170 at 102 − 0.7. At the PIV the grade is
// gm = (2·30 − 1·70)/100 = −0.1 %. First branch, x = p − 70:
// y = 101.4 + 0.02x + (gm − g1)x²/(2·30) = 101.4 + 0.02x − 0.00035x²; vertex at
// x = 0.02/0.0007 = 200/7, y = 101.4 + 0.02²/(4·0.00035) = 101.4 + 2/7; PIV x = 30:
// 101.4 + 0.6 − 0.315. Second branch, t = p − 100: y = 101.685 − 0.001t − 0.009t²/140;
// t = 35: 101.685 − 0.035 − 0.07875, grade −0.1 − 0.9·35/70 %; t = 70: 101.3.
TEST(Profile, AsymmetricParabolaAtItsEndsPivAndVertex) {
    const Profile profile = Profile::FromPivs(ThreePivs("30", "70"));
    for (const ProfileCase& c :
         {ProfileCase{"PCV", 70, 101.4, 2}, ProfileCase{"vertex", 70 + 200.0L / 7, 101.4 + 2.0 / 7, 0},
          ProfileCase{"PIV", 100, 101.685, -0.1}, ProfileCase{"second branch", 135, 101.57125, -0.55},
          ProfileCase{"PTV", 170, 101.3, -1}})
        ExpectProfile(profile, c);
}

// Without a curve the PIV is a point of the grade: 2 % up to it, −1 % from it.
// Nothing lies before the first PIV or past the last.
TEST(Profile, PivWithoutCurveAndOutsideThePivs) {
    const Profile profile = Profile::FromPivs(ThreePivs("", ""));
    EXPECT_EQ(profile.CurveAt(1).Radius(), 0);
    for (const ProfileCase& c :
         {ProfileCase{"before the PIV", 99.5L, 101.99, 2}, ProfileCase{"at the PIV", 100, 102, -1},
          ProfileCase{"after the PIV", 100.5L, 101.995, -1}})
        ExpectProfile(profile, c);
    for (const long double p : {-0.001L, 200.001L}) {
        EXPECT_FALSE(profile.ElevationAt(p)) << static_cast<double>(p);
        EXPECT_FALSE(profile.GradeAt(p)) << static_cast<double>(p);
    }
}

TEST(Profile, UnreadableElevationIsRefused) {
    StringGrid g = ThreePivs("50", "50");
    g.SetCell(piv::kElevation, 2, "1O2");
    EXPECT_THROW(Profile::FromPivs(g), ConversionError);
}

// The project's profile answers from the PIV table as it stands: after an edit, after
// the grade step moved the last PIV to the last station, and once an unreadable cell
// is mended.
TEST(Profile, ProjectProfileFollowsThePivTable) {
    Project p;
    p.pivgrid = ThreePivs("50", "50");
    EXPECT_NEAR(static_cast<double>(*p.profile().ElevationAt(100)), 101.625, kTol);  // as above

    // B raised by 1 m: the tangents rise 3 % and fall 2 %, so the parabola's offset is
    // e = L1·L2·(g2 − g1)/(2·(L1 + L2)) = 50·50·(−0.05)/200 = −0.625 at the PIV.
    p.pivgrid.SetCell(piv::kElevation, 2, "103");
    EXPECT_NEAR(static_cast<double>(*p.profile().ElevationAt(100)), 102.375, kTol);

    p.pivgrid.SetCell(piv::kElevation, 2, "1O3");
    EXPECT_THROW(p.profile(), ConversionError);
    p.pivgrid.SetCell(piv::kElevation, 2, "102");
    EXPECT_NEAR(static_cast<double>(*p.profile().ElevationAt(100)), 101.625, kTol);

    // Stations 0, 100, 200 and 240 m with the last PIV extended: C moves to 240 m at
    // 101, so the grade from B is −1/140 and 220 m lies on it at 102 − 120/140.
    p.settings.checkextenc = true;
    for (int r = 1; r <= 4; ++r) {
        p.estgrid.SetCell(est::kLabel, r, std::to_string(r - 1));
        p.estgrid.SetCell(est::kProgressiva, r, r < 4 ? std::to_string(100 * (r - 1)) + ".000" : "240.000");
    }
    p.estgrid.SetRowCount(5);
    TestUi ui;
    ASSERT_TRUE(CalculateGrade(p, ui));
    EXPECT_NEAR(static_cast<double>(*p.profile().ElevationAt(220)), 102 - 120.0 / 140, kTol);
}

// The curve's grades are its tangents' own, not the table's rounded cells: with B
// at 102.1 (the cells still say 2 % and −1 %) the tangents rise 2.1 % and fall
// 1.1 %, e = 50 · 50 · (−0.011 − 0.021) / 200 = −0.4. Within 0.009 m of its ends the
// curve answers (but where the tangent after it begins), as the grade calculation
// writes a station there: at 49.995 (x = −0.005) 102.1 + 0.021 · (−50.005) − 0.4 ·
// 0.0001² = 100 + 0.021 · 49.995 − 4e-9, on the tangent; at 49.98 the tangent,
// 100 + 0.021 · 49.98; at the PTV 150 both give 102.1 − 0.011 · 50.
TEST(Profile, NearItsEndsTheCurveAnswers) {
    StringGrid g = ThreePivs("50", "50");
    g.SetCell(4, 2, "102.1");
    const Profile profile = Profile::FromPivs(g);
    EXPECT_NEAR(static_cast<double>(*profile.ElevationAt(49.995L)), 101.049895 - 4e-9, kTol);
    EXPECT_NEAR(static_cast<double>(*profile.ElevationAt(49.98L)), 101.04958, kTol);
    EXPECT_NEAR(static_cast<double>(*profile.ElevationAt(150)), 101.55, kTol);
    EXPECT_NEAR(static_cast<double>(profile.TangentBefore(2).ElevationAt(150)), 101.55, kTol);
}

// The curve joining the "Rampa %" cells, as earlier builds took them: with B at 102.1
// the cells still say 2 % and −1 %, so e = 50 · 50 · (−0.01 − 0.02) / 200 = −0.375 and
// the PIV lies at 102.1 − 0.375; the PCV 50 at 102.1 − 0.02 · 50 = 101.1, 5 cm over
// the tangent there (100 + 0.021 · 50 = 101.05), which still runs between the PIVs
// (at 20: 100 + 0.021 · 20). The project's profile takes the cells while told to, and
// its tangents' own grades again afterwards (the PIV at 102.1 − 0.4, as above).
TEST(Profile, CurvesJoiningTheGradeCells) {
    StringGrid g = ThreePivs("50", "50");
    g.SetCell(piv::kElevation, 2, "102.1");
    const Profile cells = Profile::FromPivs(g, CurveGrades::OfGradeCells);
    EXPECT_NEAR(static_cast<double>(*cells.ElevationAt(100)), 101.725, kTol);
    EXPECT_NEAR(static_cast<double>(*cells.ElevationAt(50)), 101.1, kTol);
    EXPECT_NEAR(static_cast<double>(*cells.ElevationAt(20)), 100.42, kTol);
    EXPECT_NEAR(static_cast<double>(cells.CurveAt(1).Radius()), 100 / 0.03, 1e-6);

    Project p;
    p.pivgrid = g;
    p.pivsProfile.SetCurveGrades(CurveGrades::OfGradeCells);
    EXPECT_NEAR(static_cast<double>(*p.profile().ElevationAt(100)), 101.725, kTol);
    p.pivsProfile.SetCurveGrades(CurveGrades::OfTangents);
    EXPECT_NEAR(static_cast<double>(*p.profile().ElevationAt(100)), 101.7, kTol);

    g.SetCell(piv::kGrade, 1, "2,0");
    EXPECT_THROW(Profile::FromPivs(g, CurveGrades::OfGradeCells), ConversionError);
}
