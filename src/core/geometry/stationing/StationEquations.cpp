/*
 * Renumbers stretches of the station table by station equations, which come in pairs: the first
 * point gives the old and new label where a stretch begins, the second where it ends. Labels
 * become distances through the station interval, and these find the rows by progressiva. All pairs
 * are resolved before a label is written, so a failing pair leaves the table unchanged. Each
 * point's Situacao tells whether its row already shows both labels, which keeps a repeated run
 * from joining them twice. The grid functions collect the pairs, work out a missing value and pass
 * the accepted list on to be applied.
 */
#include "core/geometry/stationing/StationEquations.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/common/CellText.h"
#include "core/geometry/stationing/StationLabels.h"
#include "core/geometry/stationing/StationLookups.h"
#include "core/project/DrawingFollowUps.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

constexpr long double kPointTolerance = 0.1L;  // an equation point matches a station this near
const char* const kAbortLine = "------> Cálculo das Igualdades Abortado. <------";

// First row from `from` whose progressiva lies within the tolerance of d; 0 when none.
int FindStationRow(const std::vector<std::optional<long double>>& prog, int from, long double d) {
    // The index into prog is the table row, so the search starts at 1 at the earliest to pass over
    // the titles; this also frees 0 to mean not found.
    for (size_t r = static_cast<size_t>(std::max(from, 1)); r < prog.size(); ++r)
        if (prog[r] && std::fabs(*prog[r] - d) <= kPointTolerance) return static_cast<int>(r);
    return 0;
}

// One pair resolved against the table.
struct ResolvedPair {
    int rowA = 0, rowB = 0;
    // Distance of the first point in the old and in the new numbering; newA - distA is the shift
    // of the whole stretch.
    long double distA = 0, newA = 0;
};

std::optional<ResolvedPair> ResolvePair(const TIgualdade& a, const TIgualdade& b,
                                        const std::vector<std::optional<long double>>& prog, long double interval,
                                        Ui& ui) {
    ResolvedPair pair;
    // Holds the text being converted at the moment, so that the handler below can name the label
    // that failed.
    std::string label;
    try {
        label = a.EstacaAntiga;
        pair.distA = LabelToDistance(label, interval);
        pair.rowA = FindStationRow(prog, 1, pair.distA);
        if (pair.rowA == 0) {
            ui.AddLogLine("Erro -> Estaca " + Trim(label) + " da igualdade não encontrada no estaqueamento.");
            return std::nullopt;
        }
        label = a.EstacaAtual;
        pair.newA = LabelToDistance(label, interval);
        label = b.EstacaAntiga;
        // The search starts after rowA, so the end of a stretch cannot lie on or before its
        // beginning.
        pair.rowB = FindStationRow(prog, pair.rowA + 1, LabelToDistance(label, interval));
        if (pair.rowB == 0) {
            ui.AddLogLine("Erro -> Estaca " + Trim(label) + " da igualdade não encontrada depois da estaca " +
                          Trim(a.EstacaAntiga) + ".");
            return std::nullopt;
        }
    } catch (const ConversionError&) {
        ui.AddLogLine("Erro -> Estaca inválida na igualdade: \"" + Trim(label) + "\".");
        return std::nullopt;
    }
    return pair;
}

// With interval 20 and the pair 10 = 50, 15 = 55, distA is 200 and newA 1000. The row at 220
// becomes 1000 + (220 - 200) = 1020, label 51, while the end rows read "10 = 50" and "55 = 15".
void ApplyPair(StringGrid& est, TIgualdade& a, TIgualdade& b, const ResolvedPair& pair,
               const std::vector<std::optional<long double>>& prog, long double interval, bool force) {
    // The mark "v" means the row already holds the joined text. With force the text is joined
    // whatever the mark, so the row must then carry its plain label.
    if (a.Situacao == "n" || force) {
        est.SetCell(est::kLabel, pair.rowA, est.Cell(est::kLabel, pair.rowA) + " = " + a.EstacaAtual);
        a.Situacao.assign(1, 'v');
    }
    // Labels in between are computed from the progressivas, not from their present text, so doing
    // it again gives the same result. The two end rows are left out because they show both
    // numberings.
    for (int r = pair.rowA + 1; r < pair.rowB; ++r)
        if (prog[static_cast<size_t>(r)])
            est.SetCell(est::kLabel, r,
                        DistanceToLabel(pair.newA + (*prog[static_cast<size_t>(r)] - pair.distA), interval));
    if (b.Situacao == "n" || force) {
        est.SetCell(est::kLabel, pair.rowB, b.EstacaAtual + " = " + est.Cell(est::kLabel, pair.rowB));
        b.Situacao.assign(1, 'v');
    }
}

