// The curve and alignment reports' entries on small stationed alignments.
#include "core/reports/CurveReports.h"

#include <gtest/gtest.h>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/Project.h"
#include "core/reports/ReportPages.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "support/CurveReportFixture.h"

namespace vialtrix {
namespace {

const ReportClock kClock = [] { return ReportDate{2026, 12, 12}; };

std::vector<std::string> Cells(const ReportEntry& e, size_t line) {
    return line < e.lines.size() ? e.lines[line].cells : std::vector<std::string>{};
}

TEST(HorizontalCurvesReport, CircularCurveWorkedByHand) {
    // T = 450 tan 15° = 120.577, arc = 450 π/6 = 235.619: PC at 1000 − 120.577 =
    // 879.423 = 43 × 20 + 19.423, PT at 879.423 + 235.619 = 1115.042 = 55 × 20 + 15.042;
    // the end lies 1000 − 120.577 on: 1994.465 m.
    Project p = test::ThreePihs("Curva Circular", {"450"});
    TestUi ui;
    const ReportContent c = HorizontalCurvesReport(p, kClock, ui);
    EXPECT_EQ(c.title, "RELATÓRIO DE CURVAS HORIZONTAIS");
    EXPECT_EQ(c.company, "Construtora Alfa");
    EXPECT_EQ(c.date, "Data: 12/12/2026");
    const std::vector<std::string> info{"Município: Itajaí", "Microbacia: Rio Novo", "Trecho: km 0 - km 2",
                                        "Arquivo: /obras/br.prj", "Extensão: 1.994 km"};
    EXPECT_EQ(c.informationLines, info);
    EXPECT_DOUBLE_EQ(c.margins.left, 20);
    EXPECT_DOUBLE_EQ(c.margins.top, 10);
    // Second header line: Norte (y) before Este (x), as in the first.
    EXPECT_EQ(c.layouts[1].columns[1].title, "Norte (y)");
    EXPECT_EQ(c.layouts[1].columns[2].title, "Este (x)");
    ASSERT_EQ(c.entries.size(), 3u);
    EXPECT_EQ(Cells(c.entries[0], 0)[1], "INÍCIO");
    EXPECT_EQ(c.entries[0].lines.size(), 1u);
    EXPECT_EQ(Cells(c.entries[2], 0)[1], "FINAL");
    const auto pih = Cells(c.entries[1], 0);
    EXPECT_EQ(pih[0], "PIH-1");
    EXPECT_EQ(pih[1], "Curva Circular");
    EXPECT_EQ(pih[2], "1000.000");
    EXPECT_EQ(pih[5], "450.000");
    EXPECT_EQ(pih[6], "235.619");
    EXPECT_EQ(pih[7], "120.577");
    ASSERT_EQ(c.entries[1].lines.size(), 3u);
    EXPECT_EQ(Cells(c.entries[1], 1)[0], "PC=43+19.423");
    EXPECT_EQ(Cells(c.entries[1], 1)[1], "879.423");  // Norte of the PC, on the first tangent
    EXPECT_EQ(Cells(c.entries[1], 1)[2], "0.000");
    EXPECT_EQ(Cells(c.entries[1], 2)[0], "PT=55+15.042");
    // PT = PIH + 120.577 (cos 30°, sin 30°) = (1104.423, 60.289)
    EXPECT_EQ(Cells(c.entries[1], 2)[1], "1104.423");
    EXPECT_EQ(Cells(c.entries[1], 2)[2], "60.289");
    EXPECT_FALSE(LayOutReport(c).pages.empty());
}

// Each listing lies on A4 (210 x 297 mm) within its margins: its widest line of
// columns (180 mm in the vertical-curve and alignment listings) fits between the
// 20 mm and the 10 mm margins, and so does every text of its pages.
TEST(CurveReports, EveryListingFitsOnA4WithinItsMargins) {
    Project p = test::ThreePihs("Curva Circular", {"450"});
    TestUi ui;
    for (const ReportContent& c :
         {HorizontalCurvesReport(p, kClock, ui), VerticalCurvesReport(p, kClock, ui), AlignmentReport(p, kClock, ui)}) {
        SCOPED_TRACE(c.title);
        for (const ReportLineLayout& layout : c.layouts) {
            double width = 0;
            for (const ReportColumn& col : layout.columns) width += col.width;
            EXPECT_LE(width, 210 - c.margins.left - c.margins.right + 1e-9);
        }
        const ReportDocument doc = LayOutReport(c);
        EXPECT_DOUBLE_EQ(doc.pageWidth, 210);
        EXPECT_DOUBLE_EQ(doc.pageHeight, 297);
        for (const ReportPage& page : doc.pages)
            for (const ReportText& t : page.texts) {
                EXPECT_GE(t.x, c.margins.left - 1e-9) << t.text;
                EXPECT_LE(t.x + t.width, 210 - c.margins.right + 1e-9) << t.text;
                EXPECT_LE(t.y + t.height, 297 - c.margins.bottom + 1e-9) << t.text;
            }
    }
}

TEST(HorizontalCurvesReport, RowsWithoutCurveAndStarredParameters) {
    Project p = test::ThreePihs("Curva Circular", {"450"});
    p.pihgrid.SetCell(pih::kParam1, 2, "*450");
    TestUi ui;
    const ReportContent c = HorizontalCurvesReport(p, kClock, ui);
    ASSERT_EQ(c.entries.size(), 3u);
    EXPECT_EQ(Cells(c.entries[1], 0)[1], "SEM CURVA");
    EXPECT_EQ(Cells(c.entries[1], 0)[4], "");
    EXPECT_EQ(c.entries[1].lines.size(), 1u);
}

TEST(CurveReports, TransitionDevelopmentIsTheArcInOneReportAndTheWholeCurveInTheOther) {
    // R 450, spirals of 60 and 80 m: the arc turns 30° − (60 + 80)/(2 · 450) rad.
    Project p = test::ThreePihs("Curva de Transição", {"450", "60", "80"});
    TestUi ui;
    const long double arc = 450 * (3.14159265358979323846L / 6 - 140.0L / 900);  // 157.841
    const ReportContent h = HorizontalCurvesReport(p, kClock, ui);
    const auto pih = Cells(h.entries[1], 0);
    EXPECT_EQ(pih[5], "450.000");
    EXPECT_EQ(pih[6], FormatRealField(arc, 15, 0, 3));
    EXPECT_EQ(pih[7], "");  // no tangent printed
    ASSERT_EQ(h.entries[1].lines.size(), 5u);
    for (size_t i = 1; i <= 4; ++i)
        EXPECT_EQ(Cells(h.entries[1], i)[0].substr(0, 3),
                  std::vector<std::string>({"TS=", "SC=", "CS=", "ST="})[i - 1]);
    const ReportContent a = AlignmentReport(p, kClock, ui);
    const std::string whole = FormatRealField(arc + 140, 15, 0, 3);
    int curveRows = 0;
    for (const ReportEntry& e : a.entries)
        if (!e.lines[0].cells[7].empty()) {
            EXPECT_EQ(e.lines[0].cells[7], whole) << e.lines[0].cells[0];
            EXPECT_FALSE(e.lines[0].cells[5].empty());
            ++curveRows;
        }
    EXPECT_GE(curveRows, 4);  // every station of the curve, TS to ST
}

TEST(HorizontalCurvesReport, OvalClothoidShowsItsOwnData) {
    // An oval clothoid after a circular curve: its entry never repeats the circular's.
    Project p = test::ThreePihs("Curva Circular", {"450"});
    p.pihgrid.SetCell(pih::kCurveType, 2, "Clotóide Oval");
    const char* oval[] = {"250", "120", "600", "200", "300", "110"};
    for (int i = 0; i < 6; ++i) p.pihgrid.SetCell(pih::kParam1 + i, 2, oval[i]);
    TestUi ui;
    const ReportContent c = HorizontalCurvesReport(p, kClock, ui);
    const auto pih = Cells(c.entries[1], 0);
    EXPECT_EQ(pih[1], "Clotóide Oval");
    EXPECT_FALSE(pih[4].empty());
    // Solved or not, no datum of another curve: radius (if any) is its own R1.
    if (!pih[5].empty()) {
        EXPECT_EQ(pih[5], "600.000");
        EXPECT_EQ(Cells(c.entries[1], 1)[5], "300.000");
    }
}

TEST(AlignmentReport, OneLinePerStationLastWithRadiusNeverDeflection) {
    Project p = test::ThreePihs("Curva Circular", {"450"});
    TestUi ui;
    const ReportContent c = AlignmentReport(p, kClock, ui);
    const StringGrid& est = p.estgrid;
    ASSERT_EQ(c.entries.size(), static_cast<size_t>(est.RowCount() - 1));
    const auto first = Cells(c.entries.front(), 0);
    EXPECT_EQ(first[0], "0");
    EXPECT_EQ(first[5], "");
    const auto last = Cells(c.entries.back(), 0);
    EXPECT_EQ(last[5], "");
    EXPECT_EQ(last[7], "");
    for (const ReportEntry& e : c.entries)
        if (e.lines[0].cells[0] == "43+19.423") {
            EXPECT_NE(e.lines[0].cells[5].find("30°"), std::string::npos);
            EXPECT_EQ(e.lines[0].cells[7], "235.619");
        }
}

TEST(CurveReports, ExtensionOfUnreadableProgressivaStopsTheReport) {
    Project p = test::ThreePihs("Curva Circular", {"450"});
    p.estgrid.SetCell(est::kProgressiva, 1, "abc");
    TestUi ui;
    EXPECT_THROW(AlignmentReport(p, kClock, ui), ConversionError);
}

// PIVs at 0 (100.000), 500 (110.000) and the end (1994.465 → 104.000); grades of
// +2 % and −0.404 %; the middle PIV carries a parabola.
Project WithPivs(const char* l1, const char* l2) {
    Project p = test::ThreePihs("Curva Circular", {"450"});
    StringGrid& v = p.pivgrid;
    v.SetRowCount(4);
    const char* rows[3][4] = {
        {"0", "0.000", "100.000", "2.000"}, {"1", "500.000", "110.000", "-0.400"}, {"2", "1994.465", "104.022", ""}};
    for (int r = 1; r <= 3; ++r) {
        v.SetCell(piv::kName, r, rows[r - 1][0]);
        v.SetCell(piv::kProgressiva, r, rows[r - 1][1]);
        v.SetCell(piv::kElevation, r, rows[r - 1][2]);
        v.SetCell(piv::kGrade, r, rows[r - 1][3]);
    }
    v.SetCell(piv::kCurveType, 2, "Parábola");
    v.SetCell(piv::kL1, 2, l1);
    v.SetCell(piv::kL2, 2, l2);
    return p;
}

TEST(VerticalCurvesReport, EqualAndUnequalBranches) {
    TestUi ui;
    {
        // L1 = L2 = 100: i = (−0.4 − 2)/100 = −0.024; e = 100·100·2.4/(200·200) = 0.6;
        // k = −0.024/400 = −0.00006.
        Project p = WithPivs("100", "100");
        const ReportContent c = VerticalCurvesReport(p, kClock, ui);
        ASSERT_EQ(c.entries.size(), 3u);
        const auto line = Cells(c.entries[1], 0);
        const std::vector<std::string> expected{"PIV-1",    "Parábola", "500.000",     "110.000", "L=200.000",
                                                "i=-0.024", "e=0.600",  "k=-0.00006 ", ""};
        EXPECT_EQ(line, expected);
        // PCV at 400 = station 20, PTV at 600 = station 30; no grade in the table: the
        // elevations are the stations' empty grade cells, printed as FormatField gives them.
        const auto ends = Cells(c.entries[1], 1);
        EXPECT_EQ(ends[0], "PCV=20");
        EXPECT_EQ(ends[1], "400.000");
        EXPECT_EQ(ends[3], "PTV=30");
        EXPECT_EQ(ends[4], "600.000");
        EXPECT_EQ(Cells(c.entries[0], 0)[1], "INÍCIO");
        EXPECT_EQ(Cells(c.entries[0], 0)[4], "");
    }
    {
        // L1 = 90, L2 = 110: k moves to the fifth place; e = 90·110·2.4/(200·200) = 0.594.
        // The PCV at 410 and the PTV at 610 lie on no station: their own progressiva and
        // grade elevation, 110 − 2·90/100 = 108.200 and 110 − 0.4·110/100 = 109.560.
        Project p = WithPivs("90", "110");
        const ReportContent c = VerticalCurvesReport(p, kClock, ui);
        const auto line = Cells(c.entries[1], 0);
        const std::vector<std::string> expected{"PIV-1",      "Parábola", "500.000", "110.000",    "L1=90.000",
                                                "L2=110.000", "i=-0.024", "e=0.594", "k=-0.00006 "};
        EXPECT_EQ(line, expected);
        const std::vector<std::string> ends{"PCV=20+10.000", "410.000", "108.200",
                                            "PTV=30+10.000", "610.000", "109.560"};
        EXPECT_EQ(Cells(c.entries[1], 1), ends);
    }
}

// Changed: a curve end that lies on no station takes its elevation from the grade
// the PIVs give, not from the rounded "Rampa %" cells. With the last PIV at 104.100
// the grade after PIV 1 is (104.1 − 110) / 1494.465 = −0.394793 %, its cell "-0.39":
// the PTV at 610 lies at 110 − 0.394793 × 1.1 = 109.565728, printed 109.566 (the cell
// would give 109.571); the PCV's grade, 2 % exactly, gives 108.200 either way.
TEST(VerticalCurvesReport, CurveEndsOnTheGradeOfThePivs) {
    TestUi ui;
    Project p = WithPivs("90", "110");
    p.pivgrid.SetCell(piv::kElevation, 3, "104.100");
    p.pivgrid.SetCell(piv::kGrade, 2, "-0.39");
    const auto ends = Cells(VerticalCurvesReport(p, kClock, ui).entries[1], 1);
    EXPECT_EQ(ends[2], "108.200");
    EXPECT_EQ(ends[5], "109.566");
}

TEST(VerticalCurvesReport, EqualGradesPrintNoEAndNoK) {
    Project p = WithPivs("100", "100");
    p.pivgrid.SetCell(piv::kGrade, 2, "2.000");
    TestUi ui;
    const auto line = Cells(VerticalCurvesReport(p, kClock, ui).entries[1], 0);
    EXPECT_EQ(line[4], "L=200.000");
    EXPECT_EQ(line[5], "i=0.000");
    EXPECT_EQ(line[6], "");
    EXPECT_EQ(line[7], "");
}

}  // namespace
}  // namespace vialtrix
