// Automatic horizontal curve definition: a circular curve for every interior PIH
// by its deflection class, the tangent capped at half the shorter neighbouring leg.
#include <algorithm>
#include <cmath>

#include "core/common/CellText.h"
#include "core/common/Angles.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/geometry/horizontal/AutoCurveSteps.h"
#include "core/commands/curves/AutoCurves.h"
#include "core/geometry/horizontal/CircularCurve.h"
#include "core/commands/curves/HorizontalCurveTabCommands.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/DrawingFollowUps.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {

namespace {

constexpr const char* kCircular = "Curva Circular";
constexpr const char* kPihTable = "de PIHs";
const std::string kAborted = "------> Auto Definição de Curvas Horizontais Abortada. <------";

// An angle field in decimal degrees; nothing when not given.
std::optional<long double> AngleField(const std::string& text, const std::string& caption) {
    if (!HoldsValue(text)) return std::nullopt;
    const std::string dms = Trim(ParseAngleText(text, 1, static_cast<int>(text.size())));
    const std::optional<long double> degrees = TryDmsNumberToDeg(dms);
    if (!degrees || !std::isfinite(*degrees))
        throw ConversionError("Valor inválido em \"" + caption + "\": " + Trim(text));
    return degrees;
}

CircularCurveClass ReadClass(const std::string& df, const std::string& rm, const std::string& am, int n) {
    const std::string group = " (Grupo " + std::to_string(n) + ")";
    return {AngleField(df, "Até Deflexão" + group), LengthField(rm, "Raio das Curvas" + group, true),
            LengthField(am, "Afastamento Máximo" + group, false)};
}

// The circular curve from one element, solved again from the tangent `tMax` when
// its tangent would be longer.
CircularSolution FitCircular(const char* key, long double deflection, long double value, long double tMax) {
    CircularSolution s = SolveCircularCurve(key, deflection, value, std::nullopt);
    if (s.status == CurveStatus::Ok && s.elements.Tangent > tMax)
        s = SolveCircularCurve("DIST", deflection, tMax, std::nullopt);
    return s;
}

// The curve of one class: the radius, replaced by the radius of the largest
// external distance where the curve would lie farther out; nothing when the class
// gives neither.
std::optional<CircularSolution> ClassCurve(const CircularCurveClass& c, long double deflection, long double tMax) {
    if (c.radius) {
        CircularSolution s = FitCircular("RAIO", deflection, *c.radius, tMax);
        if (s.status != CurveStatus::Ok || !c.maxExternal || s.elements.External <= *c.maxExternal) return s;
    }
    if (c.maxExternal) return FitCircular("AFAST", deflection, *c.maxExternal, tMax);
    return std::nullopt;
}

// The class of a deflection magnitude; nothing when it falls in neither.
const CircularCurveClass* ClassOf(const AutoHorizontalRules& rules, long double absDeflection) {
    const auto below = [&](const CircularCurveClass& c) { return !c.upTo || absDeflection < *c.upTo; };
    if (below(rules.classes[0])) return &rules.classes[0];
    if (below(rules.classes[1])) return &rules.classes[1];
    return nullptr;
}

// An interior PIH the rules give a curve: its deflection, class and the lengths of
// its two legs.
struct Candidate {
    long double deflection;
    const CircularCurveClass* curveClass;
    long double back, ahead;
};

std::optional<Candidate> CandidateAt(const StringGrid& g, int r, const AutoHorizontalRules& rules,
                                     std::vector<std::string>& errors) {
    const std::optional<PihNeighbourhood> at = ReadPihNeighbourhood(g, r);
    if (!at) {
        errors.push_back("Erro -> Coordenadas inválidas entre os PIHs " + g.Cell(pih::kName, r - 1) + " , " +
                         g.Cell(pih::kName, r) + " e " + g.Cell(pih::kName, r + 1));
        return std::nullopt;
    }
    const std::optional<long double> back = TableNumber(g, kPihTable, pih::kDistance, r - 1, errors);
    const std::optional<long double> ahead = TableNumber(g, kPihTable, pih::kDistance, r, errors);
    if (!back || !ahead) return std::nullopt;
    const long double d = DeflectionAt(*at);
    // A PIH in line needs no curve.
    if (d == 0 || std::fabs(d) < rules.minDeflection) return std::nullopt;
    const CircularCurveClass* c = ClassOf(rules, std::fabs(d));
    if (!c || (!c->radius && !c->maxExternal)) return std::nullopt;
    // A leg is the shorter of its distance text (to the millimetre, which the
    // tangent check reads) and the distance between the points, so that curves
    // sharing it meet on the ground as well as in the table.
    const long double backLeg = Distance2D(at->previous.N, at->previous.E, at->pih.N, at->pih.E);
    const long double aheadLeg = Distance2D(at->pih.N, at->pih.E, at->next.N, at->next.E);
    return Candidate{d, c, std::min(*back, backLeg), std::min(*ahead, aheadLeg)};
}

std::string RadiusText(long double radius) { return FormatField(FormatReal(radius), 15, 0, 5); }

// The curve as the PIH table will hold it: the radius to the 5 decimals of its
// cell, one unit lower where rounding up would stretch the tangent beyond `tMax`,
// and the tangent of that radius, which the curve tab and the stationing solve.
AutoCircularCurve StoredCurve(int row, long double deflection, long double radius, long double tMax) {
    const auto tangentOf = [&](long double r) {
        return SolveCircularCurve("RAIO", deflection, r, std::nullopt).elements.Tangent;
    };
    long double stored = StrToFloatDot(RadiusText(radius));
    if (tangentOf(stored) > tMax) stored = StrToFloatDot(RadiusText(stored - 0.00001L));
    return {row, stored, tangentOf(stored)};
}

// Row `row` holds the second half of the reverse curve of the row before.
bool IsSecondHalfOfReverse(const StringGrid& g, int row) {
    return g.Cell(pih::kCurveType, row - 1) == "Curva Reversa" && g.Cell(pih::kParam2, row) == "Reversa";
}

// Makes row `row` a circular curve of radius `radius` (its own radius when not
// given): the type, the radius and no cell left of the curve it had, so no
// spiral length or reverse-curve mark outlives it. True when the row changed.
bool WriteCircularCurve(StringGrid& g, int row, const std::optional<std::string>& radius) {
    bool changed = false;
    const auto set = [&](int col, const std::string& text) {
        if (g.Cell(col, row) == text) return;
        g.SetCell(col, row, text);
        changed = true;
    };
    set(pih::kCurveType, kCircular);
    if (radius) set(pih::kParam1, *radius);
    for (int col = pih::kParam2; col < pih::kColumns; ++col) set(col, "");
    return changed;
}

}  // namespace

