// Stationing of the compound and reverse curves, checked against a walk of the
// arcs made here: the back tangent runs due north from the start point (0, 0) at
// progressiva 0, so the PC's progressiva is its Norte; from the PC every arc of
// radius R turning d degrees ends along its chord 2 R sin(|d|/2) at the half-way
// heading, its centre R to the turning side of its start.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
long double Rad(long double deg) { return deg * kPi / 180; }

struct Pih {
    long double n, e;
    std::string type;
    std::vector<std::string> parameters;  // columns 11, 12, ...
};

Project MakeProject(const std::vector<Pih>& pihs) {
    Project p;
    p.settings.incremento = "20";
    p.settings.estinicio = "0";
    p.settings.cbinter = false;
    p.settings.checkperfgeo = false;
    StringGrid& g = p.pihgrid;
    g.SetRowCount(static_cast<int>(pihs.size()) + 1);
    for (int r = 1; r <= static_cast<int>(pihs.size()); ++r) {
        const Pih& h = pihs[static_cast<std::size_t>(r - 1)];
        g.SetCell(pih::kIndex, r, std::to_string(r));
        g.SetCell(pih::kName, r, "P" + std::to_string(r));
        g.SetCell(pih::kNorte, r, FormatReal(h.n));
        g.SetCell(pih::kEste, r, FormatReal(h.e));
        g.SetCell(pih::kCurveType, r, h.type);
        for (std::size_t i = 0; i < h.parameters.size(); ++i) g.SetCell(11 + static_cast<int>(i), r, h.parameters[i]);
    }
    return p;
}

// The PIHs of one curve at (1000, 0): the forward tangent at azimuth `deflection`.
std::vector<Pih> OneCurve(long double deflection, const std::string& type, std::vector<std::string> parameters) {
    return {{0, 0, "", {}},
            {1000, 0, type, std::move(parameters)},
            {1000 + 1000 * std::cos(Rad(deflection)), 1000 * std::sin(Rad(deflection)), "", {}}};
}

long double Num(const StringGrid& g, int col, int row) { return StrToFloatDot(g.Cell(col, row)); }

struct Arc {
    long double R, d;  // d signed degrees
};

// Stations the alignment and checks the curve's rows against the walk of `arcs`.
void ExpectArcsWalked(Project p, const std::vector<Arc>& arcs, const std::vector<std::string>& labels) {
    TestUi ui;
    ASSERT_TRUE(CalculateStationing(p, ui)) << (ui.Log().Lines().empty() ? "" : ui.Log().Lines().front());
    const StringGrid& est = p.estgrid;
    int row = 1;
    while (row < est.RowCount() && est.Cell(est::kDescription, row) != "PC") ++row;
    ASSERT_LT(row, est.RowCount());
    long double n = Num(est, 4, row), e = Num(est, 5, row), az = 0, progressiva = Num(est, 3, row);
    EXPECT_NEAR(progressiva, n, 1e-3);
    EXPECT_NEAR(e, 0, 1e-5);
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        const auto [R, d] = arcs[i];
        const long double side = d >= 0 ? 1 : -1;
        const long double cN = n + R * std::cos(Rad(az + side * 90)), cE = e + R * std::sin(Rad(az + side * 90));
        const long double chord = 2 * R * std::sin(Rad(std::fabs(d)) / 2);
        n += chord * std::cos(Rad(az + d / 2));
        e += chord * std::sin(Rad(az + d / 2));
        az += d;
        progressiva += R * Rad(std::fabs(d));
        EXPECT_EQ(est.Cell(est::kDescription, row), labels[i]);
        EXPECT_NEAR(Num(est, 15, row), side * R, 1e-6) << labels[i];
        // Every station of the arc lies R from its centre at a multiple of 20, its
        // normal pointing to the right of travel: to the centre on a right turn.
        for (++row; Num(est, 3, row) < progressiva - 5e-4; ++row) {
            const long double sn = Num(est, 4, row), se = Num(est, 5, row);
            EXPECT_NEAR(std::hypot(sn - cN, se - cE), R, 1e-5) << "row " << row;
            EXPECT_NEAR(std::remainder(Num(est, 3, row), 20.0L), 0, 1e-9);
            EXPECT_NEAR(Num(est, 15, row), side * R, 1e-6);
            const long double toCentre = std::atan2(cE - se, cN - sn) * 180 / kPi;
            EXPECT_NEAR(std::remainder(Num(est, 18, row) - toCentre - (side > 0 ? 0 : 180), 360.0L), 0,
                        1e-4);  // coordinates have 5 decimals
        }
        EXPECT_NEAR(Num(est, 3, row), progressiva, 1e-3) << "end of arc " << i;
        EXPECT_NEAR(Num(est, 4, row), n, 1e-5);
        EXPECT_NEAR(Num(est, 5, row), e, 1e-5);
    }
    EXPECT_EQ(est.Cell(est::kDescription, row), labels.back());
    EXPECT_EQ(est.Cell(est::kRadius, row), "0");
}

