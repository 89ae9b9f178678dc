#pragma once
// Small helpers of the dialogs whose grids a core handler rewrites while the user
// edits them.
#include <functional>

#include "ui/common/StringGridView.h"

namespace vialtrix::ui {

// Shows the grid again after a core handler changed it, the cursor staying on its cell.
void RefreshKeepingCursor(StringGridView& view);

// Runs `handler`(col, grid row) after the user changed a cell; the grid is shown
// again once the edit is over.
void OnCellEdited(StringGridView& view, std::function<void(int col, int row)> handler);

// Runs `handler`(key, col, grid row of the current cell) when Enter or Down is
// pressed on the grid, after an open edit was written to the cell. The key goes on
// to the grid unless the handler returns true.
void OnEnterOrDown(StringGridView& view, std::function<bool(int key, int col, int row)> handler);

}  // namespace vialtrix::ui
