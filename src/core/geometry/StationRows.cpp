/*
 * Changes the row in estgrid first, then visits the per-station arrays, where the element for a
 * row sits at row + offset.
 */
#include "core/geometry/StationRows.h"

#include "core/project/Project.h"

namespace vialtrix {

void InsertStationRow(Project& project, int row) {
    project.estgrid.InsertRow(row);
    project.ForEachStationArray([row](auto& array, int offset) {
        const int at = row + offset;
        if (at >= 0 && at <= static_cast<int>(array.size())) array.insert(array.begin() + at, {});
    });
}

void RemoveStationRow(Project& project, int row) {
    project.estgrid.RemoveRow(row);
    project.ForEachStationArray([row](auto& array, int offset) {
        const int at = row + offset;
        // Strictly below size(), as end() cannot be erased; arrays without that element stay
        // unchanged.
        if (at >= 0 && at < static_cast<int>(array.size())) array.erase(array.begin() + at);
    });
}

}  // namespace vialtrix
