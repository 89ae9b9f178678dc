// The bundled example driven through the core as the window drives it: open,
// restation, grade, "Calcular Projeto", volumes, save under a new name, reopen.
// The earthwork totals are checked against areas computed here, independently of
// the program, from the design and ground sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/commands/curves/Grade.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/Project.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"
#include "core/reports/MassHaulReport.h"
#include "core/reports/ReportPages.h"
#include "core/commands/sections/MassHaulCommands.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/commands/sections/StationTemplates.h"
#include "core/commands/sections/Superelevation.h"
#include "core/commands/sections/Widening.h"
#include "core/commands/sections/Volumes.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "core/tables/WideningColumns.h"
#include "core/tables/WidthColumns.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(VIALTRIX_SOURCE_DIR) / "examples";
constexpr const char* kExampleName = "BR-Exemplo";

// Columns of the volumes table: areas against the ground, the last running sums.
constexpr int kCutArea = 1, kFillArea = 2, kTotalCut = 30, kTotalFill = 31;

long double Number(const std::string& text) {
    long double v = 0;
    return TryStrToFloatDot(text, v) ? v : std::nanl("");
}

// ---- Areas between two sections, computed here from first principles ----

struct Areas {
    long double cut = 0, fill = 0;
};

// Integral over [0, w] of the positive and negative parts of a line from d0 to d1.
void AddLinearParts(long double d0, long double d1, long double w, Areas& a) {
    if ((d0 >= 0) == (d1 >= 0)) {
        const long double mean = (d0 + d1) / 2 * w;
        (mean >= 0 ? a.cut : a.fill) += std::fabs(mean);
        return;
    }
    const long double t = d0 / (d0 - d1) * w;  // where the line crosses zero
    (d0 >= 0 ? a.cut : a.fill) += std::fabs(d0) * t / 2;
    (d1 >= 0 ? a.cut : a.fill) += std::fabs(d1) * (w - t) / 2;
}

struct Polyline {
    std::vector<long double> x, y;
    // Linear interpolation; x ascending.
    long double At(long double v) const {
        const auto it = std::upper_bound(x.begin(), x.end(), v);
        const size_t i = std::clamp<size_t>(static_cast<size_t>(it - x.begin()), 1, x.size() - 1);
        const long double t = (v - x[i - 1]) / (x[i] - x[i - 1]);
        return y[i - 1] + t * (y[i] - y[i - 1]);
    }
};

Polyline PointsOf(const TSecao& s, bool skipDrains) {
    Polyline p;
    for (int i = 1; i <= s.NumPontos; ++i) {
        const auto k = static_cast<size_t>(i);
        if (skipDrains && (s.Codigos[k] == -7 || s.Codigos[k] == 7)) continue;
        p.x.push_back(s.Afastamentos[k]);
        p.y.push_back(s.Cotas[k]);
    }
    return p;
}

// Cut (ground above the design line) and fill (design above the ground) between
// the design's end offsets: the difference of two piecewise-linear lines is
// integrated exactly between every pair of consecutive break points.
Areas AreasBetween(const TSecao& design, const TSecao& ground, bool skipDrains) {
    const Polyline d = PointsOf(design, skipDrains), g = PointsOf(ground, false);
    Areas a;
    if (d.x.size() < 2 || g.x.size() < 2 || d.x.front() < g.x.front() || d.x.back() > g.x.back()) return a;
    for (size_t i = 1; i < d.x.size(); ++i) {
        const long double x0 = d.x[i - 1], x1 = d.x[i];
        if (x1 <= x0) continue;  // a vertical step of the design line encloses nothing
        std::vector<long double> breaks{x0};
        for (long double gx : g.x)
            if (gx > x0 && gx < x1) breaks.push_back(gx);
        breaks.push_back(x1);
        auto designAt = [&](long double v) { return d.y[i - 1] + (v - x0) / (x1 - x0) * (d.y[i] - d.y[i - 1]); };
        for (size_t k = 1; k < breaks.size(); ++k) {
            const long double u0 = breaks[k - 1], u1 = breaks[k];
            AddLinearParts(g.At(u0) - designAt(u0), g.At(u1) - designAt(u1), u1 - u0, a);
        }
    }
    return a;
}

// A stretch from a station marked "Obra de Arte" to the next station that names a
// template moves no earth.
std::vector<bool> StructureStations(const Project& p) {
    std::vector<bool> structure(static_cast<size_t>(p.estgrid.RowCount()), false);
    bool inside = false;
    for (int r = 1; r < p.estgrid.RowCount(); ++r) {
        const std::string cell = p.estgrid.Cell(est::kTemplate, r);
        if (!cell.empty()) inside = cell == "Obra de Arte";
        structure[static_cast<size_t>(r)] = inside;
    }
    return structure;
}

