#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/commands/stationing/StationLabels.h"
#include "core/commands/curves/VerticalCurveStations.h"
#include "core/project/Project.h"
#include "core/commands/sections/Geology.h"
#include "core/commands/stationing/Stationing.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "support/SpiralCurveFixtures.h"

using namespace vialtrix;

namespace {

struct Station {
    long double prog;
    std::string desc;
    std::string piv;  // column 20
};

// A stations table on a straight axis northwards, labelled from the progressiva,
// with the per-station sections named after their stations.
void SetStations(Project& p, const std::vector<Station>& stations) {
    StringGrid& est = p.estgrid;
    est.SetRowCount(static_cast<int>(stations.size()) + 1);
    for (size_t i = 0; i < stations.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        char text[32];
        std::snprintf(text, sizeof text, "%.3Lf", stations[i].prog);
        est.SetCell(est::kIndex, r, std::to_string(r));
        est.SetCell(est::kLabel, r, FormatStationLabel(stations[i].prog, 20, 0));
        est.SetCell(est::kDescription, r, stations[i].desc);
        est.SetCell(est::kProgressiva, r, text);
        est.SetCell(est::kNorte, r, text);
        est.SetCell(est::kEste, r, "0.00000");
        est.SetCell(est::kRadius, r, "0");
        est.SetCell(est::kPihIndex, r, "-1");
        est.SetCell(est::kPivIndex, r, stations[i].piv);
    }
    p.SecoesPrimitivo.assign(static_cast<size_t>(est.RowCount() + 10), TSecao{});
    for (int r = 1; r < est.RowCount(); ++r) p.SecoesPrimitivo[static_cast<size_t>(r)].Nome = est.Cell(est::kLabel, r);
}

// PIVs at 0, 120 (curve 30 + 30: PCV 90, PTV 150), 260 (curve given), 400.
void SetPivs(Project& p, const char* l1, const char* l2) {
    const char* rows[][4] = {{"0", "", ""}, {"120", "30.000", "30.000"}, {"260", l1, l2}, {"400", "", ""}};
    p.pivgrid.SetRowCount(5);
    for (int r = 1; r <= 4; ++r) {
        p.pivgrid.SetCell(piv::kIndex, r, std::to_string(r));
        p.pivgrid.SetCell(piv::kProgressiva, r, rows[r - 1][0]);
        p.pivgrid.SetCell(piv::kCurveType, r, *rows[r - 1][1] ? "Curva Parábola" : "");
        p.pivgrid.SetCell(piv::kL1, r, rows[r - 1][1]);
        p.pivgrid.SetCell(piv::kL2, r, rows[r - 1][2]);
    }
}

// Regular stations every 20 m from 0 to 400 with the given key-point rows merged in
// order; the PIV of each station as the grade marks it.
std::vector<Station> Table(std::vector<Station> keyRows) {
    std::vector<Station> all;
    for (int x = 0; x <= 400; x += 20) all.push_back({static_cast<long double>(x), "", "-1"});
    all.front().desc = "PP";
    all.back().desc = "PF";
    for (const Station& k : keyRows) {
        auto it = std::find_if(all.begin(), all.end(), [&](const Station& s) { return s.prog >= k.prog; });
        if (it != all.end() && it->prog == k.prog) {
            it->desc = it->desc.empty() ? k.desc : k.desc + "=" + it->desc;
            it->piv = k.piv;
        } else {
            all.insert(it, k);
        }
    }
    return all;
}

// (progressiva, description) of every row; the sections must still belong to their rows.
std::vector<std::pair<std::string, std::string>> Rows(const Project& p) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int r = 1; r < p.estgrid.RowCount(); ++r) {
        rows.push_back({p.estgrid.Cell(est::kProgressiva, r), p.estgrid.Cell(est::kDescription, r)});
        const std::string& section = p.SecoesPrimitivo[static_cast<size_t>(r)].Nome;
        EXPECT_TRUE(section.empty() || section == p.estgrid.Cell(est::kLabel, r))
            << "row " << r << " has section " << section;
        EXPECT_EQ(p.estgrid.Cell(est::kIndex, r), std::to_string(r));
    }
    return rows;
}

std::vector<std::pair<std::string, std::string>> Expected(const std::vector<Station>& stations) {
    Project q;
    SetStations(q, stations);
    std::vector<std::pair<std::string, std::string>> rows;
    for (int r = 1; r < q.estgrid.RowCount(); ++r)
        rows.push_back({q.estgrid.Cell(est::kProgressiva, r), q.estgrid.Cell(est::kDescription, r)});
    return rows;
}

int RowAt(const Project& p, const std::string& prog) {
    for (int r = 1; r < p.estgrid.RowCount(); ++r)
        if (p.estgrid.Cell(est::kProgressiva, r) == prog) return r;
    return 0;
}

}  // namespace

