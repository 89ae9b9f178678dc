#pragma once
// Inserting and removing station rows: every per-station array moves with the
// rows of `estgrid`, so a station never gets another station's data.
namespace vialtrix {

struct Project;

void InsertStationRow(Project& project, int row);
void RemoveStationRow(Project& project, int row);

}  // namespace vialtrix