// Total cut and fill volumes by average end areas over the progressivas; fill
// swollen by `swell`.
Areas EarthworkTotals(const Project& p, long double swell) {
    const std::vector<bool> structure = StructureStations(p);
    std::vector<Areas> at(static_cast<size_t>(p.estgrid.RowCount()));
    for (int r = 1; r < p.estgrid.RowCount(); ++r)
        if (!structure[static_cast<size_t>(r)])
            at[static_cast<size_t>(r)] = AreasBetween(p.SecoesProjeto[static_cast<size_t>(r)],
                                                      p.SecoesPrimitivo[static_cast<size_t>(r)], p.settings.cbvsarg);
    Areas total;
    for (int r = 1; r + 1 < p.estgrid.RowCount(); ++r) {
        const long double half =
            (Number(p.estgrid.Cell(est::kProgressiva, r + 1)) - Number(p.estgrid.Cell(est::kProgressiva, r))) / 2;
        const Areas& a = at[static_cast<size_t>(r)];
        const Areas& b = at[static_cast<size_t>(r + 1)];
        total.cut += half * (a.cut + b.cut);
        total.fill += half * swell * (a.fill + b.fill);
    }
    return total;
}

// ---- The example ----

// What the program reported: the process log and the error boxes.
std::string Said(TestUi& ui) {
    std::string text;
    for (const std::string& line : ui.Log().Lines()) text += line + "\n";
    for (const TestUi::Box& box : ui.errors) text += box.caption + ": " + box.text + "\n";
    return text;
}

// A copy of the example in a fresh project folder, so the test writes nothing into
// the tree; its template lies in the program folder's templates, as shipped.
class ExampleProject : public test::ProjectFolderTest {
protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        ASSERT_TRUE(fs::exists(kExamples / (std::string(kExampleName) + ".prj"))) << "the example project is missing";
        fs::copy(kExamples, root / "obras", fs::copy_options::recursive);
        SeedShippedProgramFolder();
    }
    std::string PathOf(const std::string& name) const { return Obra(name + ".prj"); }
};

int StationsWithDesign(const Project& p) {
    int n = 0;
    for (int r = 1; r < p.estgrid.RowCount(); ++r) n += p.SecoesProjeto[static_cast<size_t>(r)].NumPontos > 1;
    return n;
}

// The cells where two tables differ: text that is not the same, or numbers further
// apart than `tolerance` (the project file keeps fewer decimals than some cells).
std::vector<std::string> Differences(const StringGrid& a, const StringGrid& b, long double tolerance) {
    std::vector<std::string> out;
    if (a.RowCount() != b.RowCount() || a.ColCount() != b.ColCount()) return {"table sizes differ"};
    for (int r = 0; r < a.RowCount(); ++r)
        for (int c = 0; c < a.ColCount(); ++c) {
            const std::string x = a.Cell(c, r), y = b.Cell(c, r);
            if (x == y) continue;
            long double u = 0, v = 0;
            if (TryStrToFloatDot(x, u) && TryStrToFloatDot(y, v) && std::fabs(u - v) <= tolerance) continue;
            if (out.size() < 10)
                out.push_back("col " + std::to_string(c) + " row " + std::to_string(r) + ": " + x + " / " + y);
        }
    return out;
}

// The part of a table its records keep in the project file: the first `columns`
// columns and `rows` rows (a reopened crossfall table keeps a spare row at its end).
StringGrid Kept(StringGrid g, int columns, int rows) {
    g.SetColCount(columns);
    g.SetRowCount(rows);
    return g;
}

