#pragma once
// A table of text cells: the data of every project table of the main window.
// Row 0 holds the titles. Reads outside the rows or columns give "" and writes
// beyond the visible column count are kept, as the old grids did.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/common/GapBuffer.h"

namespace vialtrix {

enum class CellAlignment { Left, Right, Center };

struct GridColumn {
    int width = 64;  // -1 hides the column
    CellAlignment alignment = CellAlignment::Left;
    bool editable = true;
};

class StringGrid {
public:
    StringGrid() = default;
    StringGrid(int rowCount, int colCount, int fixedRows = 1, int fixedCols = 0);

    int RowCount() const { return rows_.Size(); }
    int ColCount() const { return colCount_; }
    void SetRowCount(int rows);
    void SetColCount(int cols);
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }

    // Cell text; "" outside the stored cells.
    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, std::string text);

    // Whole rows, stored cells only (cells beyond ColCount() travel with their row).
    void InsertRow(int row);  // an empty row at `row`; later rows move down
    void RemoveRow(int row);  // later rows move up
    void ClearRow(int row);
    // A copy of the grid cut to its first `rows` rows (columns and the colours of
    // those rows kept).
    StringGrid FirstRows(int rows) const;

    GridColumn& Column(int col);
    const GridColumn& Column(int col) const;
    bool IsColumnHidden(int col) const { return Column(col).width < 0; }

    // Per-cell font colour (0xRRGGBB); absent means the grid's default colour.
    void SetCellColor(int col, int row, std::uint32_t rgb);
    bool HasCellColor(int col, int row) const;
    std::uint32_t CellColor(int col, int row) const;
    void ClearCellColors() { colors_.clear(); }

    // Number of columns that hold stored text in `row` (may exceed ColCount()).
    int StoredCols(int row) const;

    // How many changes of rows, cells or a whole table (an assignment) any table has
    // had: a command that failed tells by it whether it had changed the project.
    static std::uint64_t WriteCount() { return writes_.load(std::memory_order_relaxed); }
    // This table's own count of changes of rows or cells. It moves at every change,
    // an assignment included, and never comes back to a value it had, so what was
    // read from the table at one version still holds while the version is the same.
    std::uint64_t Version() const { return assigned_.version; }

private:
    void CountWrite() {
        writes_.fetch_add(1, std::memory_order_relaxed);
        ++assigned_.version;
    }
    static inline std::atomic<std::uint64_t> writes_{0};
    // Counts a write when a table is assigned over (a project read, a table rebuilt
    // whole); a copy keeps the version of its contents.
    struct AssignmentMark {
        std::uint64_t version = 0;
        AssignmentMark() = default;
        AssignmentMark(const AssignmentMark&) noexcept = default;
        AssignmentMark& operator=(const AssignmentMark& other) noexcept {
            writes_.fetch_add(1, std::memory_order_relaxed);
            version = std::max(version, other.version) + 1;
            return *this;
        }
    };
    AssignmentMark assigned_;

    int colCount_ = 0;
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    using RowCells = std::vector<std::string>;
    // Inserting or removing a row moves only the rows between it and the previous
    // insertion, so a run of insertions in row order costs one pass over the table.
    GapBuffer<RowCells> rows_;
    std::vector<GridColumn> columns_;
    std::map<std::pair<int, int>, std::uint32_t> colors_;  // (row, col) -> rgb
};

}  // namespace vialtrix