// The curve at 260 goes from 50 + 40 (PCV 210, PTV 300 on station 15) to 70 + 70:
// its old rows go (station 15 stays, without the name), PCV 190 and PTV 330 come;
// the curve at 120 keeps its PCV and PTV; every section stays with its station.
TEST(UpdateVerticalCurveStations, ReplacesOnlyTheChangedCurve) {
    Project p;
    SetPivs(p, "70.000", "70.000");
    SetStations(p, Table({{90, "PCV", "2"}, {150, "PTV", "2"}, {210, "PCV", "3"}, {300, "PTV", "3"}}));
    TestUi ui;
    UpdateVerticalCurveStations(p, ui, 3);
    EXPECT_EQ(Rows(p), Expected(Table({{90, "PCV", ""}, {150, "PTV", ""}, {190, "PCV", ""}, {330, "PTV", ""}})));
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, RowAt(p, "190.000")), "9+10.000");
    EXPECT_EQ(p.estgrid.Cell(est::kPivIndex, RowAt(p, "300.000")), "-1");  // station 15 no longer names PIV 3
    EXPECT_EQ(ui.status[0], "");
    EXPECT_FALSE(ui.busy);
}

// A PCV on the PTV of the curve before merges with it; removing the curve later
// takes only its own name away and puts a PIV station on the PIV (station 13).
TEST(UpdateVerticalCurveStations, MergedKeyPointsAndRemovedCurve) {
    Project p;
    SetPivs(p, "110.000", "40.000");  // PCV 150 = PTV of the curve at 120
    SetStations(p, Table({{90, "PCV", "2"}, {150, "PTV", "2"}, {210, "PCV", "3"}, {300, "PTV", "3"}}));
    TestUi ui;
    UpdateVerticalCurveStations(p, ui, 3);
    const auto merged = Rows(p);
    EXPECT_EQ(merged, Expected(Table({{90, "PCV", ""}, {150, "PCV=PTV", ""}, {300, "PTV", ""}})));

    for (int r = 1; r < p.estgrid.RowCount(); ++r)  // as the grade marks them
        if (p.estgrid.Cell(est::kDescription, r) == "PCV=PTV" || p.estgrid.Cell(est::kDescription, r) == "PTV")
            p.estgrid.SetCell(est::kPivIndex, r, "3");
    SetPivs(p, "", "");
    UpdateVerticalCurveStations(p, ui, 3);
    EXPECT_EQ(Rows(p), Expected(Table({{90, "PCV", ""}, {150, "PTV", ""}, {260, "PIV", ""}})));
}

// Column 20 names a PIV by its whole number: updating PIV 2 leaves the key-point
// rows of PIV 12 (beyond the affected range) alone.
TEST(UpdateVerticalCurveStations, PivIsMatchedAsAWholeNumber) {
    Project p;
    SetPivs(p, "50.000", "40.000");
    p.pivgrid.SetCell(piv::kL1, 2, "");  // PIV 2 loses its curve: a PIV station at 120
    SetStations(p, Table({{90, "PCV", "2"},
                          {150, "PTV", "2"},
                          {210, "PCV", "3"},
                          {300, "PTV", "3"},
                          {345, "PCV", "12"},
                          {385, "PTV", "20=21"},
                          {395, "PIV", "2"}}));
    TestUi ui;
    UpdateVerticalCurveStations(p, ui, 2);
    EXPECT_EQ(
        Rows(p),
        Expected(Table({{120, "PIV", ""}, {210, "PCV", ""}, {300, "PTV", ""}, {345, "PCV", ""}, {385, "PTV", ""}})));
}

// Boreholes at stations 5 (100 m) and 15 (300 m), depths 0.40 / 1 / 2 / 3 and
// 0.80 / 2 / 4 / 6: the PCV inserted at 190 lies 90/200 of the way, so its depths are
// 0.58, 1.45, 2.90 and 4.35; the PTV at 330 lies past the last borehole ("e", none).
TEST(UpdateVerticalCurveStations, InsertedStationsTakeTheirLayerDepths) {
    Project p;
    p.settings.cbinter = false;
    SetPivs(p, "70.000", "70.000");
    SetStations(p, Table({{90, "PCV", "2"}, {150, "PTV", "2"}, {210, "PCV", "3"}, {300, "PTV", "3"}}));
    const char* bores[][5] = {{"5", "0.400", "1.000", "2.000", "3.000"}, {"15", "0.800", "2.000", "4.000", "6.000"}};
    p.sgnivelgeo.SetRowCount(3);
    for (int b = 1; b <= 2; ++b) {
        for (int c = 1; c <= 5; ++c) p.sgnivelgeo.SetCell(c, b, bores[b - 1][c - 1]);
        for (int c = 6; c <= 8; ++c) p.sgnivelgeo.SetCell(c, b, "0.000");
    }
    TestUi ui;
    CalculateGeologicalLevels(p, ui);  // as the stationing left them
    UpdateVerticalCurveStations(p, ui, 3);
    const int pcv = RowAt(p, "190.000");
    ASSERT_GT(pcv, 0);
    ASSERT_EQ(p.PerfisGeologicos.size(), static_cast<size_t>(p.estgrid.RowCount() - 1));
    const TPerfilGeologico& g = p.PerfisGeologicos[static_cast<size_t>(pcv - 1)];
    EXPECT_EQ(g.Tipo, "m");
    EXPECT_NEAR(static_cast<double>(g.ProfCamadaVegetal), 0.58, 1e-12);
    EXPECT_NEAR(static_cast<double>(g.Prof1Categoria), 1.45, 1e-12);
    EXPECT_NEAR(static_cast<double>(g.Prof2Categoria), 2.90, 1e-12);
    EXPECT_NEAR(static_cast<double>(g.Prof3Categoria), 4.35, 1e-12);
    EXPECT_EQ(p.PerfisGeologicos[static_cast<size_t>(RowAt(p, "330.000") - 1)].Tipo, "e");
}

