// The curve tab's superelevation and widening box for a circular curve.
#include <gtest/gtest.h>

#include "core/geometry/curves/CurveSuperelevationBox.h"
#include "core/project/Project.h"

namespace vialtrix {
namespace {

// One set of options with its expected outcome. The switches, emax and speed are copied into the
// settings, while radius goes to the call as text. An expected label of "before" means the call
// must leave that label untouched.
struct BoxCase {
    bool elevacao, largura;
    const char *emax, *speed, *radius;
    bool visible;
    const char *lbSE, *lbSL, *lbLP;
};
class CurveSuperelevationBox : public ::testing::TestWithParam<BoxCase> {};

// Rmin 230. R 300, emax 8, V 80: 8 (see the rate table). R = Rmin with emax 10: 10.
// CO vehicle, V 60, R 200, LB 7.00: 0.6505 → 0.70 m.
INSTANTIATE_TEST_SUITE_P(
    Options, CurveSuperelevationBox,
    ::testing::Values(BoxCase{true, false, "8", "80", "300.00000", true, "8.00 %", "Não Calculado", "before"},
                      BoxCase{true, false, "10", "80", "230", true, "10.00 %", "Não Calculado", "before"},
                      BoxCase{false, true, "8", "60", "200", true, "Não Calculado", "0.70 m", "7.00 m"},
                      BoxCase{true, true, "8", "60", "200", true, "8.00 %", "0.70 m", "7.00 m"},
                      BoxCase{false, false, "8", "80", "300", false, "before", "before", "before"},
                      BoxCase{true, true, "8", "80", "0.0000", false, "before", "before", "before"}));

TEST_P(CurveSuperelevationBox, ShowsRateAndWidening) {
    const BoxCase c = GetParam();
    Project p;
    Settings& s = p.settings;
    s.checkelevacao = c.elevacao;
    s.checklargura = c.largura;
    s.editsuperelevperc = c.emax;
    s.editvelocdiret = c.speed;
    // Shared by every row: radius 230 sits exactly on this minimum, and the 200 of the row with
    // both options lies below it, where the expected rate is still the full emax, 8.00 %.
    s.editraiomin = "230";
    s.editlarguratotaldapistapadrao = "7.00";
    s.editlargurafisica = "2.60";
    s.editdistanciaeixo = "6.10";
    s.editbalancodireito = "1.20";
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    // Starts shown, so a row expecting a hidden box passes only if the call itself hides it.
    tab.gbSuperVisible = true;
    for (const char* name : {"lbSE", "lbSL", "lbLP"}) tab.fields[name] = "before";
    ShowCurveSuperelevationWidening(p, c.radius);
    EXPECT_EQ(tab.gbSuperVisible, c.visible);
    EXPECT_EQ(tab.Field("lbSE"), c.lbSE);
    EXPECT_EQ(tab.Field("lbSL"), c.lbSL);
    // With only the rate ticked this label keeps its marker, though lbSL changes to Não Calculado;
    // with widening on it reads 7.00 m, without the 0.70 m added.
    EXPECT_EQ(tab.Field("lbLP"), c.lbLP);
}

}  // namespace
}  // namespace vialtrix
