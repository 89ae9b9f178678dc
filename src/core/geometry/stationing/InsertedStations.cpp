/*
 * Keeps the grid of extra stations, where row 0 holds the titles and the rows from 1 on carry
 * their own position as number. An edited label or progressiva is turned into a distance, from
 * which the progressiva and, where needed, the label are written again; this needs a valid station
 * interval in the settings. Filling by interval takes its limits from the project's station table,
 * leaves out stations that table already has and appends the others, keeping an empty numbered row
 * at the end. Invalid input is reported in a message box before the grid is touched.
 */
#include "core/geometry/stationing/InsertedStations.h"

#include <cmath>
#include <unordered_set>

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/common/CellText.h"
#include "core/geometry/stationing/StationEquations.h"
#include "core/geometry/stationing/StationLabels.h"
#include "core/project/Project.h"
#include "core/tables/InsertedStationColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {


bool Filled(const StringGrid& g, int col, int row) { return !Trim(g.Cell(col, row)).empty(); }

void NumberRows(StringGrid& estf) {
    for (int r = 1; r < estf.RowCount(); ++r) estf.SetCell(inserted::kIndex, r, std::to_string(r));
}

// A new empty row at the end, numbered.
void AddEntryRow(StringGrid& estf) {
    // The title row counts too, so the old row count is both the index and the number of the new
    // row: titles plus two entries give row 3.
    const int row = estf.RowCount();
    estf.SetRowCount(row + 1);
    estf.SetCell(inserted::kIndex, row, std::to_string(row));
}

// Progressiva of a station of the table by its label; a label that is no station is
// read as a label of the station interval.
long double StationProgressiva(const Project& project, const std::string& label, long double interval) {
    // The table is searched first because station equations can have changed its labels, so that a
    // label no longer yields its progressiva by arithmetic. The text must equal the whole cell,
    // and the first match wins.
    const StringGrid& est = project.estgrid;
    for (int r = 1; r < est.RowCount(); ++r)
        if (est.Cell(est::kLabel, r) == label) return StrToFloatDot(est.Cell(est::kProgressiva, r));
    return LabelToDistance(label, interval);
}

// The labels that the stations of the table have in the stationing's numbering.
std::unordered_set<std::string> StationLabels(const Project& project, long double interval) {
    // Labels are built afresh from the progressivas instead of read from the label column, which
    // station equations may have rewritten. The caller builds its candidates the same way, so the
    // two compare like with like.
    std::unordered_set<std::string> labels;
    const StringGrid& est = project.estgrid;
    for (int r = 1; r < est.RowCount(); ++r) {
        long double p = 0;
        if (TryStrToFloatDot(est.Cell(est::kProgressiva, r), p)) labels.insert(StationLabel(project.settings, interval, p));
    }
    return labels;
}

}  // namespace

void ShowInsertedStations(StringGrid& estf) {
    const char* titles[] = {"Reg", "Estaca", "Progressiva", "Descrição"};
    for (int c = 0; c < inserted::kColumns; ++c) estf.SetCell(c, 0, titles[c]);
    if (estf.RowCount() < 2) estf.SetRowCount(2);
    estf.SetCell(inserted::kIndex, 1, "1");
}

void estfAfterEdit(Project& project, Ui& ui, int col, int row) {
    StringGrid& estf = project.estf;
    // An emptied cell ends here too, so clearing one column leaves the other as it is.
    if (row < 1 || (col != inserted::kLabel && col != inserted::kProgressiva) || !Filled(estf, col, row)) return;
    const std::optional<long double> interval = StationInterval(project.settings);
    if (!interval) {
        ui.ErrorBox("Erro", "Distância entre Estacas Inválida !!!");
        return;
    }
    long double p = 0;
    if (col == inserted::kLabel) {
        try {
            p = ParseStationLabel(estf.Cell(col, row), *interval, project.settings.rgNotacaoEstaca);
        } catch (const ConversionError&) {
            ui.ErrorBox("Erro", "Estaca Inválida !!!");
            return;
        }
    } else if (!TryStrToFloatDot(estf.Cell(col, row), p)) {
        ui.ErrorBox("Erro", "Progressiva Inválida !!!");
        return;
    }
    // The progressiva is written back with three decimals even when it was the cell edited, while
    // a typed label stays as typed.
    estf.SetCell(inserted::kProgressiva, row, CellText(p, 3));
    if (col == inserted::kProgressiva) estf.SetCell(inserted::kLabel, row, StationLabel(project.settings, *interval, p));
}

