#pragma once
// Turning the work grid `getc` into the stations table `estgrid`: station
// equations, the vertical-curve and designer's stations, merging of coincident
// stations, ground and template data of stations that did not move, and the
// follow-up calculations.
namespace vialtrix {

struct Project;
class Ui;

// False when a PIV or inserted-station progressiva cannot be read, or the new
// stations cannot be made whole (logged); the stations table is then left as it was.
bool AssembleStationTable(Project& project, Ui& ui, long double interval);

}  // namespace vialtrix
