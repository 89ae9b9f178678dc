/*
 * Builds one simple road geometry in the forms the tests need: a platform symmetric about the axis
 * with cut and fill slopes at its edges, over a ground line. SymmetricTemplate gives the template
 * as elements in memory and SymmetricTpoText gives the same platform and slope ratios as file
 * text, so a change to one belongs in the other too. StraightProject lays stations along an
 * east-running axis and takes each one's ground from LineSection. It records the template's name
 * and folder but writes no file there.
 */
#include "support/SectionFixtures.h"

#include "core/common/NumberText.h"
#include "core/tables/StationColumns.h"

namespace vialtrix::test {

namespace {

// Storage is sized from the point count before the coordinates go in; an empty list gives a named
// element with no points. Point codes are left for the caller to set.
TSegs Element(const std::string& name, const std::vector<std::pair<long double, long double>>& points,
              const std::string& meetLabel = "") {
    TSegs e;
    e.Nome = name;
    e.Texto4 = meetLabel;
    e.NumPontos = static_cast<int>(points.size());
    e.HoldPoints(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        e.X[i] = points[i].first;
        e.Y[i] = points[i].second;
    }
    return e;
}

// `text` must not be longer than `width`: the difference is unsigned and would wrap round.
std::string Pad(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

// The fields start at fixed columns, counted from 0: x at 2, y at 17, label at 33, code at 49.
std::string PointLine(long double x, long double y, const std::string& label, const std::string& code) {
    return "* " + Pad(FormatReal(x), 15) + Pad(FormatReal(y), 16) + Pad(label, 16) + code;
}

}  // namespace

// Points run from left to right in each element. With half 5 and fillRun 1.5 the left fill slope
// goes from (-95, -60) to (-5, 0).
std::vector<TSegs> SymmetricTemplate(long double half, long double cutRun, long double fillRun) {
    std::vector<TSegs> el(kMaxTemplateElements);
    el[0] = Element("PLATAFORMA", {{-half, 0}, {0, 0}, {half, 0}});
    el[0].Codigos[0] = -2;
    el[0].Codigos[2] = 2;
    el[1] = Element("TALUDE_ATERRO_E", {{-half - 60 * fillRun, -60}, {-half, 0}}, "OFFSET");
    el[2] = Element("TALUDE_ATERRO_D", {{half, 0}, {half + 60 * fillRun, -60}}, "OFFSET");
    el[3] = Element("TALUDE_CORTE_ES", {{-half - 60 * cutRun, 60}, {-half, 0}}, "OFFSET");
    el[4] = Element("TALUDE_CORTE_DI", {{half, 0}, {half + 60 * cutRun, 60}}, "OFFSET");
    el[5] = Element("SARGETA_ESQUERD", {});
    el[6] = Element("SARGETA_DIREITA", {});
    return el;
}

TSecao LineSection(const std::vector<std::pair<long double, long double>>& points, const std::string& name,
                   long double eixoEste, long double eixoNorte) {
    TSecao s;
    s.Nome = name;
    s.EixoEste = eixoEste;
    s.EixoNorte = eixoNorte;
    s.Azimute = 180;
    s.NumPontos = static_cast<int>(points.size());
    // Slot 0 holds the axis point, so the section needs one slot more than NumPontos, and the
    // given points start at index 1.
    s = ResizeSecao(s, s.NumPontos + 1);
    s.Este[0] = eixoEste;
    s.Norte[0] = eixoNorte;
    for (size_t i = 0; i < points.size(); ++i) {
        s.Afastamentos[i + 1] = points[i].first;
        s.Cotas[i + 1] = points[i].second;
        s.Este[i + 1] = eixoEste;
        s.Norte[i + 1] = eixoNorte - points[i].first;
    }
    return s;
}

std::string SymmetricTpoText(long double half, long double cutRun, long double fillRun,
                             const std::vector<std::pair<std::string, long double>>& groups, long double secondAxis) {
    std::vector<std::string> lines = {"! Secao Tipo Versao 3.0",          "GERAL             12CE",
                                      "@ ELEMENTOS_DE_AREA_VARIAVEL",     "# PLATAFORMA      " + FormatReal(2 * half),
                                      PointLine(-half, 0, "BORDO", "-2"), PointLine(0, 0, "EIXO", "0")};
    // Placed between the axis and the right edge, so the offsets stay in ascending order only for
    // a value between 0 and `half`.
    if (secondAxis != 0) lines.push_back(PointLine(secondAxis, 0, "EIXO 2", "9"));
    lines.push_back(PointLine(half, 0, "BORDO", "2"));
    // Slopes are written 1 high instead of the 60 of SymmetricTemplate, with the same gradient:
    // half 5 and fillRun 1.5 give (-6.5, -1) to (-5, 0).
    auto slope = [&](const char* name, long double x0, long double y0, long double x1, long double y1) {
        lines.push_back(std::string("# ") + name + "  2");
        lines.push_back("~ TALUDE          OFFSET");
        lines.push_back(PointLine(x0, y0, "P", " "));
        lines.push_back(PointLine(x1, y1, "P", " "));
    };
    slope("TALUDE_ATERRO_E", -half - fillRun, -1, -half, 0);
    slope("TALUDE_ATERRO_D", half, 0, half + fillRun, -1);
    slope("TALUDE_CORTE_ES", -half - cutRun, 1, -half, 0);
    slope("TALUDE_CORTE_DI", half, 0, half + cutRun, 1);
    lines.push_back("# SARGETA_ESQUERD  0");  // drains without points, for cut only
    lines.push_back("# SARGETA_DIREITA  0");
    lines.push_back("@ ELEMENTOS_DE_AREA_FIXA");
    for (const auto& [name, area] : groups) {
        lines.push_back("| " + Pad(name, 15) + std::string(36, ' ') + Pad(name, 16) + FormatReal(area));
        lines.push_back(PointLine(-half, 0, "B", " "));
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

Project StraightProject(int n, long double grade, long double ground, const std::string& templateName,
                        const std::string& folder) {
    Project p;
    p.settings.esectipo = folder;
    p.estgrid.SetRowCount(n + 1);
    SizeSectionArray(p.SecoesPrimitivo, p.estgrid.RowCount());
    // Row 0 is not a station, and a section's index is its station's row: row 3 has label 2, Este
    // 40 and section 3.
    for (int r = 1; r <= n; ++r) {
        const long double este = 20.0L * (r - 1);
        const std::string label = std::to_string(r - 1);
        p.estgrid.SetCell(est::kIndex, r, std::to_string(r));
        p.estgrid.SetCell(est::kLabel, r, label);
        p.estgrid.SetCell(est::kProgressiva, r, FormatField(FloatToFixedText(este), 15, 0, 3));
        p.estgrid.SetCell(est::kNorte, r, "0.000");
        p.estgrid.SetCell(est::kEste, r, FormatField(FloatToFixedText(este), 15, 0, 3));
        p.estgrid.SetCell(est::kGrade, r, FormatField(FloatToFixedText(grade), 15, 0, 3));
        // Must agree with the azimuth of 180 that LineSection gives its sections.
        p.estgrid.SetCell(est::kNormal, r, "180");
        p.SecoesPrimitivo[static_cast<size_t>(r)] =
            LineSection({{-50, ground}, {0, ground}, {50, ground}}, label, este, 0);
    }
    p.estgrid.SetCell(est::kTemplate, 1, templateName);
    return p;
}

}  // namespace vialtrix::test
