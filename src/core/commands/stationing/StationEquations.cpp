/*
 * Applies station equations to the stations table and converts between labels, distances and
 * progressivas under them. The equation points in Project.Igualdades are taken two by two: the
 * first starts a renumbered stretch, the second ends it. Applying them resolves every pair by
 * progressiva before it writes a label, and marks each point so that its joined label is written
 * once. The lookups work out the same numbering from the pairs for places between stations. The
 * dialog's functions fill and complete the grid of points; accepting it restores the old labels,
 * stores the new list, applies it and renames the sections.
 */
#include "core/commands/stationing/StationEquations.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/common/CellText.h"
#include "core/commands/stationing/StationLabels.h"
#include "core/commands/stationing/StationLookups.h"
#include "core/project/DrawingFollowUps.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

constexpr long double kPointTolerance = 0.1L;     // an equation point matches a station this near
constexpr long double kSameLabelPlace = 0.0005L;  // progressivas that print alike at 3 decimals
const char* const kAbortLine = "------> Cálculo das Igualdades Abortado. <------";

// First row from `from` whose progressiva lies within the tolerance of d; 0 when none.
int FindStationRow(const std::vector<std::optional<long double>>& prog, int from, long double d) {
    // Row 0 holds the titles, so the search starts at 1 or later and 0 is free to mean no match.
    // Rows whose progressiva could not be read are passed over.
    for (size_t r = static_cast<size_t>(std::max(from, 1)); r < prog.size(); ++r)
        if (prog[r] && std::fabs(*prog[r] - d) <= kPointTolerance) return static_cast<int>(r);
    return 0;
}

// One pair resolved against the table.
struct ResolvedPair {
    // rowA and rowB are the rows of the two points. distA and newA are the distances of the first
    // point's old and new labels; newA - distA is the shift of the whole stretch.
    int rowA = 0, rowB = 0;
    long double distA = 0, newA = 0;
};

