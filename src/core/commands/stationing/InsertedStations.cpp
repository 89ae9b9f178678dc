/*
 * Keeps `estf`, the table of stations the designer adds by hand or by a regular interval between
 * two stations. Row 0 holds the titles and at least one data row is kept below it, the last one
 * serving as the entry row. The progressiva is the value that counts: a typed label is converted
 * to it, and labels are written again from it when the numbering is refreshed. Conversions in
 * either direction need the station interval of the settings, so without one labels stay as they
 * are and edits or insertions are refused with an error box.
 */
#include "core/commands/stationing/InsertedStations.h"

#include <cmath>
#include <unordered_set>

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/common/CellText.h"
#include "core/commands/stationing/StationEquations.h"
#include "core/commands/stationing/StationLabels.h"
#include "core/project/Project.h"
#include "core/tables/InsertedStationColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

// A cell with nothing but blanks counts as empty.
bool Filled(const StringGrid& g, int col, int row) { return !Trim(g.Cell(col, row)).empty(); }

void NumberRows(StringGrid& estf) {
    for (int r = 1; r < estf.RowCount(); ++r) estf.SetCell(inserted::kIndex, r, std::to_string(r));
}

// A new empty row at the end, numbered.
void AddEntryRow(StringGrid& estf) {
    // The old row count is the index of the new row, since the title row is counted too: with
    // titles and two stations it is 3.
    const int row = estf.RowCount();
    estf.SetRowCount(row + 1);
    estf.SetCell(inserted::kIndex, row, std::to_string(row));
}

// "a, b e c", each with 3 decimals.
std::string Listed(const std::vector<long double>& progressivas) {
    std::string list;
    for (size_t i = 0; i < progressivas.size(); ++i)
        list += (i == 0 ? "" : i + 1 == progressivas.size() ? " e " : ", ") + CellText(progressivas[i], 3);
    return list;
}

// The progressiva of a label the designer typed, read in the numbering the stations
// table shows; an error box and nothing when it names no place or more than one.
std::optional<long double> ReadStationLabel(const Project& project, Ui& ui, const std::string& label,
                                            long double interval) {
    // Exactly one match is a success. The other outcomes each get their own box: unreadable text,
    // a label the numbering skips, and a label that occurs more than once, where the candidates
    // are listed so that the designer can type one.
    const std::string name = Trim(label);
    std::vector<long double> found;
    bool readable = true;
    try {
        found = ProgressivasOfStationLabel(project, name, interval);
    } catch (const ConversionError&) {
        // `found` is still empty after a throw, so this flag is what separates unreadable text
        // from a readable label that no station has.
        readable = false;
    }
    if (found.size() == 1) return found.front();
    if (!readable || (found.empty() && name.find('=') != std::string::npos))
        ui.ErrorBox("Erro", "Estaca Inválida !!!");
    else if (found.empty())
        ui.ErrorBox("Erro", "A estaca " + name +
                                " não existe no estaqueamento: a igualdade de estacas salta essa numeração. "
                                "Digite a progressiva.");
    else
        ui.ErrorBox("Erro", "A estaca " + name +
                                " aparece mais de uma vez no estaqueamento, numerada de novo pela igualdade de "
                                "estacas (progressivas " +
                                Listed(found) + "). Digite a progressiva.");
    return std::nullopt;
}

// Progressiva of a station of the table by its label; any other label is read as
// the designer's.
std::optional<long double> StationProgressiva(const Project& project, Ui& ui, const std::string& label,
                                              long double interval) {
    // An exact match in the table comes first and the first such row decides. Its progressiva is
    // converted outside any try block here, so the caller has to catch ConversionError.
    const StringGrid& est = project.estgrid;
    for (int r = 1; r < est.RowCount(); ++r)
        if (est.Cell(est::kLabel, r) == label) return StrToFloatDot(est.Cell(est::kProgressiva, r));
    return ReadStationLabel(project, ui, label, interval);
}

// The labels that the stations of the table have in the stationing's numbering.
std::unordered_set<std::string> StationLabels(const Project& project, long double interval) {
    // The labels are worked out from the progressivas instead of being copied from the label
    // column, so that they compare equal to what StationLabel gives for a new position. Rows whose
    // progressiva cannot be read are left out.
    std::unordered_set<std::string> labels;
    const StringGrid& est = project.estgrid;
    for (int r = 1; r < est.RowCount(); ++r) {
        long double p = 0;
        if (TryStrToFloatDot(est.Cell(est::kProgressiva, r), p))
            labels.insert(StationLabel(project.settings, interval, p));
    }
    return labels;
}

}  // namespace

