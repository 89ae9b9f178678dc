#pragma once
// The design grade of every station: along the tangents between consecutive PIVs
// by linear interpolation, inside the vertical curves on their parabola. Each
// station is also marked with the PIV whose curve covers it and that curve's
// vertical radius.
#include <vector>

namespace vialtrix {

struct Project;
class Profile;
class StringGrid;
class Ui;

// A grade cell holds three decimals: the profile's elevation lies within half a unit
// of the last; a unit is allowed.
inline constexpr long double kGradeCellRounding = 0.001L;

// The elevations `profile` gives at the station rows 1 … RowCount − 1, in row order,
// up to the first row that it does not reach or whose grade cell differs from it by
// more than kGradeCellRounding: that row is `off` (0 when every cell holds the profile's
// elevation). A progressiva or grade cell that is not a number raises ConversionError.
struct StationGrades {
    std::vector<long double> elevations;
    int off = 0;
};
StationGrades StationGradesOn(const StringGrid& estgrid, const Profile& profile);

// After a project was read: when its grade cells are not its PIVs' grade but are the
// one an earlier build calculated with its curves joining the rounded "Rampa %"
// cells, the project's profile answers that grade (CurveGrades::OfGradeCells) until
// the grade is calculated again, so that the project draws and reports the grade it
// saved. Otherwise, and on any cell that is not a number, the curves join their
// tangents' own grades.
void RecognizeSavedGrade(Project& project);

// Writes estgrid columns 7 (grade elevation), 17 (vertical radius) and 20 (covering
// PIV row, "-1" elsewhere). Errors (coverage, PIV spacing, a cell that is not a
// number) go to the process log with the abort line; the grade column is cleared
// first, so no stale elevation survives an abort. True when the grade was computed.
bool CalculateGrade(Project& project, Ui& ui);

// "Calcular Greide": marks the project changed, computes the grade, ends the process.
void bcalcgreideClick(Project& project, Ui& ui);

}  // namespace vialtrix