TEST_F(ExampleProject, RecalculatedSavedAndReopenedComesBackTheSame) {
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, PathOf(kExampleName))) << Said(ui);
    const int pihs = p.pihgrid.RowCount() - 1;
    ASSERT_GE(pihs, 10);
    p.settings.checkelevacao = p.settings.checklargura = true;  // opening unticks them

    ASSERT_TRUE(CalculateStationing(p, ui)) << Said(ui);
    const int stations = p.estgrid.RowCount() - 1;
    ASSERT_GE(stations, 400) << "about 10 km at 20 m";
    ASSERT_TRUE(CalculateGrade(p, ui)) << Said(ui);
    for (int r = 1; r <= stations; ++r)
        ASSERT_TRUE(std::isfinite(Number(p.estgrid.Cell(est::kGrade, r)))) << "grade, row " << r;

    p.settings.volbox = false;  // the volumes are their own stage below
    ASSERT_TRUE(CalculateProject(p, ui)) << Said(ui);
    ASSERT_GE(StationsWithDesign(p), stations * 3 / 4) << "design sections";
    ASSERT_TRUE(CalculateVolumes(p, ui)) << Said(ui);
    const long double cut = Number(p.volgrid.Cell(kTotalCut, stations - 1));
    const long double fill = Number(p.volgrid.Cell(kTotalFill, stations - 1));
    EXPECT_GT(cut, 1000);
    EXPECT_GT(fill, 1000);

    p.ArquivoProjeto = PathOf("Copia");
    ASSERT_TRUE(WriteProjectFile(p, ui)) << Said(ui);
    Project q;
    ASSERT_TRUE(OpenProject(q, ui, PathOf("Copia"))) << Said(ui);
    // The file keeps coordinates to the millimetre; everything else comes back as it was.
    const std::vector<std::string> none;
    EXPECT_EQ(Differences(q.pihgrid, p.pihgrid, 0.0005L), none);
    EXPECT_EQ(Differences(q.estgrid, p.estgrid, 0.0005L), none);  // stations, ground, grade, templates
    EXPECT_EQ(Differences(q.pivgrid, p.pivgrid, 0), none);
    // The curves' superelevation and widening (columns 0-9 and 0-8, 5 decimals kept),
    // the crossfalls of the stations (3 decimals kept) and their widths.
    const int stationRows = p.estgrid.RowCount();
    EXPECT_EQ(Differences(Kept(q.segrid, 10, p.segrid.RowCount()), Kept(p.segrid, 10, p.segrid.RowCount()), 5e-6L),
              none);
    EXPECT_EQ(Differences(Kept(q.slgrid, 9, p.slgrid.RowCount()), Kept(p.slgrid, 9, p.slgrid.RowCount()), 5e-6L), none);
    EXPECT_EQ(Differences(Kept(q.gridelevacao, 6, stationRows), Kept(p.gridelevacao, 6, stationRows), 5e-4L + 1e-9L),
              none);
    EXPECT_EQ(Differences(q.gridlargura, p.gridlargura, 0), none);
    q.settings.checkelevacao = q.settings.checklargura = true;
    // The design sections are kept to the millimetre too: calculated anew from the
    // reopened project they give the same volumes.
    q.settings.volbox = true;
    ASSERT_TRUE(CalculateProject(q, ui)) << Said(ui);
    EXPECT_EQ(Differences(q.volgrid, p.volgrid, 0), none);
}

// With the geological layers left out, the volumes table's running sums are the
// average-end-area volumes of the areas against the ground, the fill swollen.
TEST_F(ExampleProject, EarthworkTotalsEqualAverageEndAreasOfTheSections) {
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, PathOf(kExampleName))) << Said(ui);
    p.settings.volbox = false;
    ASSERT_TRUE(CalculateProject(p, ui)) << Said(ui);
    p.settings.nccv = false;
    ASSERT_TRUE(CalculateVolumes(p, ui)) << Said(ui);

    const int last = p.estgrid.RowCount() - 1;
    const Areas expected = EarthworkTotals(p, Number(p.settings.fatempolcv));
    ASSERT_GT(expected.cut, 1000);
    ASSERT_GT(expected.fill, 1000);
    // The table rounds areas to 1 mm² and half distances and volumes to 1 mm: at
    // most 0.0005 x 2 x 10 m + 0.0005 (x 1.3 for fill) off per 20 m interval, so
    // 0.02 m³ per station bounds the total.
    const double tolerance = 0.02 * last;
    EXPECT_NEAR(static_cast<double>(Number(p.volgrid.Cell(kTotalCut, last - 1))), static_cast<double>(expected.cut),
                tolerance);
    EXPECT_NEAR(static_cast<double>(Number(p.volgrid.Cell(kTotalFill, last - 1))), static_cast<double>(expected.fill),
                tolerance);
    // And station by station.
    const std::vector<bool> structure = StructureStations(p);
    for (int r = 1; r <= last; ++r) {
        if (structure[static_cast<size_t>(r)]) continue;
        const Areas a = AreasBetween(p.SecoesProjeto[static_cast<size_t>(r)], p.SecoesPrimitivo[static_cast<size_t>(r)],
                                     p.settings.cbvsarg);
        EXPECT_NEAR(static_cast<double>(Number(p.volgrid.Cell(kCutArea, r))), static_cast<double>(a.cut), 1e-3) << r;
        EXPECT_NEAR(static_cast<double>(Number(p.volgrid.Cell(kFillArea, r))), static_cast<double>(a.fill), 1e-3) << r;
    }
}