// Prepares the table for display: titles, at least one data row, and labels brought up to date.
// `titles` needs an entry for each of the `kColumns` columns.
void ShowInsertedStations(Project& project) {
    StringGrid& estf = project.estf;
    const char* titles[] = {"Reg", "Estaca", "Progressiva", "Descrição"};
    for (int c = 0; c < inserted::kColumns; ++c) estf.SetCell(c, 0, titles[c]);
    if (estf.RowCount() < 2) estf.SetRowCount(2);
    estf.SetCell(inserted::kIndex, 1, "1");
    LabelInsertedStations(project);
}

// Rewrites labels from the stored progressivas, to be called when the numbering may have changed.
// A row is touched only if it has a label already and a readable progressiva, so an empty label
// stays empty.
void LabelInsertedStations(Project& project) {
    const std::optional<long double> interval = StationInterval(project.settings);
    if (!interval) return;
    StringGrid& estf = project.estf;
    for (int r = 1; r < estf.RowCount(); ++r) {
        long double p = 0;
        if (Filled(estf, inserted::kLabel, r) && TryStrToFloatDot(estf.Cell(inserted::kProgressiva, r), p))
            estf.SetCell(inserted::kLabel, r, StationLabelAt(project, *interval, p));
    }
}

// Keeps label and progressiva of a row in step after one of them is edited. Editing the label
// fills in the progressiva and leaves the label as typed; editing the progressiva rewrites it with
// 3 decimals and derives the label. An emptied cell, or an edit in another column, changes
// nothing.
void estfAfterEdit(Project& project, Ui& ui, int col, int row) {
    StringGrid& estf = project.estf;
    if (row < 1 || (col != inserted::kLabel && col != inserted::kProgressiva) || !Filled(estf, col, row)) return;
    const std::optional<long double> interval = StationInterval(project.settings);
    if (!interval) {
        ui.ErrorBox("Erro", "Distância entre Estacas Inválida !!!");
        return;
    }
    long double p = 0;
    if (col == inserted::kLabel) {
        const std::optional<long double> read = ReadStationLabel(project, ui, estf.Cell(col, row), *interval);
        // ReadStationLabel has already shown the reason, so no second box is needed.
        if (!read) {
            // A label that names no single place leaves no progressiva behind to be
            // stationed in its stead.
            estf.SetCell(inserted::kProgressiva, row, "");
            return;
        }
        p = *read;
    } else if (!TryStrToFloatDot(estf.Cell(col, row), p)) {
        // Unlike a bad label, a bad progressiva leaves both cells as they are.
        ui.ErrorBox("Erro", "Progressiva Inválida !!!");
        return;
    }
    estf.SetCell(inserted::kProgressiva, row, CellText(p, 3));
    if (col == inserted::kProgressiva) estf.SetCell(inserted::kLabel, row, StationLabelAt(project, *interval, p));
}

// Decides where the cursor goes after a key, adding an entry row when the last one is in use; an
// empty result means no cell is proposed.
std::optional<GridCell> estfKeyDown(StringGrid& estf, InsertedStationKey key, int col, int row) {
    const bool label = Filled(estf, inserted::kLabel, row), prog = Filled(estf, inserted::kProgressiva, row);
    const bool lastRow = row == estf.RowCount() - 1;
    // A new row needs a label in the last one, so empty rows do not pile up. Down does this from
    // any column, the other keys only from the description.
    if ((key == InsertedStationKey::Down || col == inserted::kDescription) && lastRow && label) {
        AddEntryRow(estf);
        return GridCell{inserted::kLabel, row + 1};
    }
    if (key == InsertedStationKey::Down) return std::nullopt;
    // With either cell filled the row is identified and the cursor goes on to the description;
    // with both empty it alternates between the two until one is given.
    if (col == inserted::kLabel || col == inserted::kProgressiva) {
        if (label || prog) return GridCell{inserted::kDescription, row};
        return GridCell{col == inserted::kLabel ? inserted::kProgressiva : inserted::kLabel, row};
    }
    // Reached when no row was added: the cursor stays in a row that has a station and returns to
    // the label in one that has none.
    if (col == inserted::kDescription) return GridCell{label || prog ? inserted::kDescription : inserted::kLabel, row};
    return std::nullopt;
}