// Every station gets the label of its progressiva again, as the stationing wrote it.
void RestoreStationLabels(Project& project, long double interval) {
    // Overwriting from the progressiva also removes joined texts such as "10 = 50". Rows without a
    // readable progressiva keep their label.
    StringGrid& est = project.estgrid;
    for (int r = 1; r < est.RowCount(); ++r) {
        long double p = 0;
        if (TryStrToFloatDot(est.Cell(est::kProgressiva, r), p))
            est.SetCell(est::kLabel, r, StationLabel(project.settings, interval, p));
    }
}

// Situacao is left out of the comparison, since a list just read from the grid carries "n"
// throughout.
bool SameEquations(const std::vector<TIgualdade>& a, const std::vector<TIgualdade>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].EstacaAntiga != b[i].EstacaAntiga || a[i].EstacaAtual != b[i].EstacaAtual) return false;
    return true;
}

bool HasText(const StringGrid& g, int col, int row) { return !Trim(g.Cell(col, row)).empty(); }

void NumberRows(StringGrid& g) {
    for (int r = 1; r < g.RowCount(); ++r) g.SetCell(kEqReg, r, std::to_string(r));
}

}  // namespace

// With interval 20, "10+5.5" gives 200 + 5.5 = 205.5 and "10" gives 200. Text that is no number
// raises a ConversionError, which callers have to handle.
long double LabelToDistance(std::string_view label, long double interval) {
    const size_t plus = label.find('+');
    if (plus == std::string_view::npos) return interval * StrToFloatDot(label);
    return interval * StrToFloatDot(label.substr(0, plus)) + StrToFloatDot(label.substr(plus + 1));
}

// The inverse of LabelToDistance, to three decimals: 205.5 with interval 20 gives "10+5.500". The
// interval must not be zero. Rounding down keeps the remainder from being negative, so -5 becomes
// station -1 plus 15.
std::string DistanceToLabel(long double distance, long double interval) {
    long double n = std::floor(distance / interval);
    std::string rest = CellText(distance - n * interval, 3);
    // A remainder that rounds to the whole interval belongs to the next station.
    if (StrToFloatDot(rest) >= interval) {
        // For example, 219.9996 with interval 20 leaves 19.9996, which is written 20.000; the
        // label becomes 11 instead of 10+20.000.
        n += 1;
        rest = "0.000";
    }
    std::string label = FormatReal(n);
    if (StrToFloatDot(rest) > 0) label += "+" + rest;
    return label;
}

bool StationLabelExists(const StringGrid& estgrid, std::string_view label) {
    for (int r = 1; r < estgrid.RowCount(); ++r)
        if (estgrid.Cell(est::kLabel, r) == label) return true;
    return false;
}