// Before any grade the stations do not name their PIVs: the whole alignment is
// stationed, with the key points of every curve.
TEST(UpdateVerticalCurveStations, WithoutGradeStationsEverything) {
    Project p;
    p.settings.cbinter = false;
    p.settings.checkperfgeo = false;
    p.pihgrid.SetRowCount(3);
    for (int r : {1, 2}) {
        p.pihgrid.SetCell(pih::kIndex, r, std::to_string(r));
        p.pihgrid.SetCell(pih::kNorte, r, r == 1 ? "0" : "400");
        p.pihgrid.SetCell(pih::kEste, r, "0");
    }
    SetPivs(p, "70.000", "70.000");
    TestUi ui;
    UpdateVerticalCurveStations(p, ui, 3);
    EXPECT_NE(RowAt(p, "190.000"), 0);
    EXPECT_EQ(p.estgrid.Cell(est::kDescription, RowAt(p, "190.000")), "PCV");
    EXPECT_EQ(p.estgrid.Cell(est::kDescription, RowAt(p, "330.000")), "PTV");
    EXPECT_EQ(p.estgrid.Cell(est::kDescription, RowAt(p, "90.000")), "PCV");
    EXPECT_EQ(p.estgrid.Cell(est::kDescription, RowAt(p, "400.000")), "PF");
}

// A transition curve R 200, Ls 80, 40 degrees; a vertical curve whose PCV falls 30 m
// into the entry spiral (PIV at TS + 80, L1 = L2 = 50) and whose PTV 50 m into the
// circular arc (the arc runs from TS + 80 for 59.6 m). The spiral's
// per-metre points are split at the new stations: every row's points end on the next
// row's station, and the PCV's own row carries the points up to the next station.
TEST(UpdateVerticalCurveStations, KeyPointsOnASpiralSplitItsMetrePoints) {
    const test::CurveCase c{"", "Curva de Transição", {"200", "80", "80"}, 0, 40, {0, 0}, {}, {}};
    Project p = test::AlignmentWith(c);
    TestUi ui;
    ASSERT_TRUE(CalculateStationing(p, ui));
    long double ts = -1;
    for (int r = 1; r < p.estgrid.RowCount(); ++r)
        if (p.estgrid.Cell(est::kDescription, r) == "TS") TryStrToFloatDot(p.estgrid.Cell(est::kProgressiva, r), ts);
    ASSERT_GT(ts, 0);
    const std::string pivs[][5] = {{"0", "100", "", "", ""},
                                   {FormatFixed(ts + 80, 18, 3), "104", "Curva Parábola", "50.000", "50.000"},
                                   {"1390", "100", "", "", ""}};
    p.pivgrid.SetRowCount(4);
    for (int r = 1; r <= 3; ++r) {
        p.pivgrid.SetCell(piv::kIndex, r, std::to_string(r));
        p.pivgrid.SetCell(piv::kProgressiva, r, pivs[r - 1][0]);
        p.pivgrid.SetCell(piv::kElevation, r, pivs[r - 1][1]);
        for (int k = 0; k < 3; ++k) p.pivgrid.SetCell(piv::kCurveType + k, r, pivs[r - 1][2 + k]);
    }
    for (int r = 1; r < p.estgrid.RowCount(); ++r) p.estgrid.SetCell(est::kPivIndex, r, "1");  // as a grade leaves them
    UpdateVerticalCurveStations(p, ui, 2);
    const int pcv = RowAt(p, FormatFixed(ts + 30, 18, 3));
    ASSERT_GT(pcv, 0);
    const size_t stations = static_cast<size_t>(p.estgrid.RowCount() - 1);
    ASSERT_GE(p.MetreStationing.size(), stations);
    const TEstaqueamentoMetro& atPcv = p.MetreStationing[static_cast<size_t>(pcv - 1)];
    ASSERT_FALSE(atPcv.Pontos.empty());
    EXPECT_NEAR(static_cast<double>(atPcv.Progressiva), static_cast<double>(ts + 30), 1e-3);
    for (size_t i = 0; i + 1 < stations; ++i) {
        const auto& points = p.MetreStationing[i].Pontos;
        if (points.empty()) continue;
        EXPECT_NEAR(static_cast<double>(points.back().Norte), static_cast<double>(p.MetreStationing[i + 1].Norte), 1e-6)
            << "row " << i + 1;
        EXPECT_NEAR(static_cast<double>(points.back().Este), static_cast<double>(p.MetreStationing[i + 1].Este), 1e-6)
            << "row " << i + 1;
    }
}
