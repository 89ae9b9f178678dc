#pragma once
// A small stationed alignment for the curve reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/TestUi.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"

namespace vialtrix::test {

// PIHs N0 E0 -> N1000 E0 -> 1000 m on after a 30° right turn (azimuth 30°), the
// middle one carrying `type` with parameters from column 11 on; 20 m stations.
inline Project ThreePihs(const char* type, std::vector<const char*> parameters) {
    Project p;
    p.NomeEmpresa = "Construtora Alfa";
    p.Edit3 = "Itajaí";
    p.Edit57 = "Rio Novo";
    p.Edit4 = "km 0 - km 2";
    p.ArquivoProjeto = "/obras/br.prj";
    p.settings.incremento = "20";
    p.settings.estinicio = "0";
    p.settings.cbinter = false;
    p.settings.checkperfgeo = false;
    StringGrid& g = p.pihgrid;
    g.SetRowCount(4);
    const char* cells[3][3] = {
        {"0", "0.000", "0.000"}, {"1", "1000.000", "0.000"}, {"2", "1866.0254037844386", "500.000"}};
    for (int r = 1; r <= 3; ++r) {
        g.SetCell(pih::kIndex, r, std::to_string(r));
        g.SetCell(pih::kName, r, cells[r - 1][0]);
        g.SetCell(pih::kNorte, r, cells[r - 1][1]);
        g.SetCell(pih::kEste, r, cells[r - 1][2]);
    }
    g.SetCell(pih::kCurveType, 2, type);
    for (size_t i = 0; i < parameters.size(); ++i) g.SetCell(11 + static_cast<int>(i), 2, parameters[i]);
    TestUi ui;
    EXPECT_TRUE(CalculateStationing(p, ui));
    return p;
}

}  // namespace vialtrix::test