std::string AngleFieldEntered(const std::string& text) {
    return Trim(text).empty() ? text : FormatField(ParseAngleText(text, 1, 12), 8, 0, 4);
}

std::string AngleFieldLeft(const std::string& text) {
    return Trim(text).empty() ? text : Trim(FormatAngleText(FormatField(text, 8, 0, 4), 1, 15));
}

std::optional<AutoHorizontalRules> ReadAutoHorizontalRules(const AutoHorizontalFields& f) {
    if (!HoldsValue(f.edm)) return std::nullopt;
    AutoHorizontalRules rules;
    rules.minDeflection = AngleField(f.edm, "Deflexão Mínima").value_or(0);
    rules.classes[0] = ReadClass(f.df1, f.rm1, f.am1, 1);
    rules.classes[1] = ReadClass(f.df2, f.rm2, f.am2, 2);
    return rules;
}

AutoHorizontalPlan PlanAutoHorizontalCurves(const Project& project, const AutoHorizontalRules& rules) {
    AutoHorizontalPlan plan;
    const StringGrid& g = project.pihgrid;
    const int lastInterior = g.RowCount() - 2;
    std::vector<std::optional<Candidate>> candidates(static_cast<size_t>(std::max(g.RowCount(), 1)));
    for (int r = 2; r <= lastInterior; ++r) candidates[static_cast<size_t>(r)] = CandidateAt(g, r, rules, plan.errors);
    // A neighbour that keeps its curve keeps its tangent (entry of TangentesPIH) on the shared leg.
    const auto kept = [&](int n, int entry) -> long double {
        if (n < 2 || n > lastInterior || candidates[static_cast<size_t>(n)] || Trim(g.Cell(pih::kCurveType, n)).empty())
            return 0;
        const auto& t = project.TangentesPIH;
        return entry >= 0 && entry < static_cast<int>(t.size()) ? t[static_cast<size_t>(entry)] : 0;
    };
    for (int r = 2; r <= lastInterior; ++r) {
        const std::optional<Candidate>& c = candidates[static_cast<size_t>(r)];
        if (!c) continue;
        const long double tMax = std::min({c->back / 2, c->ahead / 2, c->back - kept(r - 1, 2 * (r - 1) - 3),
                                           c->ahead - kept(r + 1, 2 * (r + 1) - 4)});
        const std::optional<CircularSolution> s =
            tMax > 0 ? ClassCurve(*c->curveClass, c->deflection, tMax) : std::nullopt;
        if (!s || s->status != CurveStatus::Ok) {
            plan.errors.push_back(s ? CurveStatusText(s->status, kCircular, g.Cell(pih::kName, r))
                                    : "Erro -> Sem tangente livre para a curva do PIH " + g.Cell(pih::kName, r) +
                                          ": as curvas vizinhas ocupam a distância entre os PIHs.");
            continue;
        }
        plan.curves.push_back(StoredCurve(r, c->deflection, s->elements.Radius, tMax));
    }
    if (!plan.errors.empty()) plan.curves.clear();
    return plan;
}