// The mass-haul diagram of the whole road: its last ordinate is the total cut less
// the total fill, every balance line lies on the curve at both of its ends, and
// the report lists one row per line.
TEST_F(ExampleProject, MassHaulOfTheExampleBalancesItsVolumes) {
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, PathOf(kExampleName))) << Said(ui);
    ASSERT_TRUE(CalculateProject(p, ui)) << Said(ui);
    const auto request = ResolveMassHaulRange(p, {}, ui);
    ASSERT_TRUE(request) << Said(ui);
    const MassHaulDiagram d = BuildMassHaulDiagram(p, *request);
    const int last = p.estgrid.RowCount() - 1;
    ASSERT_EQ(static_cast<int>(d.stations.size()), last);
    const long double net = Number(p.volgrid.Cell(kTotalCut, last - 1)) - Number(p.volgrid.Cell(kTotalFill, last - 1));
    EXPECT_NEAR(static_cast<double>(d.stations.back().ordinate), static_cast<double>(net), 0.001 * last);
    ASSERT_FALSE(d.segments.empty());
    // The curve's ordinate at a progressiva, between its stations.
    auto curveAt = [&](long double x) {
        for (size_t i = 1; i < d.stations.size(); ++i) {
            const MassHaulStation &a = d.stations[i - 1], &b = d.stations[i];
            if (x >= a.progressiva && x <= b.progressiva && b.progressiva > a.progressiva)
                return a.ordinate + (b.ordinate - a.ordinate) * (x - a.progressiva) / (b.progressiva - a.progressiva);
        }
        return std::nanl("");
    };
    for (const BalanceSegment& s : d.segments) {
        EXPECT_GT(s.Volume, 0);
        for (long double end : {s.ProgressivaInicio, s.ProgressivaFim})
            EXPECT_NEAR(static_cast<double>(curveAt(end)), static_cast<double>(s.OrdenadaInicio), 1e-6) << end;
        EXPECT_NEAR(static_cast<double>(std::fabs(curveAt(s.ProgressivaPico) - s.OrdenadaInicio)),
                    static_cast<double>(s.Volume), 1e-6);
    }
    const auto report = MassHaulReport(
        p, d.segments,
        [] {
            return ReportDate{2026, 1, 2};
        },
        ui);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->entries.size(), d.segments.size());
    EXPECT_FALSE(LayOutReport(*report).pages.empty());
}

// The platform of "Pista Simples" (edges at ±5 m, 3 % down from the axis) at the
// crossfalls of a station (%, positive up from the axis), turned about its axis:
// each edge 5 m × its crossfall above the grade, the axis on the grade.
void ExpectPlatformCrossfalls(const Project& p, int row, long double left, long double right) {
    const TSecao& d = p.SecoesProjeto[static_cast<size_t>(row)];
    const long double grade = StrToFloatDot(p.estgrid.Cell(est::kGrade, row));
    const std::string station = "station " + p.estgrid.Cell(est::kLabel, row);
    struct Expected {
        int code;
        long double offset, height;
    } points[] = {{-5, -5, 5 * left / 100}, {5, 5, 5 * right / 100}};
    for (const Expected& e : points) {
        int found = -1;
        for (int k = 1; k <= d.NumPontos; ++k)
            if (d.Codigos[static_cast<size_t>(k)] == e.code) found = k;
        ASSERT_GE(found, 1) << station << " edge " << e.code;
        EXPECT_NEAR(static_cast<double>(d.Afastamentos[static_cast<size_t>(found)]), static_cast<double>(e.offset),
                    1e-9)
            << station;
        EXPECT_NEAR(static_cast<double>(d.Cotas[static_cast<size_t>(found)] - grade), static_cast<double>(e.height),
                    1e-5)
            << station << " edge " << e.code;
    }
    for (int k = 1; k <= d.NumPontos; ++k) {
        if (d.Afastamentos[static_cast<size_t>(k)] != 0) continue;
        EXPECT_NEAR(static_cast<double>(d.Cotas[static_cast<size_t>(k)] - grade), 0, 1e-9) << station;
    }
}