// Row 0 is raised to 1, otherwise the caption would show the column title in place of a station.
std::string DeleteInsertedStationCaption(const StringGrid& estf, int row) {
    return "Apagar Estaca " + estf.Cell(inserted::kLabel, std::max(row, 1));
}

void DeleteInsertedStation(StringGrid& estf, int row) {
    if (row < 1 || row >= estf.RowCount()) return;
    // The only data row is cleared instead of removed, which keeps the entry row. Numbers are then
    // redone from 1: after row 2 goes, the former row 3 becomes 2.
    if (estf.RowCount() > 2)
        estf.RemoveRow(row);
    else
        estf.ClearRow(row);
    NumberRows(estf);
}

// The cells are blanked before the table shrinks because row 1 survives the shrinking and would
// keep its station.
void ClearInsertedStations(StringGrid& estf) {
    for (int r = 1; r < estf.RowCount(); ++r)
        for (int c = inserted::kLabel; c <= inserted::kDescription; ++c) estf.SetCell(c, r, "");
    estf.SetRowCount(2);
}

// Labels are offered once each, in table order, and the first and last of them become the proposed
// ends.
IntervalDialogData IntervalDialogFor(const Project& project) {
    IntervalDialogData data;
    std::unordered_set<std::string> seen;
    const StringGrid& est = project.estgrid;
    for (int r = 1; r < est.RowCount(); ++r) {
        const std::string& label = est.Cell(est::kLabel, r);
        if (!label.empty() && seen.insert(label).second) data.labels.push_back(label);
    }
    if (!data.labels.empty()) {
        data.initial = data.labels.front();
        data.final = data.labels.back();
    }
    data.interval = FormatField(project.settings.incremento, 6, 0, 3);
    return data;
}

// Adds stations strictly between two ends. All input is checked before `estf` is touched, so a
// refusal leaves the table unchanged.
void InsertStationsByInterval(Project& project, Ui& ui, const std::string& initialLabel, const std::string& finalLabel,
                              const std::string& intervalText) {
    if (Trim(initialLabel).empty() || Trim(finalLabel).empty() || Trim(intervalText).empty()) {
        ui.ErrorBox("Aviso", "Dados Incompletos !!!");
        return;
    }
    const std::optional<long double> interval = StationInterval(project.settings);
    long double step = 0;
    // Written as a negated comparison so that a step that is not a number is refused along with
    // zero and negative ones.
    if (!interval || !TryStrToFloatDot(intervalText, step) || !(step > 0)) {
        ui.ErrorBox("Erro", "Intervalo Inválido !!!");
        return;
    }
    std::optional<long double> start, end;
    try {
        start = StationProgressiva(project, ui, initialLabel, *interval);
        // The final label is read only if the initial one was, so a failure shows a single error
        // box.
        end = start ? StationProgressiva(project, ui, finalLabel, *interval) : std::nullopt;
    } catch (const ConversionError&) {
        ui.ErrorBox("Erro", "Estaca Inválida !!!");
        return;
    }
    if (!start || !end) return;
    if (!(*start < *end)) {
        ui.ErrorBox("Erro", "Valores de Progressivas Inválidas !!!");
        return;
    }
    StringGrid& estf = project.estf;
    // The loop writes into the last row, so that row must have no label when it starts.
    if (estf.RowCount() < 2 || Filled(estf, inserted::kLabel, estf.RowCount() - 1)) AddEntryRow(estf);
    const std::unordered_set<std::string> existing = StationLabels(project, *interval);
    // Positions from the start by whole steps, so no rounding drift builds up.
    for (long double k = 1, p = *start + step; p < *end; ++k, p = *start + k * step) {
        // Positions that already have a station are passed over, compared by label. With stations
        // at 0, 20, 40 and 60 and a step of 10 from 0 to 60, only 10, 30 and 50 are added.
        if (existing.count(StationLabel(project.settings, *interval, p))) continue;
        const int row = estf.RowCount() - 1;
        estf.SetCell(inserted::kIndex, row, std::to_string(row));
        estf.SetCell(inserted::kLabel, row, StationLabelAt(project, *interval, p));
        estf.SetCell(inserted::kProgressiva, row, CellText(p, 3));
        // Opens the row for the next position; after the last one it remains as the empty entry
        // row.
        AddEntryRow(estf);
    }
}

}  // namespace vialtrix