// Finds both points without changing the table, so the caller can check all pairs before it
// writes. The second point's new label is not read as a number here; ApplyPair writes it as text.
std::optional<ResolvedPair> ResolvePair(const TIgualdade& a, const TIgualdade& b,
                                        const std::vector<std::optional<long double>>& prog, long double interval,
                                        Ui& ui) {
    ResolvedPair pair;
    // Declared outside the try so that the handler can name the label that failed; it is set
    // before each conversion.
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
        // Searched from the row after the first point, so a pair entered in reverse order finds no
        // end and is refused.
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

// With stations every 20 m and 10 = 50 at the first point, distA is 200 and newA 1000. The station
// at progressiva 220 then gets 1000 + 20 = 1020, label 51. The rows of the two points keep both
// numbers, joined.
void ApplyPair(StringGrid& est, TIgualdade& a, TIgualdade& b, const ResolvedPair& pair,
               const std::vector<std::optional<long double>>& prog, long double interval, bool force) {
    // The mark keeps a second run from joining the label again, as in "10 = 50 = 50". With force
    // the mark is ignored, so the table must hold plain labels by then.
    if (a.Situacao == "n" || force) {
        est.SetCell(est::kLabel, pair.rowA, est.Cell(est::kLabel, pair.rowA) + " = " + a.EstacaAtual);
        a.Situacao.assign(1, 'v');
    }
    // Worked out from the progressiva and not from the present label, so running it again gives
    // the same text. Rows without a readable progressiva keep theirs.
    for (int r = pair.rowA + 1; r < pair.rowB; ++r)
        if (prog[static_cast<size_t>(r)])
            est.SetCell(est::kLabel, r,
                        DistanceToLabel(pair.newA + (*prog[static_cast<size_t>(r)] - pair.distA), interval));
    // Here the new number stands first, since the renumbered stretch ends at this station and the
    // old numbering goes on after it.
    if (b.Situacao == "n" || force) {
        est.SetCell(est::kLabel, pair.rowB, b.EstacaAtual + " = " + est.Cell(est::kLabel, pair.rowB));
        b.Situacao.assign(1, 'v');
    }
}

// Every station gets the label of its progressiva again, as the stationing wrote it.
void RestoreStationLabels(Project& project, long double interval) {
    StringGrid& est = project.estgrid;
    // This also takes away the joined texts of equation points, which must be gone before another
    // list is applied.
    for (int r = 1; r < est.RowCount(); ++r) {
        long double p = 0;
        if (TryStrToFloatDot(est.Cell(est::kProgressiva, r), p))
            est.SetCell(est::kLabel, r, StationLabel(project.settings, interval, p));
    }
}

// Compares the labels in order and leaves Situacao out: a list just read from the grid is all "n"
// and would never equal one already applied.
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

// With an interval of 20, "12+5.5" gives 240 + 5.5 = 245.5 and "12" gives 240. A part that is not
// a number throws ConversionError, which the callers here catch or pass on.
long double LabelToDistance(std::string_view label, long double interval) {
    const size_t plus = label.find('+');
    if (plus == std::string_view::npos) return interval * StrToFloatDot(label);
    return interval * StrToFloatDot(label.substr(0, plus)) + StrToFloatDot(label.substr(plus + 1));
}

// The reverse of LabelToDistance, to 3 decimals: 245.5 at 20 becomes 12+5.500. Rounding down also
// keeps the rest positive before zero: -5 becomes -1+15.000. The interval must not be zero.
std::string DistanceToLabel(long double distance, long double interval) {
    long double n = std::floor(distance / interval);
    std::string rest = CellText(distance - n * interval, 3);
    // A remainder that rounds to the whole interval belongs to the next station.
    if (StrToFloatDot(rest) >= interval) {
        // For example 239.9998 at 20 gives 11 and a rest printed as 20.000, which turns into
        // station 12.
        n += 1;
        rest = "0.000";
    }
    std::string label = FormatReal(n);
    // A whole station carries no rest: 12, not 12+0.000.
    if (StrToFloatDot(rest) > 0) label += "+" + rest;
    return label;
}

// The whole text has to match, spaces included, so an equation point is found by its joined label
// and not by one of its halves.
bool StationLabelExists(const StringGrid& estgrid, std::string_view label) {
    for (int r = 1; r < estgrid.RowCount(); ++r)
        if (estgrid.Cell(est::kLabel, r) == label) return true;
    return false;
}

// Works in two passes, resolving and then writing. If the third pair fails, the first two have not
// touched the table either. Without a complete pair there is nothing to do, which counts as
// success even when the interval is invalid.
bool ApplyStationEquations(Project& project, Ui& ui, bool force) {
    auto& eq = project.Igualdades;
    const size_t pairs = eq.size() / 2;  // a last unpaired point is not applied
    if (pairs == 0) return true;
    const std::optional<long double> interval = StationInterval(project.settings);
    // Read once: the progressivas do not change while labels are written, so the rows found stay
    // valid for every pair.
    const auto prog = StationProgressivas(project.estgrid);
    std::vector<ResolvedPair> resolved;
    bool ok = interval.has_value();
    if (!ok) ui.AddLogLine("Erro -> Distância entre estacas inválida: \"" + project.settings.incremento + "\".");
    for (size_t k = 0; ok && k < pairs; ++k) {
        const auto pair = ResolvePair(eq[2 * k], eq[2 * k + 1], prog, *interval, ui);
        ok = pair.has_value();
        if (ok) resolved.push_back(*pair);
    }
    if (!ok) {
        ui.AddLogLine(kAbortLine);
        return false;
    }
    for (size_t k = 0; k < pairs; ++k)
        ApplyPair(project.estgrid, eq[2 * k], eq[2 * k + 1], resolved[k], prog, *interval, force);
    return true;
}

namespace {

// First row from `from` whose progressiva lies within the tolerance of d, by a
// binary search over the rising progressivas; 0 when none.
int FindStationRowSorted(const StringGrid& est, int from, long double d) {
    // The search halves the rows, so it relies on progressivas that never fall from one row to the
    // next.
    const auto prog = [&est](int r) { return CellNumberOr(est, est::kProgressiva, r, 0); };
    int low = std::max(from, 1), high = est.RowCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (prog(mid) < d - kPointTolerance)
            low = mid + 1;
        else
            high = mid;
    }
    // low is the first row not below d - 0.1. It can lie past the last row, so that is tested
    // before its cell is read.
    return low < est.RowCount() && std::fabs(prog(low) - d) <= kPointTolerance ? low : 0;
}

}  // namespace

