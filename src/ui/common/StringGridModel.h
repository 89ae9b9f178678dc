#pragma once
// The one table model of every project table: a view of a StringGrid. Row 0 of
// the grid (the titles) becomes the horizontal header when the grid has a fixed
// row; model row r is grid row r + fixed rows. Per-column alignment and
// editability, fixed columns and per-cell font colours come from the grid.
#include <QAbstractTableModel>
#include <functional>
#include <string>

#include "core/common/StringGrid.h"

namespace vialtrix::ui {

class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGridModel(StringGrid& grid, QObject* parent = nullptr);

    StringGrid& Grid() { return grid_; }
    const StringGrid& Grid() const { return grid_; }
    int GridRow(int modelRow) const { return modelRow + grid_.FixedRows(); }
    int ModelRow(int gridRow) const { return gridRow - grid_.FixedRows(); }

    // After a core command changed the grid.
    void Refresh();
    // After a core handler wrote one cell (col, grid row): the views repaint it and
    // keep their current cell, selection and open editor, which Refresh would drop.
    void CellChanged(int col, int gridRow);

    // Called after the user changed a cell (col, grid row) or added a row.
    std::function<void(int col, int row)> onEdited;
    // Asked before a text typed by the user is written into a cell (col, grid row);
    // a text it refuses is not written and the cell keeps its value.
    std::function<bool(int col, int row, const std::string& text)> accepts;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Rows typed below the last one.
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;

    // Whether the user may write cell (col, grid row): an editable column outside
    // the fixed columns.
    bool CellEditable(int col) const;

private:
    StringGrid& grid_;
};

}  // namespace vialtrix::ui
