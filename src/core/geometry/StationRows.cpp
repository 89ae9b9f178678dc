#include "core/geometry/StationRows.h"

#include "core/project/Project.h"

namespace vialtrix {

void InsertStationRow(Project& project, int row) { project.estgrid.InsertRow(row); }

void RemoveStationRow(Project& project, int row) { project.estgrid.RemoveRow(row); }

}  // namespace vialtrix