std::vector<int> ApplyAutoHorizontalCurves(Project& project, const std::vector<AutoCircularCurve>& curves) {
    std::vector<int> changed;
    StringGrid& g = project.pihgrid;
    std::vector<bool> givenRows(static_cast<size_t>(std::max(g.RowCount(), 0)) + 1, false);
    for (const AutoCircularCurve& c : curves)
        if (c.row >= 0 && c.row < g.RowCount()) givenRows[static_cast<size_t>(c.row)] = true;
    const auto given = [&](int row) { return row >= 0 && row < g.RowCount() && givenRows[static_cast<size_t>(row)]; };
    for (const AutoCircularCurve& c : curves) {
        StoreTangentPair(project.TangentesPIH, c.row, c.tangent, c.tangent);
        // A half of a reverse curve whose partner keeps its curve leaves that partner
        // a simple circular curve of its own radius: the same arc, no longer paired.
        if (IsSecondHalfOfReverse(g, c.row) && !given(c.row - 1) && WriteCircularCurve(g, c.row - 1, std::nullopt))
            changed.push_back(c.row - 1);
        if (IsSecondHalfOfReverse(g, c.row + 1) && !given(c.row + 1) && WriteCircularCurve(g, c.row + 1, std::nullopt))
            changed.push_back(c.row + 1);
        if (WriteCircularCurve(g, c.row, RadiusText(c.radius))) changed.push_back(c.row);
    }
    if (!changed.empty()) project.ProjetoSalvo = false;
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    return changed;
}

bool AutoDefineHorizontalCurves(Project& project, Ui& ui, const AutoHorizontalFields& fields) {
    return RunAutoDefinition<AutoHorizontalRules, AutoHorizontalPlan>(
        ui, "Auto Definição de Curvas Horizontais", kAborted, [&] { return ReadAutoHorizontalRules(fields); },
        [&](const AutoHorizontalRules& rules) { return PlanAutoHorizontalCurves(project, rules); },
        [&](const AutoHorizontalRules&, const AutoHorizontalPlan& plan) {
            if (ApplyAutoHorizontalCurves(project, plan.curves).empty()) return;
            FillPihTree(project);  // the tree's summaries name the new curves
            if (!project.settings.estbox) return;
            RunRecalculation(ui, kAborted,
                             {[&] { return CalculateStationing(project, ui); },
                              [&] {
                                  FollowUpDrawings().DrawAlignment(project, ui, 0);
                                  return true;
                              }});
        });
}

}  // namespace vialtrix