TEST(CompoundStations, EveryTypeWalksItsArcsFromPcToPtBothWays) {
    const long double accessD1 = std::acos(0.9L) * 180 / kPi;
    const std::string stars = "***************";
    for (long double s : {1.0L, -1.0L}) {
        SCOPED_TRACE(s > 0 ? "right" : "left");
        const std::string sign = s > 0 ? "" : "-";
        ExpectArcsWalked(MakeProject(OneCurve(
                             s * 70, "Curva Composta (2 Centros)",
                             {"100.000", "60.000", sign + "30.000", sign + "40.000", sign + "70.000", stars, stars})),
                         {{100, s * 30}, {60, s * 40}}, {"PC", "PCC", "PT"});
        // The angles typed without the sign of a left turn take it.
        ExpectArcsWalked(MakeProject(OneCurve(s * 80, "Curva Composta (3 Centros)",
                                              {"150.000", "80.000", "150.000", "20.000", "40.000", "20.000"})),
                         {{150, s * 20}, {80, s * 40}, {150, s * 20}}, {"PC", "PCC1", "PCC2", "PT"});
        ExpectArcsWalked(MakeProject(OneCurve(s * 60, "Curva Composta (acesso-tipo)", {"100.000", "50.000", "5.000"})),
                         {{100, s * accessD1}, {50, s * (60 - 2 * accessD1)}, {100, s * accessD1}},
                         {"PC", "PCC1", "PCC2", "PT"});
    }
}

// Reverse: R1 200 at Δ +40; the next PIH 500 m on turns -50 with T2 = 500 - 200 tan 20,
// R2 = T2 / tan 25. The second arc starts where the first ends: that row is the
// second curve's "PC".
TEST(CompoundStations, ReverseCurveIsStationedAtItsFirstPih) {
    const long double R2 = (500 - 200 * std::tan(Rad(20))) / std::tan(Rad(25));
    const long double n3 = 1000 + 500 * std::cos(Rad(40)), e3 = 500 * std::sin(Rad(40));
    std::vector<Pih> pihs = {{0, 0, "", {}},
                             {1000, 0, "Curva Reversa", {"200.000", "916.146"}},
                             {n3, e3, "Curva Circular", {"916.146", "Reversa"}},
                             {n3 + 1000 * std::cos(Rad(-10)), e3 + 1000 * std::sin(Rad(-10)), "", {}}};
    ExpectArcsWalked(MakeProject(pihs), {{200, 40}, {R2, -50}}, {"PC", "PC", "PT"});

    // The reverse curve removed: the arc left at the next PIH is a circular curve
    // of its own, R2 at Δ -50 (T = R2 tan 25 = 427.206 before its PIH).
    std::vector<Pih> removed = pihs;
    removed[1].type = "";
    TestUi plain;
    Project q = MakeProject(removed);
    ASSERT_TRUE(CalculateStationing(q, plain));
    std::vector<std::string> labels;
    for (int r = 1; r < q.estgrid.RowCount(); ++r)
        if (!q.estgrid.Cell(est::kDescription, r).empty()) labels.push_back(q.estgrid.Cell(est::kDescription, r));
    EXPECT_EQ(labels, (std::vector<std::string>{"PP", "PIH-P2", "PC", "PT", "PF"}));
    // Its PC lies T before its PIH: 1000 + 500 - 427.206.
    for (int r = 1; r < q.estgrid.RowCount(); ++r)
        if (q.estgrid.Cell(est::kDescription, r) == "PC") {
            EXPECT_EQ(q.estgrid.Cell(est::kProgressiva, r), "1072.794");
        }

    // Without the second half marked at the next PIH the reverse curve is refused.
    pihs[2].parameters[1] = "";
    TestUi ui;
    Project p = MakeProject(pihs);
    EXPECT_FALSE(CalculateStationing(p, ui));
    EXPECT_EQ(ui.Log().Lines().front(),
              "Erro -> Falta o PIH seguinte (\"Curva Circular\" marcada \"Reversa\") da Curva Reversa do PIH P2.");
}

TEST(CompoundStations, FailedSolveStopsTheWalk) {
    struct Case {
        std::vector<Pih> pihs;
        std::string line;
    } cases[] = {
        {OneCurve(80, "Curva Composta (2 Centros)", {"100.000", "60.000", "30.000", "40.000", "70.000", "", ""}),
         "Erro -> A soma das deflexões parciais difere da deflexão total na Curva Composta (2 Centros) do PIH P2."},
        {OneCurve(60, "Curva Composta (acesso-tipo)", {"50.000", "50.000", "5.000"}),
         "Erro -> Os raios R1 e R2 devem ser diferentes na Curva Composta (acesso-tipo) do PIH P2."},
        {OneCurve(60, "Curva Composta (3 Centros)", {"150.000", "80.000", "*", "20.000", "20.000", "20.000"}),
         "Erro -> Parâmetro inválido (\"*\") da curva do PIH P2."},
    };
    for (const Case& c : cases) {
        TestUi ui;
        Project p = MakeProject(c.pihs);
        p.estgrid.SetCell(est::kProgressiva, 1, "kept");
        EXPECT_FALSE(CalculateStationing(p, ui));
        ASSERT_FALSE(ui.Log().Lines().empty());
        EXPECT_EQ(ui.Log().Lines().front(), c.line);
        EXPECT_EQ(ui.Log().Lines().back(), "------> Cálculo do Estaqueamento Abortado. <------");
        EXPECT_EQ(p.estgrid.Cell(est::kProgressiva, 1), "kept") << c.line;
    }
}

}  // namespace
}  // namespace vialtrix