// The example's first curve: circular, R 450, 24° to the left (segrid column 9
// negative), PC at 25.349, arc 450 × 24π/180 = 188.496, PT at 213.845. With 80 km/h,
// Rmin 230 and 8 %: rate 8 × (2 × 230/450 − 230²/450²) = 6.08 → 7 %; run-off about
// the axis ("c", w 5): max(40, 7 × 5 / 0.50, 14070 / 450) = 70; run-out 70 × 3/7 = 30.
// Two thirds of the run-off on the tangent would leave the normal crown at 25.349 −
// 46.667 − 30 = −51.318, before the road's first station (0): the run moves forward
// by 51.318, keeping its lengths, so the crown is left at 0, the right side is level
// at 30 and full superelevation holds from 48.682 + 51.318 = 100 to 213.845 − 23.333
// = 190.512. The outer side is the right one.
//   station 1 (x 20): right −3 × (1 − 20 / 30) = −1, the left at the normal −3;
//   station 2 (x 40): right 7 × 10 / 70 = 1, the left still −3 (1 < 3);
//   station 4 (x 80): 7 × 50 / 70 = 5 on both sides, the left down;
//   every station between 100 and 190.512: +7 right, −7 left.
// The widening of the curve is 0: with R 450, LB 10 (two 5 m halves), V 80, the CO
// vehicle (U 2.60, E 6.10, F 1.20) and GL 0.90: 2 × (2.60 + 6.10² / 900 + 0.90) +
// (√(450² + 1.20 × 13.40) − 450) + 80 / (10 √450) − 10 = 7.0827 + 0.0179 + 0.3771 − 10
// < 0, so the edges keep their 5 m.
void ExpectFirstCurveTurned(const Project& p) {
    ASSERT_EQ(p.segrid.Cell(se::kCurveType, 1), "Curva Circular");
    EXPECT_NEAR(static_cast<double>(Number(p.segrid.Cell(se::kRate, 1))), 7, 1e-9);
    EXPECT_LT(Number(p.segrid.Cell(se::kDeflection, 1)), 0);
    const struct {
        long double from, to, left, right;
    } stretches[] = {{20, 20, -3, -1}, {40, 40, -3, 1}, {80, 80, -5, 5}, {100.001L, 190.511L, -7, 7}};
    for (const auto& s : stretches) {
        int checked = 0;
        for (int r = 1; r < p.estgrid.RowCount(); ++r) {
            const long double x = Number(p.estgrid.Cell(est::kProgressiva, r));
            if (x < s.from - 1e-6L || x > s.to + 1e-6L || TemplateCell(p, r) == kObraDeArte) continue;
            const std::string station = "station " + p.estgrid.Cell(est::kLabel, r);
            EXPECT_EQ(p.gridelevacao.Cell(crossfall::kState, r), "s") << station;
            // A reopened table keeps 3 decimals of the crossfalls.
            EXPECT_NEAR(static_cast<double>(Number(p.gridelevacao.Cell(crossfall::kLeft, r))),
                        static_cast<double>(s.left), 5e-4)
                << station;
            EXPECT_NEAR(static_cast<double>(Number(p.gridelevacao.Cell(crossfall::kRight, r))),
                        static_cast<double>(s.right), 5e-4)
                << station;
            if (s.from < s.to) {
                EXPECT_EQ(p.gridlargura.Cell(width::kState, r), "sm") << station;
                EXPECT_NEAR(static_cast<double>(Number(p.gridlargura.Cell(width::kLeft, r))), 5, 1e-9) << station;
                EXPECT_NEAR(static_cast<double>(Number(p.gridlargura.Cell(width::kRight, r))), 5, 1e-9) << station;
            }
            ExpectPlatformCrossfalls(p, r, s.left, s.right);
            ++checked;
        }
        EXPECT_GT(checked, 0) << "no station from " << static_cast<double>(s.from);
    }
}

// The example is saved with "Super Elevação" and "Super Largura" ticked and
// calculated for a Class 2 road on level ground (80 km/h, Rmin 230 m, 8 %, the CO
// vehicle): its design sections are turned in the curves as the file is opened.
// Opening unticks both options; ticked again, the stations, the grade and "Calcular
// Projeto" turn them the same way from the stored curve tables.
TEST_F(ExampleProject, SuperelevatedAndWidenedCurvesTurnTheirDesignSections) {
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, PathOf(kExampleName))) << Said(ui);
    Settings& s = p.settings;
    ASSERT_TRUE(p.SuperElevacaoCalculada && p.SuperLarguraCalculada);
    EXPECT_FALSE(s.checkelevacao || s.checklargura);
    const std::pair<const std::string*, long double> criteria[] = {
        {&s.editvelocdiret, 80},       {&s.editraiomin, 230},         {&s.editsuperelevperc, 8},
        {&s.editlargurafisica, 2.60L}, {&s.editdistanciaeixo, 6.10L}, {&s.editbalancodireito, 1.20L}};
    for (const auto& [field, value] : criteria)
        EXPECT_NEAR(static_cast<double>(Number(*field)), static_cast<double>(value), 1e-9);
    {
        SCOPED_TRACE("as opened");
        ExpectFirstCurveTurned(p);
    }
    s.checkelevacao = s.checklargura = true;
    ASSERT_TRUE(CalculateStationing(p, ui)) << Said(ui);
    ASSERT_TRUE(CalculateGrade(p, ui)) << Said(ui);
    s.volbox = false;
    ASSERT_TRUE(CalculateProject(p, ui)) << Said(ui);
    for (const TestUi::Box& box : ui.errors) EXPECT_EQ(box.caption.find("Super"), std::string::npos) << box.text;
    SCOPED_TRACE("calculated again");
    ExpectFirstCurveTurned(p);
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

