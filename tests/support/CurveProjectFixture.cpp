/*
 * Builds a road project in memory with one template file on disk beside it. The template text is
 * assembled from fixed-width point lines, written to the caller's folder, and then named in the
 * first station row while the settings point at that folder. The PIH and station tables are filled
 * by hand rather than calculated, so the stations do not follow from the radius passed in.
 */
#include "support/CurveProjectFixture.h"

#include <filesystem>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix::test {

namespace {
// The text must not be longer than width, because the subtraction is unsigned and would wrap to a
// huge count.
std::string Pad(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }
// After the two-character mark, x starts at offset 2, y at 17, the P at 33 and the code at 49.
std::string PointLine(long double x, long double y, const std::string& code) {
    return "* " + Pad(FormatReal(x), 15) + Pad(FormatReal(y), 16) + Pad("P", 16) + code;
}
}  // namespace

// With half 3.5 and drop 0.07 the platform is 7 m wide and falls 0.07 / 3.5 = 2 % each way. The
// left fill slope then runs from (-5, -1.07) to (-3.5, -0.07). Points go in ascending x, so left
// slopes end at the platform edge and right slopes start there.
std::string CrownedTpoText(long double half, long double drop, const std::string& letter) {
    const std::vector<std::string> lines = {"! Secao Tipo Versao 3.0",
                                            "GERAL             11" + letter,
                                            "@ ELEMENTOS_DE_AREA_VARIAVEL",
                                            "# PLATAFORMA      " + FormatReal(2 * half),
                                            PointLine(-half, -drop, "-2"),
                                            PointLine(0, 0, "0"),
                                            PointLine(half, -drop, "2"),
                                            "# TALUDE_ATERRO_E  2",
                                            "~ TALUDE          OFFSET",
                                            PointLine(-half - 1.5L, -drop - 1, " "),
                                            PointLine(-half, -drop, " "),
                                            "# TALUDE_ATERRO_D  2",
                                            "~ TALUDE          OFFSET",
                                            PointLine(half, -drop, " "),
                                            PointLine(half + 1.5L, -drop - 1, " "),
                                            "# TALUDE_CORTE_ES  2",
                                            "~ TALUDE          OFFSET",
                                            PointLine(-half - 1, -drop + 1, " "),
                                            PointLine(-half, -drop, " "),
                                            "# TALUDE_CORTE_DI  2",
                                            "~ TALUDE          OFFSET",
                                            PointLine(half, -drop, " "),
                                            PointLine(half + 1, -drop + 1, " "),
                                            "# SARGETA_ESQUERD  0",
                                            "# SARGETA_DIREITA  0"};
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

Project CircularCurveProject(const std::string& folder, const std::string& radius, bool rightTurn) {
    WriteFileAtomically((std::filesystem::path(folder) / "CROWN.tpo").string(), CrownedTpoText(3.5, 0.07L, "c"));
    Project p;
    p.settings.esectipo = folder;
    p.settings.editvelocdiret = "80";
    p.settings.editraiomin = "230";
    p.settings.SuperElevacaoMaxima = 8;
    p.pihgrid.SetRowCount(4);
    // The second leg runs 500 m north and 500 m east or west, a 45 degree deflection to either
    // side.
    const char* pihs[][3] = {{"1", "0", "0"}, {"2", "1000", "0"}, {"3", "1500", rightTurn ? "500" : "-500"}};
    for (int r = 1; r <= 3; ++r) {
        p.pihgrid.SetCell(pih::kName, r, pihs[r - 1][0]);
        p.pihgrid.SetCell(pih::kNorte, r, pihs[r - 1][1]);
        p.pihgrid.SetCell(pih::kEste, r, pihs[r - 1][2]);
    }
    p.pihgrid.SetCell(pih::kCurveType, 2, "Curva Circular");
    // Only this cell takes the radius; PC and PT stay at 1000 and 1200 whatever its value.
    p.pihgrid.SetCell(pih::kParam1, 2, radius);
    const int n = 61;
    p.estgrid.SetRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        const int prog = 800 + 10 * (r - 1);
        p.estgrid.SetCell(est::kIndex, r, std::to_string(r));
        // Progressives are multiples of 10, so the remainder over 20 is 0 or 10: 800 gives "40"
        // and 810 gives "40+10.000".
        p.estgrid.SetCell(est::kLabel, r, std::to_string(prog / 20) + (prog % 20 ? "+10.000" : ""));
        p.estgrid.SetCell(est::kProgressiva, r, std::to_string(prog) + ".000");
        // Both ends count as curve, so rows 21 to 41 refer to PIH 2.
        const bool inCurve = prog >= 1000 && prog <= 1200;
        p.estgrid.SetCell(est::kPihIndex, r, inCurve ? "2" : "-1");
        if (prog == 1000) p.estgrid.SetCell(est::kDescription, r, "PC");
        if (prog == 1200) p.estgrid.SetCell(est::kDescription, r, "PT");
    }
    p.estgrid.SetCell(est::kDescription, 1, "PP");
    p.estgrid.SetCell(est::kDescription, n, "PF");
    p.estgrid.SetCell(est::kTemplate, 1, "CROWN");
    return p;
}

}  // namespace vialtrix::test
