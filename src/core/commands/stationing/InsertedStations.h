#pragma once
// The designer's own stations ("Inserir Estacas"): the table `estf` ("Reg", "Estaca",
// "Progressiva", "Descrição") that every stationing merges into the stations table,
// and the run of stations at a fixed spacing ("Estacas por Intervalo").
#include <optional>
#include <string>
#include <vector>

namespace vialtrix {

struct Project;
class StringGrid;
class Ui;

// Showing the dialog: the titles, "1" as the first row's number, and the stations
// listed under the labels the stations table gives them.
void ShowInsertedStations(Project& project);
// Every listed station takes the label the stations table gives its progressiva
// (station equations applied, the interval and notation in force).
void LabelInsertedStations(Project& project);

// After an edit of cell (col, row): a label gives its progressiva, a progressiva is
// reformatted to 3 decimals and gives its label, both in the numbering the stations
// table shows (station equations applied). A text that cannot be read shows an
// error box and stays; so does a label that an equation skips or gives to more
// than one place, whose progressiva is then emptied.
void estfAfterEdit(Project& project, Ui& ui, int col, int row);

// Keys of the grid that move the cursor; a row may be added below.
enum class InsertedStationKey { Down, Enter };
struct GridCell {
    int col = 0, row = 0;
    bool operator==(const GridCell&) const = default;
};
// Where the cursor goes after a key in (col, row); nothing when the grid's own
// handling applies (Down away from the last row).
std::optional<GridCell> estfKeyDown(StringGrid& estf, InsertedStationKey key, int col, int row);

// "Apagar Estaca": the popup item's caption, and the deletion with the rows numbered
// again. The last remaining row is emptied instead, so an entry row stays.
std::string DeleteInsertedStationCaption(const StringGrid& estf, int row);
void DeleteInsertedStation(StringGrid& estf, int row);

// "Limpar Tudo": columns 1-3 of every row emptied, one row left.
void ClearInsertedStations(StringGrid& estf);

// "Estacas por Intervalo": the labels offered (every station once, in order) with the
// first and the last selected, and the spacing proposed (the station interval).
struct IntervalDialogData {
    std::vector<std::string> labels;
    std::string initial, final, interval;
};
IntervalDialogData IntervalDialogFor(const Project& project);

// "Inserir": adds to `estf` a station every `interval` metres after the initial
// station and before the final one, skipping positions that are stations already,
// each under the label the stations table gives it.
// Incomplete or invalid data show an error box and add nothing.
void InsertStationsByInterval(Project& project, Ui& ui, const std::string& initialLabel, const std::string& finalLabel,
                              const std::string& interval);

}  // namespace vialtrix
