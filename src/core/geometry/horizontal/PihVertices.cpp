#include "core/geometry/horizontal/PihVertices.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/common/Angles.h"
#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"

namespace vialtrix {

namespace {

// A number as the import's fields take it: width 15 filled with blanks, stored trimmed.
std::string Field(long double x, int decimals) { return Trim(FormatField(FormatReal(x), 15, 1, decimals)); }

}  // namespace

void WritePihVertices(StringGrid& pihgrid, const std::vector<PlanPoint>& vertices) {
    // A vertex that repeats the one before it (as written) is dropped before the
    // rows are written, so every tangent cell joins two distinct PIHs.
    struct Row {
        std::string n, e;
    };
    std::vector<Row> rows;
    for (const PlanPoint& v : vertices) {
        Row r{Field(v.N, 5), Field(v.E, 5)};
        if (rows.empty() || r.n != rows.back().n || r.e != rows.back().e) rows.push_back(std::move(r));
    }
    ClearGrid(pihgrid, 1);
    const int n = static_cast<int>(rows.size());
    pihgrid.SetRowCount(n + 1);
    for (int k = 1; k <= n; ++k) {
        const Row& v = rows[static_cast<std::size_t>(k - 1)];
        pihgrid.SetCell(0, k, std::to_string(k));
        pihgrid.SetCell(1, k, std::to_string(k));
        pihgrid.SetCell(2, k, "");
        pihgrid.SetCell(3, k, v.n);
        pihgrid.SetCell(4, k, v.e);
        pihgrid.SetCell(5, k, "0.000");
        if (k == 1) continue;
        const Row& u = rows[static_cast<std::size_t>(k - 2)];
        const long double n1 = StrToFloatDot(u.n), e1 = StrToFloatDot(u.e);
        const long double n2 = StrToFloatDot(v.n), e2 = StrToFloatDot(v.e);
        pihgrid.SetCell(6, k - 1, FormatAngleText(DegToDmsNumber(4, Azimuth(n1, e1, n2, e2)), 1, 15));
        pihgrid.SetCell(7, k - 1, FormatField(FormatReal(Distance2D(n1, e1, n2, e2)), 15, 0, 3));
    }
}

std::string PihCellProblem(int col, const std::string& text) {
    static const std::pair<int, const char*> kNumbers[] = {
        {3, "Norte (y)"}, {4, "Este (x)"}, {5, "Cota Terreno"}, {7, "Distância"}};
    long double v = 0;
    for (auto [c, title] : kNumbers)
        if (c == col && !Trim(text).empty() && !(TryStrToFloatDot(text, v) && std::isfinite(v)))
            return std::string(title) + ": \"" + text + "\" não é um número.\r\nO separador decimal é o ponto (.).";
    return {};
}

}  // namespace vialtrix
