#pragma once
// Station equations: from an equation point on the stations carry the labels of a
// new numbering, and at the pair's second point the old numbering resumes. The
// equations are held in Project::Igualdades and applied to the labels of estgrid.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vialtrix {

struct Project;
struct TIgualdade;
class StringGrid;
class Ui;

// Label to distance with the station interval: "a+b" is interval*a + b, "a" is
// interval*a. Throws ConversionError on a malformed label.
long double LabelToDistance(std::string_view label, long double interval);
// Distance to label: the whole intervals, then "+" and the metres (3 decimals)
// when any are left.
std::string DistanceToLabel(long double distance, long double interval);

// True when some station row has exactly this label.
bool StationLabelExists(const StringGrid& estgrid, std::string_view label);

// Relabels estgrid column 1 from the equations. The equation points get their
// "old = new" texts when not yet applied (or always with `force`), the stretch
// between the two points of a pair is renumbered. A point that matches no station,
// or a label that cannot be read, is reported in the process log and nothing is
// changed. True when applied.
bool ApplyStationEquations(Project& project, Ui& ui, bool force);

// The label that the equations give a station placed right after row `row` at
// progressiva p: a pair renumbers the rows from its first point up to, not
// including, its second, later pairs over earlier ones. Nothing when no pair
// renumbers that place, or when the equations do not apply to the table.
std::optional<std::string> RenumberedStationLabel(const StringGrid& estgrid, const std::vector<TIgualdade>& equations,
                                                  long double interval, int row, long double p);

// The label the stations table gives progressiva p: the label of the station
// there, else the label in the numbering in force at p (an equation's within its
// stretch, the stationing's elsewhere).
std::string StationLabelAt(const Project& project, long double interval, long double p);
// The progressivas a label names in the numbering the stations table shows: one
// for a label of a single station or place; none where an equation skips the
// label; two or more where an equation numbers a stretch again. An "old = new"
// label names the station that carries it. Throws ConversionError when the label
// cannot be read.
std::vector<long double> ProgressivasOfStationLabel(const Project& project, std::string_view label,
                                                    long double interval);

// The dialog "Igualdade de Estacas": its grid `estacas` ("Reg", "Est. Antiga",
// "= Est. Atual"), rows 1-2, 3-4, ... being pairs.
enum EquationGridColumn { kEqReg = 0, kEqOld = 1, kEqNew = 2 };
// The grid showing the project's equations (one empty pair when none); the first
// new label is "0" unless given.
StringGrid StationEquationGrid(const Project& project);
// "Inserir": a new empty pair at the end.
void AddStationEquationPair(StringGrid& estacas);
// "OK" accepts only a grid whose every row has both labels.
bool StationEquationRowsComplete(const StringGrid& estacas);
// After an edit of cell (col, row): an old label must be a station of the table
// (else the error box "Estaca Inválida !!!"); the missing label of the pair is then
// completed so that both rows shift the numbering by the same distance.
void estacasAfterEdit(const Project& project, StringGrid& estacas, int col, int row, Ui& ui);
// Accepting the dialog: its rows replace the equations, which are then applied. The
// table is first given back the labels of the stationing when equations applied
// before are replaced.
bool AcceptStationEquations(Project& project, Ui& ui, const StringGrid& estacas);
// The station-equation command once its dialog has closed: marks the project
// changed and, when the dialog was accepted (`accepted` is its grid), replaces and
// applies the equations; errors are shown through the end of the process.
void EnterStationEquations(Project& project, Ui& ui, const StringGrid* accepted);
// The main window's command: the same, then the alignment drawn again when
// "Atualizar Desenho Automaticamente" is ticked and equations were entered.
void bigualestClick(Project& project, Ui& ui, const StringGrid* accepted);

}  // namespace vialtrix
