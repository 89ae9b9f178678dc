/*
 * Keeps the cells as rows of varying length, each storing text only as far as its last written
 * column, with column settings and cell colours held apart. Reads never grow a row, while writes
 * create the rows and cells they need. Because colours are keyed by row number, every method that
 * removes or shifts rows must also adjust the colour map. Methods that change rows or cells call
 * CountWrite, on which Version() and WriteCount() rest.
 */
#include "core/common/StringGrid.h"

#include <algorithm>
#include <climits>

namespace vialtrix {

namespace {
const std::string kEmpty;
const GridColumn kDefaultColumn;
}  // namespace

StringGrid::StringGrid(int rowCount, int colCount, int fixedRows, int fixedCols)
    : fixedRows_(fixedRows), fixedCols_(fixedCols) {
    SetRowCount(rowCount);
    SetColCount(colCount);
}

void StringGrid::SetRowCount(int rows) {
    CountWrite();
    const int before = RowCount();
    rows_.Resize(std::max(rows, 0));
    // Colours of rows that no longer exist go with them (keyed by row first, they
    // are the tail of the map).
    if (RowCount() < before) colors_.erase(colors_.lower_bound({RowCount(), INT_MIN}), colors_.end());
}

void StringGrid::SetColCount(int cols) {
    CountWrite();
    colCount_ = std::max(cols, 0);
    // Settings only grow: columns cut off by a smaller count get their width and alignment back
    // when the count rises again.
    if (static_cast<int>(columns_.size()) < colCount_) columns_.resize(static_cast<size_t>(colCount_));
}

// The reference points into the table or to the shared empty text, so take a copy before changing
// the table.
const std::string& StringGrid::Cell(int col, int row) const {
    if (row < 0 || col < 0 || row >= RowCount()) return kEmpty;
    const auto& r = rows_[row];
    if (col >= static_cast<int>(r.size())) return kEmpty;
    return r[static_cast<size_t>(col)];
}

void StringGrid::SetCell(int col, int row, std::string text) {
    if (row < 0 || col < 0) return;
    CountWrite();
    // Goes through SetRowCount, which counts a write of its own, so one call can move Version() by
    // two.
    if (row >= RowCount()) SetRowCount(row + 1);
    auto& r = rows_[row];
    if (col >= static_cast<int>(r.size())) {
        // An empty text beyond the stored cells already reads as "", so nothing is stored, though
        // the row now exists.
        if (text.empty()) return;
        // A row is filled column by column: room for the whole row at its first write
        // spares a reallocation (and a move of every cell) at each later column.
        r.reserve(static_cast<size_t>(std::max(col + 1, colCount_)));
        r.resize(static_cast<size_t>(col) + 1);
    }
    r[static_cast<size_t>(col)] = std::move(text);
}

namespace {
// Moves the colours of rows `from` on by `delta` rows; only those keys are touched.
template <class Map>
void ShiftColorRows(Map& colors, int from, int delta) {
    std::vector<typename Map::node_type> moved;
    // All nodes are taken out before any goes back, so a shifted key cannot meet one still waiting
    // to move. The iterator advances before extract invalidates the old position.
    for (auto it = colors.lower_bound({from, INT_MIN}); it != colors.end();) moved.push_back(colors.extract(it++));
    for (auto& node : moved) {
        node.key().first += delta;
        if (node.key().first >= 0) colors.insert(std::move(node));
    }
}
}  // namespace

void StringGrid::InsertRow(int row) {
    CountWrite();
    row = std::clamp(row, 0, RowCount());
    rows_.Insert(row, RowCells{});
    ShiftColorRows(colors_, row, 1);
}

void StringGrid::RemoveRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    CountWrite();
    rows_.Erase(row);
    // The removed row's colours must go first: a colour moving up onto a key still in use would
    // not be inserted.
    colors_.erase(colors_.lower_bound({row, INT_MIN}), colors_.lower_bound({row + 1, INT_MIN}));
    ShiftColorRows(colors_, row + 1, -1);
}

void StringGrid::ClearRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    CountWrite();
    // The row itself and its colours stay; only its text goes.
    rows_[row].clear();
}

// Fills the new grid directly, without CountWrite, so the copy starts at version 0 and
// WriteCount() stays put.
StringGrid StringGrid::FirstRows(int rows) const {
    StringGrid head;
    const int kept = std::clamp(rows, 0, RowCount());
    head.colCount_ = colCount_;
    head.fixedRows_ = fixedRows_;
    head.fixedCols_ = fixedCols_;
    for (int r = 0; r < kept; ++r) head.rows_.PushBack(rows_[r]);
    head.columns_ = columns_;
    head.colors_.insert(colors_.begin(), colors_.lower_bound({kept, INT_MIN}));
    return head;
}

// Makes default settings up to `col`, which must not be negative; growing can invalidate
// references obtained earlier.
GridColumn& StringGrid::Column(int col) {
    if (col >= static_cast<int>(columns_.size())) columns_.resize(static_cast<size_t>(col) + 1);
    return columns_[static_cast<size_t>(col)];
}

const GridColumn& StringGrid::Column(int col) const {
    if (col < 0 || col >= static_cast<int>(columns_.size())) return kDefaultColumn;
    return columns_[static_cast<size_t>(col)];
}

// Colours are not counted as writes: Version() does not show a change of colour.
void StringGrid::SetCellColor(int col, int row, std::uint32_t rgb) { colors_[{row, col}] = rgb; }
bool StringGrid::HasCellColor(int col, int row) const { return colors_.count({row, col}) != 0; }
std::uint32_t StringGrid::CellColor(int col, int row) const {
    auto it = colors_.find({row, col});
    return it == colors_.end() ? 0 : it->second;
}

// After SetCell(5, row, "x") on an empty row this gives 6, the empty cells before it included.
int StringGrid::StoredCols(int row) const {
    if (row < 0 || row >= RowCount()) return 0;
    return static_cast<int>(rows_[row].size());
}

}  // namespace vialtrix
