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
    const int before = rowCount_;
    rowCount_ = std::max(rows, 0);
    // Rows come and go at the end, past the gap; a cut through the gap takes it.
    if (rowCount_ < gapAt_) gapAt_ = gap_ = 0;
    rows_.resize(static_cast<size_t>(rowCount_ + gap_));
    // Colours of rows that no longer exist go with them (keyed by row first, they
    // are the tail of the map).
    if (rowCount_ < before) colors_.erase(colors_.lower_bound({rowCount_, INT_MIN}), colors_.end());
}

void StringGrid::SetColCount(int cols) {
    CountWrite();
    colCount_ = std::max(cols, 0);
    if (static_cast<int>(columns_.size()) < colCount_) columns_.resize(static_cast<size_t>(colCount_));
}

const std::string& StringGrid::Cell(int col, int row) const {
    if (row < 0 || col < 0 || row >= rowCount_) return kEmpty;
    const auto& r = rows_[Slot(row)];
    if (col >= static_cast<int>(r.size())) return kEmpty;
    return r[static_cast<size_t>(col)];
}

void StringGrid::SetCell(int col, int row, std::string text) {
    if (row < 0 || col < 0) return;
    CountWrite();
    if (row >= rowCount_) SetRowCount(row + 1);
    auto& r = rows_[Slot(row)];
    if (col >= static_cast<int>(r.size())) {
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
    for (auto it = colors.lower_bound({from, INT_MIN}); it != colors.end();) moved.push_back(colors.extract(it++));
    for (auto& node : moved) {
        node.key().first += delta;
        if (node.key().first >= 0) colors.insert(std::move(node));
    }
}
}  // namespace

void StringGrid::MoveGapTo(int row) {
    if (gap_ == 0) {  // no gap to move (and a range moved onto itself would empty its rows)
        gapAt_ = row;
        return;
    }
    const auto at = [this](int slot) { return rows_.begin() + slot; };
    if (row < gapAt_)
        std::move_backward(at(row), at(gapAt_), at(gapAt_ + gap_));
    else if (row > gapAt_)
        std::move(at(gapAt_ + gap_), at(row + gap_), at(gapAt_));
    gapAt_ = row;
}

void StringGrid::InsertRow(int row) {
    CountWrite();
    row = std::clamp(row, 0, rowCount_);
    if (gap_ == 0) {
        // A new gap, an eighth of the table: the next insertions nearby fill it.
        const int room = std::max(16, rowCount_ / 8);
        rows_.insert(rows_.begin() + row, static_cast<size_t>(room), RowCells{});
        gapAt_ = row;
        gap_ = room;
    } else {
        MoveGapTo(row);
    }
    rows_[static_cast<size_t>(gapAt_)] = RowCells{};  // the slot may hold a row moved from
    ++gapAt_;
    --gap_;
    ++rowCount_;
    ShiftColorRows(colors_, row, 1);
}

void StringGrid::RemoveRow(int row) {
    if (row < 0 || row >= rowCount_) return;
    CountWrite();
    MoveGapTo(row + 1);
    rows_[static_cast<size_t>(row)] = RowCells{};  // the row joins the gap, its cells freed
    gapAt_ = row;
    ++gap_;
    --rowCount_;
    colors_.erase(colors_.lower_bound({row, INT_MIN}), colors_.lower_bound({row + 1, INT_MIN}));
    ShiftColorRows(colors_, row + 1, -1);
}

void StringGrid::ClearRow(int row) {
    if (row < 0 || row >= rowCount_) return;
    CountWrite();
    rows_[Slot(row)].clear();
}

StringGrid StringGrid::FirstRows(int rows) const {
    StringGrid head;
    head.rowCount_ = std::clamp(rows, 0, rowCount_);
    head.colCount_ = colCount_;
    head.fixedRows_ = fixedRows_;
    head.fixedCols_ = fixedCols_;
    head.selCol_ = selCol_;
    head.selRow_ = selRow_;
    head.rows_.reserve(static_cast<size_t>(head.rowCount_));
    for (int r = 0; r < head.rowCount_; ++r) head.rows_.push_back(rows_[Slot(r)]);
    head.columns_ = columns_;
    head.colors_.insert(colors_.begin(), colors_.lower_bound({head.rowCount_, INT_MIN}));
    return head;
}

GridColumn& StringGrid::Column(int col) {
    if (col >= static_cast<int>(columns_.size())) columns_.resize(static_cast<size_t>(col) + 1);
    return columns_[static_cast<size_t>(col)];
}

const GridColumn& StringGrid::Column(int col) const {
    if (col < 0 || col >= static_cast<int>(columns_.size())) return kDefaultColumn;
    return columns_[static_cast<size_t>(col)];
}

void StringGrid::SetCellColor(int col, int row, std::uint32_t rgb) { colors_[{row, col}] = rgb; }
void StringGrid::ClearCellColor(int col, int row) { colors_.erase({row, col}); }
bool StringGrid::HasCellColor(int col, int row) const { return colors_.count({row, col}) != 0; }
std::uint32_t StringGrid::CellColor(int col, int row) const {
    auto it = colors_.find({row, col});
    return it == colors_.end() ? 0 : it->second;
}

int StringGrid::StoredCols(int row) const {
    if (row < 0 || row >= rowCount_) return 0;
    return static_cast<int>(rows_[Slot(row)].size());
}

}  // namespace vialtrix
