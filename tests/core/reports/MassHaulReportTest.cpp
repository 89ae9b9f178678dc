// The report frame's pages and the mass-haul report's content.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/reports/MassHaulReport.h"
#include "core/reports/ReportPages.h"

namespace vialtrix {
namespace {

// Follows the mass-haul report through its three stages: one balance line becomes a row of five
// cells, a project and its lines become the report content, and the content is laid out on pages.
// Every stage is checked by its printed text, so the expected strings fix number format, units and
// wording together. The fixed date keeps the printed date the same on any day. Each test builds
// its own project and TestUi, so none depends on the order they run in.
const ReportClock kClock = [] { return ReportDate{2026, 3, 7}; };

// The fields do not follow the printed order: Edit2 comes out as "Obra" before Edit1 as "Cliente",
// then Edit3 as "Município", Edit4 as "Trecho" and Edit57 as "Local". The station settings keep
// their defaults, which the header test relies on when it expects 70 m to print as "3+10.000".
Project IdentifiedProject() {
    Project p;
    p.NomeEmpresa = "Construtora Alfa";
    p.Edit1 = "DER";
    p.Edit2 = "BR-101";
    p.Edit3 = "Itajaí";
    p.Edit4 = "km 10 - km 20";
    p.Edit57 = "Vale";
    return p;
}

// Keeps the page's order and its duplicates, so counting a repeated text counts the rows that
// print it.
std::vector<std::string> PageTexts(const ReportPage& page) {
    std::vector<std::string> texts;
    for (const ReportText& t : page.texts) texts.push_back(t.text);
    return texts;
}

// Compares whole texts, not substrings: "300.000m³" is found only if it stands on the page as a
// text of its own.
bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// pi may be greater than pf: a line drawn from the right, such as 60 to 10, passes its right end
// first together with startLeft = false. The level's ordinate is not set here, and no expectation
// in these tests needs it.
BalanceSegment Line(long double pi, long double pf, long double pk, bool startLeft, bool below, long double volume) {
    BalanceSegment s;
    s.ProgressivaInicio = pi;
    s.ProgressivaFim = pf;
    s.ProgressivaPico = pk;
    s.InicioAEsquerda = startLeft;
    s.AbaixoDoPico = below;
    s.Volume = volume;
    return s;
}

// The row's cells are cut from, cut to, fill from, fill to and volume; the peak's station
// therefore appears twice, once as an end of each.
struct RowCase {
    BalanceSegment line;
    std::vector<std::string> row;
};
class MassHaulReportRows : public ::testing::TestWithParam<RowCase> {};
TEST_P(MassHaulReportRows, CutOnTheRisingSideFillOnTheFalling) {
    // With a 20 m interval and notation 0, 70 m is 3 × 20 + 10 and prints "3+10.000", while 40 m
    // falls on a whole station and prints just "2".
    EXPECT_EQ(MassHaulReportRow(GetParam().line, 20, 0), GetParam().row);
}
// The four cases cover both drawing directions on both sides of a peak. Direction must not change
// the cells: 4 to 40 and 40 to 4 around a minimum at 20 both give cut 20 to 40 ("1", "2") and fill
// 4 to 20 ("0+4.000", "1").
INSTANTIATE_TEST_SUITE_P(Cases, MassHaulReportRows,
                         ::testing::Values(
                             // The first mass curve's line 0 → 70 below its maximum at 40, stations of 20 m.
                             RowCase{Line(0, 70, 40, true, true, 300), {"0", "2", "2", "3+10.000", "300.000m³"}},
                             // Below a maximum, drawn from the right: the cut still lies before the peak.
                             RowCase{Line(60, 10, 40, false, true, 150), {"0+10.000", "2", "2", "3", "150.000m³"}},
                             // Above a minimum the cut lies after the peak.
                             RowCase{Line(4, 40, 20, true, false, 80.5L), {"1", "2", "0+4.000", "1", "80.500m³"}},
                             RowCase{Line(40, 4, 20, false, false, 80), {"1", "2", "0+4.000", "1", "80.000m³"}}));

TEST(MassHaulReport, HeaderTextsAndOneRowPerLine) {
    TestUi ui;
    const auto c = MassHaulReport(IdentifiedProject(), {Line(0, 70, 40, true, true, 300)}, kClock, ui);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->title, "RELATÓRIO DE MOVIMENTO DE TERRA");
    EXPECT_EQ(c->company, "Empresa: Construtora Alfa");
    // Day and month are padded to two digits, day first.
    EXPECT_EQ(c->date, "Data: 07/03/2026");
    const std::vector<std::string> info{"Obra: BR-101", "Cliente: DER", "Município: Itajaí", "Trecho: km 10 - km 20",
                                        "Local: Vale"};
    EXPECT_EQ(c->informationLines, info);
    ASSERT_EQ(c->entries.size(), 1u);
    const ReportDocument doc = LayOutReport(*c);
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto texts = PageTexts(doc.pages[0]);
    // The bare "Construtora Alfa" must be a separate text on the page, because the company line of
    // the content carries the "Empresa: " prefix and would not match.
    for (const char* t : {"Corte", "Aterro", "Estaca Inicial", "Estaca Final", "Volume de Terra m³", "Folha: 1",
                          "3+10.000", "300.000m³", "SISTEMA MERIVOX", "Construtora Alfa"})
        EXPECT_TRUE(Holds(texts, t)) << t;
}

TEST(MassHaulReport, KilometreNotation) {
    // Notation 1 counts in kilometres whatever the station interval: 1070 m is 1 km + 70 m, and
    // the metres are not padded to three digits.
    const auto row = MassHaulReportRow(Line(0, 1070, 400, true, true, 1), 20, 1);
    EXPECT_EQ(row[1], "Km 0+400.000");
    EXPECT_EQ(row[3], "Km 1+70.000");
}

TEST(MassHaulReport, NoLinePrintsTheHeadersAlone) {
    TestUi ui;
    // An empty list of lines is still a valid report, so the result is dereferenced directly; only
    // unreadable settings make it empty.
    const ReportDocument doc = LayOutReport(*MassHaulReport(IdentifiedProject(), {}, kClock, ui));
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto texts = PageTexts(doc.pages[0]);
    EXPECT_TRUE(Holds(texts, "RELATÓRIO DE MOVIMENTO DE TERRA"));
    EXPECT_TRUE(Holds(texts, "Volume de Terra m³"));
    EXPECT_TRUE(Holds(texts, "SISTEMA MERIVOX"));
}

TEST(MassHaulReport, UnreadableStationIntervalGivesNoReport) {
    Project p = IdentifiedProject();
    p.settings.incremento = "vinte";
    TestUi ui;
    // No lines are passed, so the refusal can only come from the interval text, which the one
    // error message has to quote.
    EXPECT_FALSE(MassHaulReport(p, {}, kClock, ui));
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].text.find("vinte"), std::string::npos);
}