bool ApplyStationEquations(Project& project, Ui& ui, bool force) {
    auto& eq = project.Igualdades;
    const size_t pairs = eq.size() / 2;  // a last unpaired point is not applied
    // No complete pair counts as success, and the interval is not even checked.
    if (pairs == 0) return true;
    const std::optional<long double> interval = StationInterval(project.settings);
    const auto prog = StationProgressivas(project.estgrid);
    std::vector<ResolvedPair> resolved;
    bool ok = interval.has_value();
    if (!ok) ui.AddLogLine("Erro -> Distância entre estacas inválida: \"" + project.settings.incremento + "\".");
    // Stops at the first pair that fails, as ok is part of the loop condition.
    for (size_t k = 0; ok && k < pairs; ++k) {
        const auto pair = ResolvePair(eq[2 * k], eq[2 * k + 1], prog, *interval, ui);
        ok = pair.has_value();
        if (ok) resolved.push_back(*pair);
    }
    if (!ok) {
        ui.AddLogLine(kAbortLine);
        return false;
    }
    // The progressivas read above stay valid through this loop, because applying a pair changes
    // labels only.
    for (size_t k = 0; k < pairs; ++k)
        ApplyPair(project.estgrid, eq[2 * k], eq[2 * k + 1], resolved[k], prog, *interval, force);
    return true;
}

namespace {

// First row from `from` whose progressiva lies within the tolerance of d, by a
// binary search over the rising progressivas; 0 when none.
int FindStationRowSorted(const StringGrid& est, int from, long double d) {
    const auto prog = [&est](int r) {
        long double v = 0;
        // A cell that is no number counts as 0 here.
        return TryStrToFloatDot(est.Cell(est::kProgressiva, r), v) ? v : 0;
    };
    // Narrows down to the first row at or above d minus the tolerance. For d = 100 and rows 80,
    // 99.95 and 100 that is the row of 99.95, the same one a search from the top would find.
    int low = std::max(from, 1), high = est.RowCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (prog(mid) < d - kPointTolerance)
            low = mid + 1;
        else
            high = mid;
    }
    // The search has settled the lower limit only, so a row too far above d still has to be ruled
    // out.
    return low < est.RowCount() && std::fabs(prog(low) - d) <= kPointTolerance ? low : 0;
}

}  // namespace

