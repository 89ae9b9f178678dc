// Automatic vertical curve definition: a symmetric parabola for every interior PIV
// by its grade difference, each branch capped at half the nearer PIV spacing.
#include <algorithm>
#include <cmath>

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/geometry/horizontal/AutoCurveSteps.h"
#include "core/commands/curves/AutoCurves.h"
#include "core/commands/curves/Grade.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/DrawingFollowUps.h"
#include "core/project/Project.h"
#include "core/tables/PivColumns.h"

namespace vialtrix {

namespace {

// The exact text that marks a parabola in the curve type column: applying writes it, and
// KeptBranch counts a neighbour's curve only where the cell equals it.
constexpr const char* kParabola = "Curva Parábola";
constexpr const char* kPivTable = "de PIVs";
const std::string kAborted = "------> Auto Definição das Curvas Verticais Abortada. <------";

// Branches are kept to whole millimetres, rounded down so that two curves that
// share a spacing never overlap.
long double Millimetres(long double x) { return std::floor(x * 1000 + 1e-9L) / 1000; }

// The three-decimal text of a branch, as pivgrid holds it. Planning rounds through the same text,
// so the planned number and the cell agree.
std::string BranchText(long double x) { return FormatField(FormatReal(x), 15, 0, 3); }

// Progressivas (every row) and grades (every row but the last) of the PIVs.
struct PivProfile {
    // Entry 0 is unused and stays 0, as does the grade entry of the last row, which has no ramp
    // after it.
    std::vector<long double> p, g;  // indexed by pivgrid row
};

// Reads the whole profile before giving up, so that one run reports every unreadable progressiva
// and grade. An unreadable cell leaves 0 as a placeholder; those zeros never reach the caller,
// because any new error makes the result empty.
std::optional<PivProfile> ReadPivProfile(const StringGrid& t, std::vector<std::string>& errors) {
    const int last = t.RowCount() - 1;
    PivProfile pr{std::vector<long double>(static_cast<size_t>(last) + 1),
                  std::vector<long double>(static_cast<size_t>(last) + 1)};
    const size_t before = errors.size();
    for (int r = 1; r <= last; ++r) {
        pr.p[static_cast<size_t>(r)] = TableNumber(t, kPivTable, piv::kProgressiva, r, errors).value_or(0);
        if (r < last) pr.g[static_cast<size_t>(r)] = TableNumber(t, kPivTable, piv::kGrade, r, errors).value_or(0);
        // Order is checked only while nothing has failed: a placeholder 0 from an unreadable cell
        // would look like a PIV out of order. For the same reason of counting errors, only the
        // first pair out of order is reported. Equal progressivas are refused too.
        if (r > 1 && errors.size() == before && pr.p[static_cast<size_t>(r)] <= pr.p[static_cast<size_t>(r) - 1])
            errors.push_back("Erro -> A distância entre os PIVs " + t.Cell(piv::kName, r - 1) + " e " +
                             t.Cell(piv::kName, r) + " é igual ou menor que 0. Verifique os PIVs.");
    }
    if (errors.size() != before) return std::nullopt;
    return pr;
}

// The branch in pivgrid column `col` (11: L1, 12: L2) of a curve kept at `row`;
// 0 without a curve.
std::optional<long double> KeptBranch(const StringGrid& t, int row, int col, std::vector<std::string>& errors) {
    // A blank branch cell or another curve type takes no room and is no error; text that is not a
    // number is added to `errors`, which later empties the plan.
    if (t.Cell(piv::kCurveType, row) != kParabola || Trim(t.Cell(col, row)).empty()) return 0.0L;
    return TableNumber(t, kPivTable, col, row, errors);
}

}  // namespace

// An empty result means there is nothing to do, while a bad value throws, so both cases stay
// distinct for the caller.
std::optional<AutoVerticalRules> ReadAutoVerticalRules(const AutoVerticalFields& f) {
    if (Trim(f.rm).empty() || Trim(f.l1).empty()) return std::nullopt;
    AutoVerticalRules rules;
    rules.minDifference = FieldNumber(f.rm, "Diferença Mínima entre Rampas");
    const std::optional<long double> l1 = LengthField(f.l1, "L das Curvas (Grupo 1)");
    // The text is known not to be blank here, so a field that LengthField reports as not given is
    // refused instead of leaving class 1 with length 0.
    if (!l1) throw ConversionError("Valor inválido em \"L das Curvas (Grupo 1)\": " + Trim(f.l1));
    rules.length1 = *l1;
    rules.classLimit = FieldNumber(f.rm1, "Até Dif. Rampa (Grupo 1)");
    rules.length2 = LengthField(f.l2, "L das Curvas (Grupo 2)");
    FieldNumber(f.rm2, "Até Dif. Rampa (Grupo 2)");  // checked only: the second class takes every larger difference
    rules.removeAll = f.apc;
    return rules;
}

// Works in two passes: the first settles which PIVs get a curve and how long it should be, the
// second shortens each one to the room it has. Rows 1 and `last` are the ends of the profile and
// get no curve.
AutoVerticalPlan PlanAutoVerticalCurves(const StringGrid& t, const AutoVerticalRules& rules) {
    AutoVerticalPlan plan;
    const int last = t.RowCount() - 1;
    // With fewer than three PIV rows there is no interior PIV, so the plan is empty and without
    // errors.
    if (last < 3) return plan;
    const std::optional<PivProfile> pr = ReadPivProfile(t, plan.errors);
    if (!pr) return plan;
    const auto P = [&](int r) { return pr->p[static_cast<size_t>(r)]; };
    // The whole length each interior PIV asks for; 0 for none.
    std::vector<long double> want(static_cast<size_t>(last) + 1, 0);
    for (int r = 2; r < last; ++r) {
        // The grades of rows r-1 and r meet at PIV r. With a minimum of 0.5, a class limit of 3
        // and lengths 40 and 80, grades 2 and -1.5 differ by 3.5, which asks for 80. A difference
        // of exactly 0.5 gets no curve, and one of exactly 3 falls in the second class.
        const long double a = std::fabs(pr->g[static_cast<size_t>(r) - 1] - pr->g[static_cast<size_t>(r)]);
        if (rules.minDifference && a <= *rules.minDifference) continue;
        const bool first = !rules.classLimit || a < *rules.classLimit;
        if (!first && !rules.length2) {
            // The loop goes on after this error so that every PIV lacking a length is named.
            plan.errors.push_back("Erro -> Falta \"L das Curvas\" do grupo 2 para o PIV " + t.Cell(piv::kName, r) +
                                  ".");
            continue;
        }
        want[static_cast<size_t>(r)] = first ? rules.length1 : *rules.length2;
    }
    // Needs `want` complete, since the room at a PIV depends on whether the next one gets a curve
    // as well.
    for (int r = 2; r < last; ++r) {
        if (want[static_cast<size_t>(r)] == 0) continue;
        // Half the spacing to neighbour n, or what a curve kept there leaves (its
        // branch towards this PIV in column `col`).
        const auto room = [&](int n, int col) {
            // A neighbour's old curve counts only when curves are not all removed and the
            // neighbour gets no new one.
            const bool kept = !rules.removeAll && want[static_cast<size_t>(n)] == 0 && n != 1 && n != last;
            const long double keep = kept ? KeptBranch(t, n, col, plan.errors).value_or(0) : 0;
            const long double spacing = std::fabs(P(n) - P(r));
            // At a spacing of 100, a kept branch of 30 leaves 70; without one, both sides may take
            // 50. A kept branch longer than the spacing gives a negative room.
            return keep > 0 ? spacing - keep : spacing / 2;
        };
        const long double half = StrToFloatDot(BranchText(want[static_cast<size_t>(r)] / 2));
        // Column 12 is the previous PIV's L2 and column 11 the next PIV's L1, the branches that
        // face this PIV. For spacings of 60 and 90 with no kept curves, a wanted length of 80
        // gives a half of 40, rooms of 30 and 45, and so a branch of 30.
        const long double branch = std::min(half, Millimetres(std::min(room(r - 1, 12), room(r + 1, 11))));
        // A PIV without room is left out of the plan without an error.
        if (branch > 0) plan.curves.push_back({r, branch});
    }
    // Also catches unreadable kept branches found in the second pass, so a plan with errors never
    // carries curves.
    if (!plan.errors.empty()) plan.curves.clear();
    return plan;
}

// The rows must come from a plan of this same table, because they index `wanted` directly. An
// empty text in `wanted` means the row has no planned curve: it is emptied with `removeAll` and
// left untouched otherwise.
std::vector<int> ApplyAutoVerticalCurves(Project& project, const std::vector<AutoParabola>& curves, bool removeAll) {
    StringGrid& t = project.pivgrid;
    std::vector<std::string> wanted(static_cast<size_t>(std::max(t.RowCount(), 1)));
    for (const AutoParabola& c : curves) wanted[static_cast<size_t>(c.row)] = BranchText(c.branch);
    std::vector<int> changed;
    for (int r = 1; r < t.RowCount(); ++r) {
        const std::string& branch = wanted[static_cast<size_t>(r)];
        if (branch.empty() && !removeAll) continue;
        const std::string type = branch.empty() ? "" : kParabola;
        // Compared before the cells are overwritten, so a row that already holds the same curve is
        // not reported as changed.
        if (t.Cell(piv::kCurveType, r) != type || t.Cell(piv::kL1, r) != branch || t.Cell(piv::kL2, r) != branch)
            changed.push_back(r);
        t.SetCell(piv::kCurveType, r, type);
        t.SetCell(piv::kL1, r, branch);
        t.SetCell(piv::kL2, r, branch);
        // The number is read back from the cell's text so that TangentesPIV and pivgrid hold the
        // same branch. Only interior rows have a tangent pair to store.
        const long double l = branch.empty() ? 0 : StrToFloatDot(branch);
        if (r > 1 && r < t.RowCount() - 1) StoreTangentPair(project.TangentesPIV, r, l, l);
    }
    if (!changed.empty()) project.ProjetoSalvo = false;
    return changed;
}

bool AutoDefineVerticalCurves(Project& project, Ui& ui, const AutoVerticalFields& fields) {
    const Settings& s = project.settings;
    return RunAutoDefinition<AutoVerticalRules, AutoVerticalPlan>(
        ui, "Auto Definição das Curvas Verticais", kAborted, [&] { return ReadAutoVerticalRules(fields); },
        [&](const AutoVerticalRules& rules) { return PlanAutoVerticalCurves(project.pivgrid, rules); },
        [&](const AutoVerticalRules& rules, const AutoVerticalPlan& plan) {
            // When no row changed, neither the stationing nor the grade is run again.
            if (ApplyAutoVerticalCurves(project, plan.curves, rules.removeAll).empty()) return;
            RunRecalculation(ui, kAborted,
                             {[&] { return !s.estbox || CalculateStationing(project, ui); },
                              [&] {
                                  if (!s.Greidebox) return true;
                                  if (!CalculateGrade(project, ui)) return false;
                                  FollowUpDrawings().DrawGrade(project, ui, 0);
                                  return true;
                              }});
        });
}

}  // namespace vialtrix