// Returns the cell to move to, or nothing when the key asks for no special move. Only a last row
// that has a label opens a new one, so repeated keys cannot pile up empty rows.
std::optional<GridCell> estfKeyDown(StringGrid& estf, InsertedStationKey key, int col, int row) {
    const bool label = Filled(estf, inserted::kLabel, row), prog = Filled(estf, inserted::kProgressiva, row);
    const bool lastRow = row == estf.RowCount() - 1;
    if ((key == InsertedStationKey::Down || col == inserted::kDescription) && lastRow && label) {
        AddEntryRow(estf);
        return GridCell{inserted::kLabel, row + 1};
    }
    if (key == InsertedStationKey::Down) return std::nullopt;
    if (col == inserted::kLabel || col == inserted::kProgressiva) {
        // With either value present the entry is identified and the cursor goes on to the
        // description; with both empty it switches between label and progressiva until one is
        // filled.
        if (label || prog) return GridCell{inserted::kDescription, row};
        return GridCell{col == inserted::kLabel ? inserted::kProgressiva : inserted::kLabel, row};
    }
    if (col == inserted::kDescription) return GridCell{label || prog ? inserted::kDescription : inserted::kLabel, row};
    return std::nullopt;
}

std::string DeleteInsertedStationCaption(const StringGrid& estf, int row) {
    return "Apagar Estaca " + estf.Cell(inserted::kLabel, std::max(row, 1));
}

void DeleteInsertedStation(StringGrid& estf, int row) {
    // The title row and rows past the end are ignored. The sole data row is emptied instead of
    // removed, so there is still a row to type in, and the numbering is then written again for the
    // rows that moved up.
    if (row < 1 || row >= estf.RowCount()) return;
    if (estf.RowCount() > 2)
        estf.RemoveRow(row);
    else
        estf.ClearRow(row);
    NumberRows(estf);
}

void ClearInsertedStations(StringGrid& estf) {
    // Row 1 survives the cut to two rows, so its cells have to be emptied first; its number is
    // kept.
    for (int r = 1; r < estf.RowCount(); ++r)
        for (int c = inserted::kLabel; c <= inserted::kDescription; ++c) estf.SetCell(c, r, "");
    estf.SetRowCount(2);
}

IntervalDialogData IntervalDialogFor(const Project& project) {
    IntervalDialogData data;
    std::unordered_set<std::string> seen;
    const StringGrid& est = project.estgrid;
    for (int r = 1; r < est.RowCount(); ++r) {
        const std::string& label = est.Cell(est::kLabel, r);
        // The set drops repeated labels while the list keeps the order of the table, so front and
        // back are its first and last distinct labels.
        if (!label.empty() && seen.insert(label).second) data.labels.push_back(label);
    }
    if (!data.labels.empty()) {
        data.initial = data.labels.front();
        data.final = data.labels.back();
    }
    data.interval = FormatField(project.settings.incremento, 6, 0, 3);
    return data;
}

// Both limits are left out: from 100 to 130 by 10 it adds 110 and 120.
void InsertStationsByInterval(Project& project, Ui& ui, const std::string& initialLabel, const std::string& finalLabel,
                              const std::string& intervalText) {
    if (Trim(initialLabel).empty() || Trim(finalLabel).empty() || Trim(intervalText).empty()) {
        ui.ErrorBox("Aviso", "Dados Incompletos !!!");
        return;
    }
    const std::optional<long double> interval = StationInterval(project.settings);
    long double step = 0;
    // Written as a negated comparison so that a step that is not a number is refused along with
    // zero and negative ones, with which the loop below would not reach its end.
    if (!interval || !TryStrToFloatDot(intervalText, step) || !(step > 0)) {
        ui.ErrorBox("Erro", "Intervalo Inválido !!!");
        return;
    }
    long double start = 0, end = 0;
    try {
        start = StationProgressiva(project, initialLabel, *interval);
        end = StationProgressiva(project, finalLabel, *interval);
    } catch (const ConversionError&) {
        ui.ErrorBox("Erro", "Estaca Inválida !!!");
        return;
    }
    if (!(start < end)) {
        ui.ErrorBox("Erro", "Valores de Progressivas Inválidas !!!");
        return;
    }
    StringGrid& estf = project.estf;
    // The loop writes into the last row, so that row must have no label yet.
    if (estf.RowCount() < 2 || Filled(estf, inserted::kLabel, estf.RowCount() - 1)) AddEntryRow(estf);
    const std::unordered_set<std::string> existing = StationLabels(project, *interval);
    // Positions from the start by whole steps, so no rounding drift builds up.
    for (long double k = 1, p = start + step; p < end; ++k, p = start + k * step) {
        const std::string label = StationLabel(project.settings, *interval, p);
        if (existing.count(label)) continue;
        const int row = estf.RowCount() - 1;
        estf.SetCell(inserted::kIndex, row, std::to_string(row));
        estf.SetCell(inserted::kLabel, row, label);
        estf.SetCell(inserted::kProgressiva, row, CellText(p, 3));
        // Opening the next row after each write keeps the last row free for the next pass and, at
        // the end, for manual entry.
        AddEntryRow(estf);
    }
}

}  // namespace vialtrix