namespace {

// A pair's renumbered stretch resolved against the table: the rows from rowA up to,
// not including, rowB carry the labels of the distances newA + (progressiva - distA).
struct Stretch {
    int rowA = 0, rowB = 0;
    long double distA = 0, newA = 0;
};

// Every pair's stretch, in order; nothing when a pair matches no stations of the
// table or holds a label that cannot be read: the equations then do not apply.
std::optional<std::vector<Stretch>> RenumberedStretches(const StringGrid& est, const std::vector<TIgualdade>& eq,
                                                        long double interval) {
    std::vector<Stretch> stretches;
    try {
        // k + 1 leaves out a last point without a partner, as ApplyStationEquations does: five
        // points make two pairs.
        for (size_t k = 0; k + 1 < eq.size(); k += 2) {
            Stretch s;
            s.distA = LabelToDistance(eq[k].EstacaAntiga, interval);
            s.newA = LabelToDistance(eq[k].EstacaAtual, interval);
            s.rowA = FindStationRowSorted(est, 1, s.distA);
            // A first point that was not found gives 0 here as well, so one test below covers both
            // points.
            s.rowB = s.rowA == 0
                         ? 0
                         : FindStationRowSorted(est, s.rowA + 1, LabelToDistance(eq[k + 1].EstacaAntiga, interval));
            if (s.rowB == 0) return std::nullopt;
            stretches.push_back(s);
        }
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    return stretches;
}

// The last station row at or before progressiva p (within the tolerance of a
// printed progressiva); 0 when p lies before the first station.
int StationRowAtOrBefore(const StringGrid& est, long double p) {
    // Ends on the first row beyond p, and the row before it is the answer. With stations at 0, 20
    // and 40 in rows 1 to 3, p = 25 stops at row 3 and returns 2.
    int low = 1, high = est.RowCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (CellNumberOr(est, est::kProgressiva, mid, 0) <= p + kSameLabelPlace)
            low = mid + 1;
        else
            high = mid;
    }
    return low - 1;
}

// The numbering of the table over a stretch of progressivas, ends included: a
// label's distance is the progressiva plus `shift` where an equation renumbers
// the stations, and the stationing's own label elsewhere (no shift).
struct NumberingPiece {
    // The outermost pieces reach to infinity, so every progressiva falls in at least one;
    // neighbours share their common end.
    long double from, to;
    std::optional<long double> shift;
};

// Cuts the line at both ends of every stretch. One stretch from 200 to 400 with a shift of 800
// gives three pieces: up to 200 without shift, 200 to 400 with 800, and from 400 on without shift.
std::vector<NumberingPiece> TableNumbering(const StringGrid& est, const std::vector<Stretch>& stretches) {
    constexpr long double kEndless = std::numeric_limits<long double>::infinity();
    std::vector<long double> ends{-kEndless, kEndless};
    for (const Stretch& s : stretches) {
        ends.push_back(CellNumberOr(est, est::kProgressiva, s.rowA, 0));
        ends.push_back(CellNumberOr(est, est::kProgressiva, s.rowB, 0));
    }
    // Stretches may overlap or share an end, so the cuts are sorted and repeats dropped; otherwise
    // pieces without length would appear.
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    std::vector<NumberingPiece> pieces;
    for (size_t i = 0; i + 1 < ends.size(); ++i) {
        // No cut lies inside a piece, so it is either wholly within a stretch or wholly outside
        // it.
        NumberingPiece piece{ends[i], ends[i + 1], std::nullopt};
        // Later pairs renumber over earlier ones, as they are applied.
        for (const Stretch& s : stretches)
            if (CellNumberOr(est, est::kProgressiva, s.rowA, 0) <= piece.from &&
                piece.to <= CellNumberOr(est, est::kProgressiva, s.rowB, 0))
                piece.shift = s.newA - s.distA;
        pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace

// row is the station at or before p and decides the stretch; its last row is excluded because the
// old numbering resumes there. The last stretch that fits wins, as later pairs overwrite earlier
// ones in the table. Nothing means the caller should use the stationing's own label.
std::optional<std::string> RenumberedStationLabel(const StringGrid& est, const std::vector<TIgualdade>& eq,
                                                  long double interval, int row, long double p) {
    const auto stretches = RenumberedStretches(est, eq, interval);
    if (!stretches) return std::nullopt;
    std::optional<std::string> label;
    for (const Stretch& s : *stretches)
        if (s.rowA <= row && row < s.rowB) label = DistanceToLabel(s.newA + (p - s.distA), interval);
    return label;
}

std::string StationLabelAt(const Project& project, long double interval, long double p) {
    const StringGrid& est = project.estgrid;
    // A p before the first station gives row 0, which lies in no stretch, so it falls through to
    // the plain label.
    const int row = StationRowAtOrBefore(est, p);
    if (row >= 1 && std::fabs(CellNumberOr(est, est::kProgressiva, row, 0) - p) <= kSameLabelPlace)
        return est.Cell(est::kLabel, row);
    return RenumberedStationLabel(est, project.Igualdades, interval, row, p)
        .value_or(StationLabel(project.settings, interval, p));
}

// Reads the label under each piece's numbering and keeps the results that fall inside that piece.
// Take plain labels, an interval of 20 and a shift of 800 from 200 to 400: 50 is found at 200 and
// at 1000, while 15 would be at 300, which is renumbered, so the result is empty.
std::vector<long double> ProgressivasOfStationLabel(const Project& project, std::string_view label,
                                                    long double interval) {
    const StringGrid& est = project.estgrid;
    const std::string text = Trim(label);
    std::vector<long double> found;
    // Pieces share their ends, so the same place can turn up twice; it is kept once.
    auto add = [&found](long double p) {
        for (long double f : found)
            if (std::fabs(f - p) <= kSameLabelPlace) return;
        found.push_back(p);
    };
    // An equation point's "old = new" names the station that carries it.
    if (text.find('=') != std::string::npos) {
        for (int r = 1; r < est.RowCount(); ++r)
            if (Trim(est.Cell(est::kLabel, r)) == text) add(CellNumberOr(est, est::kProgressiva, r, 0));
        return found;
    }
    // When the equations do not apply, the empty list leaves one endless piece in the stationing's
    // own numbering.
    const auto stretches = RenumberedStretches(est, project.Igualdades, interval);
    // Tells a label that no piece could read, which throws, from one that was read but lies
    // nowhere, which returns an empty list.
    bool read = false;
    for (const NumberingPiece& piece : TableNumbering(est, stretches.value_or(std::vector<Stretch>{}))) {
        long double p = 0;
        try {
            p = piece.shift ? LabelToDistance(text, interval) - *piece.shift
                            : ParseStationLabel(text, interval, project.settings.rgNotacaoEstaca);
        } catch (const ConversionError&) {
            continue;
        }
        read = true;
        if (piece.from - kSameLabelPlace <= p && p <= piece.to + kSameLabelPlace) add(p);
    }
    if (!read) throw ConversionError("Estaca inválida: \"" + text + "\"");
    return found;
}

StringGrid StationEquationGrid(const Project& project) {
    StringGrid g(3, 3, 1, 1);
    g.SetCell(kEqReg, 0, "Reg");
    g.SetCell(kEqOld, 0, "Est. Antiga");
    g.SetCell(kEqNew, 0, "= Est. Atual");
    const auto& eq = project.Igualdades;
    // Rounded up to full pairs plus the title row, and never less than one pair: five points give
    // 6 + 1 = 7 rows.
    g.SetRowCount(std::max<int>(3, static_cast<int>(eq.size() + eq.size() % 2) + 1));
    for (size_t i = 0; i < eq.size(); ++i) {
        g.SetCell(kEqOld, static_cast<int>(i) + 1, eq[i].EstacaAntiga);
        g.SetCell(kEqNew, static_cast<int>(i) + 1, eq[i].EstacaAtual);
    }
    if (!HasText(g, kEqNew, 1)) g.SetCell(kEqNew, 1, "0");
    NumberRows(g);
    return g;
}

// Grows by two rows because a point counts only together with its partner.
void AddStationEquationPair(StringGrid& estacas) {
    estacas.SetRowCount(estacas.RowCount() + 2);
    NumberRows(estacas);
}

// A single blank cell is enough to refuse the grid, and spaces alone count as blank.
bool StationEquationRowsComplete(const StringGrid& estacas) {
    for (int r = 1; r < estacas.RowCount(); ++r)
        if (!HasText(estacas, kEqOld, r) || !HasText(estacas, kEqNew, r)) return false;
    return true;
}

// Completes a pair from three known labels, since the stretch has the same length in both
// numberings. With 10 = 50 in the first row, entering 20 as the second old label gives 20 + 50 -
// 10 = 60 as its new one. With fewer than three labels nothing is filled in.
void estacasAfterEdit(const Project& project, StringGrid& g, int c, int r, Ui& ui) {
    if ((c != kEqOld && c != kEqNew) || r < 1) return;
    // Only an old label has to exist in the stations table; a new one is free. The rejected text
    // stays in the cell.
    if (c == kEqOld && !StationLabelExists(project.estgrid, g.Cell(c, r))) {
        ui.ErrorBox("Erro", "Estaca Inválida !!!");
        return;
    }
    const std::optional<long double> interval = StationInterval(project.settings);
    if (!interval) return;
    // Rows 1 and 2 form a pair, 3 and 4 the next: an odd row's partner is below it, an even row's
    // above.
    const int p = r % 2 == 1 ? r + 1 : r - 1;
    const int o = c == kEqOld ? kEqNew : kEqOld;
    auto L = [&](int col, int row) { return LabelToDistance(g.Cell(col, row), *interval); };
    auto set = [&](int col, int row, long double d) { g.SetCell(col, row, DistanceToLabel(d, *interval)); };
    try {
        const bool cp = HasText(g, c, p), or_ = HasText(g, o, r), op = HasText(g, o, p);
        // With all four filled, the partner in the edited column gives way: old 10 changed to 12
        // against new 50 and 60 turns the other old label into 12 + 60 - 50 = 22.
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

// Old labels are restored before the list is replaced, because the marks of the old list tell
// whether any equation is in the table. The new points start as "n" so that their labels get
// joined.
bool AcceptStationEquations(Project& project, Ui& ui, const StringGrid& estacas) {
    std::vector<TIgualdade> list;
    for (int r = 1; r < estacas.RowCount(); ++r)
        list.push_back({estacas.Cell(kEqOld, r), estacas.Cell(kEqNew, r), "n"});
    // An unchanged list is kept with its marks; replacing it would join the labels a second time.
    if (!SameEquations(list, project.Igualdades)) {
        const std::optional<long double> interval = StationInterval(project.settings);
        bool applied = false;
        for (const TIgualdade& e : project.Igualdades) applied = applied || e.Situacao == "v";
        if (applied && interval) RestoreStationLabels(project, *interval);
        project.Igualdades = std::move(list);
    }
    // Runs for an unchanged list too. The sections are renamed whatever the result, since the
    // labels may have been restored even if the new pairs fail.
    const bool applied = ApplyStationEquations(project, ui, false);
    NameSectionsForStations(project);  // the sections go by the stations' new labels
    return applied;
}

// A null grid means nothing was accepted. The project is marked unsaved before that test, and the
// process is ended whether or not the equations could be applied.
void EnterStationEquations(Project& project, Ui& ui, const StringGrid* accepted) {
    project.ProjetoSalvo = false;
    if (!accepted || !StationEquationRowsComplete(*accepted)) return;
    AcceptStationEquations(project, ui, *accepted);
    EndProcess(ui, true);
}

// The redraw depends on a grid being handed in and on the autobox setting, not on whether the
// equations took effect.
void bigualestClick(Project& project, Ui& ui, const StringGrid* accepted) {
    EnterStationEquations(project, ui, accepted);
    if (accepted && project.settings.autobox) FollowUpDrawings().DrawAlignment(project, ui, 0);
}

}  // namespace vialtrix