TEST(ReportPages, EntriesFlowOverPagesWithinTheMargins) {
    TestUi ui;
    // Identical lines give each row the same volume text once, which lets the rows be counted on
    // the finished pages without looking at positions.
    std::vector<BalanceSegment> lines(1000, Line(0, 70, 40, true, true, 300));
    const ReportDocument doc = LayOutReport(*MassHaulReport(IdentifiedProject(), lines, kClock, ui));
    ASSERT_GT(doc.pages.size(), 1u);
    size_t rows = 0;
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        const auto texts = PageTexts(doc.pages[i]);
        // Every page has its header, column header and footer.
        EXPECT_TRUE(Holds(texts, "Folha: " + std::to_string(i + 1))) << i;
        EXPECT_TRUE(Holds(texts, "RELATÓRIO DE MOVIMENTO DE TERRA")) << i;
        EXPECT_TRUE(Holds(texts, "Volume de Terra m³")) << i;
        EXPECT_TRUE(Holds(texts, "SISTEMA MERIVOX")) << i;
        rows += static_cast<size_t>(std::count(texts.begin(), texts.end(), "300.000m³"));
        for (const ReportText& t : doc.pages[i].texts) {
            // This report's margins are 10 on all four sides; the 1e-9 absorbs floating-point
            // rounding in summed positions.
            EXPECT_GE(t.x, 10 - 1e-9);
            EXPECT_GE(t.y, 10 - 1e-9);
            EXPECT_LE(t.x + t.width, kA4Width - 10 + 1e-9);
            EXPECT_LE(t.y + t.height, kA4Height - 10 + 1e-9);
        }
    }
    EXPECT_EQ(rows, 1000u);
    // Every page but the last is as full as the first; none is empty.
    std::vector<long> perPage;
    for (const ReportPage& page : doc.pages) {
        const auto texts = PageTexts(page);
        perPage.push_back(std::count(texts.begin(), texts.end(), "300.000m³"));
    }
    // The last page holds the remainder and is checked separately below. Writing the bound as i +
    // 1 < size avoids subtracting from an unsigned size.
    for (size_t i = 1; i + 1 < perPage.size(); ++i) EXPECT_EQ(perPage[i], perPage[0]) << i;
    EXPECT_GT(perPage.back(), 0);
    EXPECT_LE(perPage.back(), perPage[0]);
}

TEST(ReportPages, MarginsOfTheReportMoveItsTexts) {
    ReportContent c;
    c.title = "T";
    // The first value is the left margin, as the rules starting at x = 25 show. Content with a
    // title but no layouts or entries still yields a first page.
    c.margins = {25, 10, 10, 10};
    const ReportDocument doc = LayOutReport(c);
    for (const ReportText& t : doc.pages[0].texts) EXPECT_GE(t.x, 25);
    for (const ReportRule& r : doc.pages[0].rules) {
        EXPECT_DOUBLE_EQ(r.x1, 25);
        EXPECT_DOUBLE_EQ(r.x2, kA4Width - 10);
    }
}

}  // namespace
}  // namespace vialtrix