// The crossfall (%) of a design section's left (code -5) or right (code 5) edge
// against its axis point.
long double SectionCrossfall(const TSecao& d, int code) {
    long double xe = 0, ye = 0, x0 = 0, y0 = 0;
    for (int k = 1; k <= d.NumPontos; ++k) {
        const auto i = static_cast<size_t>(k);
        if (d.Codigos[i] == code) xe = d.Afastamentos[i], ye = d.Cotas[i];
        if (d.Codigos[i] == 0) x0 = d.Afastamentos[i], y0 = d.Cotas[i];
    }
    return xe == x0 ? std::nanl("") : (ye - y0) / std::fabs(xe - x0) * 100;
}

int RowAt(const Project& p, long double progressiva) {
    for (int r = 1; r < p.estgrid.RowCount(); ++r)
        if (std::fabs(Number(p.estgrid.Cell(est::kProgressiva, r)) - progressiva) < 1e-3L) return r;
    return 0;
}

// The example's curves follow one another closely: their superelevation runs are
// joined, the sections carry the crossfalls of the table, and the only neighbouring
// stations whose crossfall changes faster than 80 km/h allows (0.50 % of relative
// gradient over the 5 m rotation width: 0.1 % per metre) lie on the runs of curves
// marked as having too short a tangent.
TEST_F(ExampleProject, JoinedSuperelevationRunsAreBuiltIntoTheSections) {
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, PathOf(kExampleName))) << Said(ui);
    p.settings.checkelevacao = p.settings.checklargura = true;
    ASSERT_TRUE(CalculateStationing(p, ui)) << Said(ui);
    ASSERT_TRUE(CalculateGrade(p, ui)) << Said(ui);
    p.settings.volbox = false;
    ASSERT_TRUE(CalculateProject(p, ui)) << Said(ui);
    const StringGrid& g = p.gridelevacao;

    // PIH 2 turns left at 7 % (left side -7) with its PT at 213.845, full until
    // 213.845 - 70 / 3 = 190.512; PIH 3 turns right at 7 % with its SC at 343.239.
    // Station 280: -7 + 14 × (280 - 190.512) / (343.239 - 190.512) = 1.20309.
    const int r280 = RowAt(p, 280);
    ASSERT_GT(r280, 0);
    EXPECT_NEAR(static_cast<double>(Number(g.Cell(crossfall::kLeft, r280))), 1.20309, 1e-4);
    EXPECT_NEAR(static_cast<double>(Number(g.Cell(crossfall::kRight, r280))), -1.20309, 1e-4);

    // Every section has the crossfalls of its row (station 139 among them, in the
    // access-type compound curve of PIH 10).
    bool saw139 = false;
    for (int r = 1; r < g.RowCount(); ++r) {
        const TSecao& d = p.SecoesProjeto[static_cast<size_t>(r)];
        if (d.NumPontos < 2) continue;
        saw139 = saw139 || g.Cell(crossfall::kLabel, r) == "139";
        EXPECT_NEAR(static_cast<double>(SectionCrossfall(d, -5)),
                    static_cast<double>(Number(g.Cell(crossfall::kLeft, r))), 0.01)
            << "station " << g.Cell(crossfall::kLabel, r);
        EXPECT_NEAR(static_cast<double>(SectionCrossfall(d, 5)),
                    static_cast<double>(Number(g.Cell(crossfall::kRight, r))), 0.01)
            << "station " << g.Cell(crossfall::kLabel, r);
    }
    EXPECT_TRUE(saw139);

    // Between the SC and the CS of every curve with spirals the outer side is at the
    // curve's full rate.
    int pih = 0;
    bool onArc = false;
    for (int r = 1; r < g.RowCount(); ++r) {
        const std::string label = p.estgrid.Cell(est::kDescription, r);
        if (label.find("SC") != std::string::npos)
            onArc = true, pih = static_cast<int>(Number(p.estgrid.Cell(est::kPihIndex, r)));
        if (onArc && pih >= 2) {
            const bool right = Number(p.segrid.Cell(se::kDeflection, pih - 1)) > 0;
            EXPECT_NEAR(static_cast<double>(Number(g.Cell(right ? 3 : 4, r))),
                        static_cast<double>(Number(p.segrid.Cell(se::kRate, pih - 1))), 1e-9)
                << "station " << g.Cell(crossfall::kLabel, r) << " PIH " << pih;
        }
        if (label.find("CS") != std::string::npos) onArc = false;
    }

    // Steeper changes only on the runs of curves marked in column 15.
    int marked = 0;
    for (int c = 1; c < p.segrid.RowCount(); ++c) marked += !p.segrid.Cell(se::kStatus, c).empty();
    EXPECT_GT(marked, 0);
    auto markedRunHolds = [&](long double x) {
        for (int c = 1; c < p.segrid.RowCount(); ++c)
            if (!p.segrid.Cell(se::kStatus, c).empty() && Number(p.segrid.Cell(se::kPaEntrada, c)) <= x &&
                x <= Number(p.segrid.Cell(se::kPaSaida, c)))
                return true;
        return false;
    };
    for (int r = 1; r + 1 < g.RowCount(); ++r) {
        const long double x0 = Number(g.Cell(crossfall::kProgressiva, r)),
                          x1 = Number(g.Cell(crossfall::kProgressiva, r + 1));
        const long double change =
            std::max(std::fabs(Number(g.Cell(crossfall::kLeft, r + 1)) - Number(g.Cell(crossfall::kLeft, r))),
                     std::fabs(Number(g.Cell(crossfall::kRight, r + 1)) - Number(g.Cell(crossfall::kRight, r))));
        if (change > 0.1L * (x1 - x0) + 2e-5L) {  // the cells keep 5 decimals
            EXPECT_TRUE(markedRunHolds(x0) && markedRunHolds(x1))
                << "stations " << g.Cell(crossfall::kLabel, r) << " and " << g.Cell(crossfall::kLabel, r + 1) << ": "
                << static_cast<double>(change) << " % over " << static_cast<double>(x1 - x0) << " m";
        }
    }
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

