#pragma once
// The design grade of every station: along the tangents between consecutive PIVs
// by linear interpolation, inside the vertical curves on their parabola. Each
// station is also marked with the PIV whose curve covers it and that curve's
// vertical radius.
namespace vialtrix {

struct Project;
class Ui;

// Writes estgrid columns 7 (grade elevation), 17 (vertical radius) and 20 (covering
// PIV row, "-1" elsewhere). Errors (coverage, PIV spacing, a cell that is not a
// number) go to the process log with the abort line; the grade column is cleared
// first, so no stale elevation survives an abort. True when the grade was computed.
bool CalculateGrade(Project& project, Ui& ui);

// "Calcular Greide": marks the project changed, computes the grade, ends the process.
void bcalcgreideClick(Project& project, Ui& ui);

}  // namespace vialtrix