// Gives the label that progressiva p has under the equations, without changing the table. Nothing
// is returned when the row lies in no stretch, a label cannot be read or a point is not found.
std::optional<std::string> RenumberedStationLabel(const StringGrid& est, const std::vector<TIgualdade>& eq,
                                                  long double interval, int row, long double p) {
    std::optional<std::string> label;
    try {
        for (size_t k = 0; k + 1 < eq.size(); k += 2) {
            const long double distA = LabelToDistance(eq[k].EstacaAntiga, interval);
            const int rowA = FindStationRowSorted(est, 1, distA);
            const int rowB = rowA == 0 ? 0 : FindStationRowSorted(est, rowA + 1,
                                                                  LabelToDistance(eq[k + 1].EstacaAntiga, interval));
            if (rowB == 0) return std::nullopt;  // the equations do not apply to this table
            // The first row of a stretch counts as inside and its last row does not. If stretches
            // overlap, the later pair decides.
            if (rowA <= row && row < rowB)
                label = DistanceToLabel(LabelToDistance(eq[k].EstacaAtual, interval) + (p - distA), interval);
        }
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    return label;
}

StringGrid StationEquationGrid(const Project& project) {
    StringGrid g(3, 3, 1, 1);
    g.SetCell(kEqReg, 0, "Reg");
    g.SetCell(kEqOld, 0, "Est. Antiga");
    g.SetCell(kEqNew, 0, "= Est. Atual");
    const auto& eq = project.Igualdades;
    // An odd number of points is rounded up to a full pair: three points give four rows plus the
    // titles. With no points there is still one empty pair.
    g.SetRowCount(std::max<int>(3, static_cast<int>(eq.size() + eq.size() % 2) + 1));
    for (size_t i = 0; i < eq.size(); ++i) {
        g.SetCell(kEqOld, static_cast<int>(i) + 1, eq[i].EstacaAntiga);
        g.SetCell(kEqNew, static_cast<int>(i) + 1, eq[i].EstacaAtual);
    }
    if (!HasText(g, kEqNew, 1)) g.SetCell(kEqNew, 1, "0");
    NumberRows(g);
    return g;
}

void AddStationEquationPair(StringGrid& estacas) {
    estacas.SetRowCount(estacas.RowCount() + 2);
    NumberRows(estacas);
}

bool StationEquationRowsComplete(const StringGrid& estacas) {
    for (int r = 1; r < estacas.RowCount(); ++r)
        if (!HasText(estacas, kEqOld, r) || !HasText(estacas, kEqNew, r)) return false;
    return true;
}

void estacasAfterEdit(const Project& project, StringGrid& g, int c, int r, Ui& ui) {
    if ((c != kEqOld && c != kEqNew) || r < 1) return;
    // An old label must exist in the station table; a new one is free, as it names a numbering
    // still to be made.
    if (c == kEqOld && !StationLabelExists(project.estgrid, g.Cell(c, r))) {
        ui.ErrorBox("Erro", "Estaca Inválida !!!");
        return;
    }
    const std::optional<long double> interval = StationInterval(project.settings);
    if (!interval) return;
    // Rows 1 and 2 form a pair, then 3 and 4, so an odd row has its partner below and an even row
    // above.
    const int p = r % 2 == 1 ? r + 1 : r - 1;
    const int o = c == kEqOld ? kEqNew : kEqOld;
    auto L = [&](int col, int row) { return LabelToDistance(g.Cell(col, row), *interval); };
    auto set = [&](int col, int row, long double d) { g.SetCell(col, row, DistanceToLabel(d, *interval)); };
    try {
        const bool cp = HasText(g, c, p), or_ = HasText(g, o, r), op = HasText(g, o, p);
        // Both points are equally far apart in either numbering, so three values give the fourth.
        // With interval 20, old 10 = new 50 and old 15 entered in the second row, the new label is
        // 300 + 1000 - 200 = 1100, or 55. When all four are present the same column of the partner
        // row is adjusted, so the edited cell is kept.
        if (cp && or_ && op)
            set(c, p, L(c, r) + L(o, p) - L(o, r));
        else if (cp && op)
            set(o, r, L(c, r) + L(o, p) - L(c, p));
        else if (cp && or_)
            set(o, p, L(c, p) + L(o, r) - L(c, r));
        else if (!cp && op && or_)
            set(c, p, L(c, r) + L(o, p) - L(o, r));
    } catch (const ConversionError&) {
        ui.ErrorBox("Erro", "Estaca Inválida !!!");
    }
}

bool AcceptStationEquations(Project& project, Ui& ui, const StringGrid& estacas) {
    std::vector<TIgualdade> list;
    for (int r = 1; r < estacas.RowCount(); ++r)
        list.push_back({estacas.Cell(kEqOld, r), estacas.Cell(kEqNew, r), "n"});
    // An unchanged list keeps its marks, so points already applied are not joined again.
    if (!SameEquations(list, project.Igualdades)) {
        const std::optional<long double> interval = StationInterval(project.settings);
        bool applied = false;
        // The marks of the old list must be read before it is replaced. If any point was applied,
        // the plain labels are restored first; otherwise the new points, all marked "n", would be
        // joined onto texts from the old equations.
        for (const TIgualdade& e : project.Igualdades) applied = applied || e.Situacao == "v";
        if (applied && interval) RestoreStationLabels(project, *interval);
        project.Igualdades = std::move(list);
    }
    const bool applied = ApplyStationEquations(project, ui, false);
    NameSectionsForStations(project);  // the sections go by the stations' new labels
    return applied;
}

void EnterStationEquations(Project& project, Ui& ui, const StringGrid* accepted) {
    project.ProjetoSalvo = false;
    // Without a complete grid the equations stay as they are, though the project is already marked
    // as changed.
    if (!accepted || !StationEquationRowsComplete(*accepted)) return;
    AcceptStationEquations(project, ui, *accepted);
    EndProcess(ui, true);
}

void bigualestClick(Project& project, Ui& ui, const StringGrid* accepted) {
    EnterStationEquations(project, ui, accepted);
    // Drawing comes last, once the labels are settled, and only when the settings ask for it.
    if (accepted && project.settings.autobox) FollowUpDrawings().DrawAlignment(project, ui, 0);
}

}  // namespace vialtrix