// The offset of a design section's edge (code -5 left, 5 right) from its axis; NaN
// for a section without it.
long double EdgeOffset(const TSecao& d, int code) {
    for (int k = 1; k <= d.NumPontos; ++k)
        if (d.Codigos[static_cast<size_t>(k)] == code) return std::fabs(d.Afastamentos[static_cast<size_t>(k)]);
    return std::nanl("");
}

// The station row of a curve's key point ("TS", "ST", ...) of PIH `pih`; 0 when none.
int KeyRow(const Project& p, int pih, const std::string& label) {
    for (int r = 1; r < p.estgrid.RowCount(); ++r)
        if (p.estgrid.Cell(est::kDescription, r).find(label) != std::string::npos &&
            Number(p.estgrid.Cell(est::kPihIndex, r)) == pih)
            return r;
    return 0;
}

// The curves' tables and design sections as a designer checks them, after the
// calculation and again after a save and reopen.
void ExpectCurvesSharpEndsAndRuns(const Project& p) {
    const StringGrid& se = p.segrid;
    const StringGrid& g = p.gridelevacao;
    int spirals = 0;
    for (int c = 1; c < se.RowCount(); ++c) {
        const std::string type = se.Cell(se::kCurveType, c);
        if (type != "Espiral de Entrada" && type != "Espiral de Saida") continue;
        ++spirals;
        const int pih = c + 1;
        // The sharp end carries the curve's rate: the outer side up, the inner down.
        const int r = KeyRow(p, pih, type == "Espiral de Entrada" ? "ST" : "TS");
        ASSERT_GT(r, 0) << "PIH " << pih;
        const long double rate = Number(se.Cell(se::kRate, c));
        const bool right = Number(se.Cell(se::kDeflection, c)) > 0;
        const std::string at = "PIH " + std::to_string(pih) + " station " + p.estgrid.Cell(est::kLabel, r);
        EXPECT_NEAR(static_cast<double>(Number(g.Cell(right ? 3 : 4, r))), static_cast<double>(rate), 5e-4) << at;
        EXPECT_NEAR(static_cast<double>(Number(g.Cell(right ? 4 : 3, r))), static_cast<double>(-rate), 5e-4) << at;
        const TSecao& d = p.SecoesProjeto[static_cast<size_t>(r)];
        EXPECT_NEAR(static_cast<double>(SectionCrossfall(d, right ? -5 : 5)), static_cast<double>(rate), 0.01) << at;
    }
    EXPECT_EQ(spirals, 2);
    // PIH 11, entry spiral: Ls 100 turning 10° to the left, radius 100 / (2 × 0.174533)
    // = 286.479 at its ST (3036.129): 8 × (460 / 286.479 - 230² / 286.479²) = 7.689 →
    // 8 %, the right side outside. With U 4.50, E 10.00, F 2.00, V 80 and the 10 m
    // platform (GL 0.90): 2 (4.50 + 100 / 572.958 + 0.90) + (√(286.479² + 44) - 286.479)
    // + 80 / (10 √286.479) - 10 = 11.14907 + 0.07679 + 0.47266 - 10 = 1.699 → 1.70 m,
    // half on each side: the edges at 5.85 m.
    const int st = KeyRow(p, 11, "ST");
    ASSERT_GT(st, 0);
    EXPECT_NEAR(static_cast<double>(Number(p.estgrid.Cell(est::kProgressiva, st))), 3036.129, 1e-3);
    EXPECT_NEAR(static_cast<double>(Number(g.Cell(crossfall::kRight, st))), 8, 5e-4);
    EXPECT_NEAR(static_cast<double>(Number(p.slgrid.Cell(widening::kWidening, 10))), 1.7, 1e-9);
    for (int code : {-5, 5})
        EXPECT_NEAR(static_cast<double>(EdgeOffset(p.SecoesProjeto[static_cast<size_t>(st)], code)), 5.85, 1e-9)
            << code;

    // Every curve's widening points in order; where only one curve widens, its
    // sections' edges never step inward towards its full stretch.
    struct Points {
        long double P[4];
    };
    std::vector<Points> runs;
    for (int c = 1; c < p.slgrid.RowCount(); ++c) {
        if (p.slgrid.Cell(widening::kP1, c).empty()) continue;
        Points w{};
        for (int i = 0; i < 4; ++i) w.P[i] = Number(p.slgrid.Cell(widening::kP1 + i, c));
        for (int i = 0; i < 3; ++i) EXPECT_LE(w.P[i], w.P[i + 1]) << "PIH " << c + 1 << " P" << i + 1;
        runs.push_back(w);
    }
    auto holders = [&](long double x) {
        std::vector<const Points*> in;
        for (const Points& w : runs)
            if (w.P[0] <= x && x <= w.P[3]) in.push_back(&w);
        return in;
    };
    int widened = 0;
    for (int r = 1; r + 1 < p.estgrid.RowCount(); ++r) {
        const long double x0 = Number(p.estgrid.Cell(est::kProgressiva, r)),
                          x1 = Number(p.estgrid.Cell(est::kProgressiva, r + 1));
        const auto a = holders(x0), b = holders(x1);
        if (a.size() != 1 || b.size() != 1 || a[0] != b[0]) continue;
        const Points& w = *a[0];
        const TSecao &d0 = p.SecoesProjeto[static_cast<size_t>(r)], &d1 = p.SecoesProjeto[static_cast<size_t>(r + 1)];
        for (int code : {-5, 5}) {
            const long double e0 = EdgeOffset(d0, code), e1 = EdgeOffset(d1, code);
            if (std::isnan(e0) || std::isnan(e1)) continue;
            const std::string at =
                "stations " + p.estgrid.Cell(est::kLabel, r) + " and " + p.estgrid.Cell(est::kLabel, r + 1);
            if (x1 <= w.P[1]) {
                EXPECT_GE(e1, e0 - 1e-9) << at << " edge " << code;  // towards full widening
            }
            if (x0 >= w.P[2]) {
                EXPECT_LE(e1, e0 + 1e-9) << at << " edge " << code;  // away from it
            }
            widened += e0 > 5 + 1e-9;
        }
    }
    EXPECT_GT(widened, 0);

    // The first curve's run begins at the road's first station, in its normal crown.
    EXPECT_GE(Number(se.Cell(se::kPaEntrada, 1)), Number(p.estgrid.Cell(est::kProgressiva, 1)));
    EXPECT_EQ(g.Cell(crossfall::kState, 1), "n");
    const int last = p.estgrid.RowCount() - 1;
    for (int c = 1; c < se.RowCount(); ++c)
        if (!se.Cell(se::kPaSaida, c).empty()) {
            EXPECT_LE(Number(se.Cell(se::kPaSaida, c)), Number(p.estgrid.Cell(est::kProgressiva, last)))
                << "PIH " << c + 1;
        }
}

// With a vehicle that needs widening on the example (U 4.50, E 10.00, F 2.00).
TEST_F(ExampleProject, SingleSpiralsAreFullAtTheirSharpEndsAndSectionsWidenTowardsThem) {
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, PathOf(kExampleName))) << Said(ui);
    Settings& s = p.settings;
    s.checkelevacao = s.checklargura = true;
    s.editlargurafisica = "4.50";
    s.editdistanciaeixo = "10.00";
    s.editbalancodireito = "2.00";
    ASSERT_TRUE(CalculateStationing(p, ui)) << Said(ui);
    ASSERT_TRUE(CalculateGrade(p, ui)) << Said(ui);
    s.volbox = false;
    ASSERT_TRUE(CalculateProject(p, ui)) << Said(ui);
    {
        SCOPED_TRACE("calculated");
        ExpectCurvesSharpEndsAndRuns(p);
    }
    p.ArquivoProjeto = PathOf("Copia");
    ASSERT_TRUE(WriteProjectFile(p, ui)) << Said(ui);
    Project q;
    ASSERT_TRUE(OpenProject(q, ui, PathOf("Copia"))) << Said(ui);
    SCOPED_TRACE("saved and reopened");
    ExpectCurvesSharpEndsAndRuns(q);
}

}  // namespace
}  // namespace vialtrix
