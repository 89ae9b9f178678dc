/*
 * Presents a StringGrid to Qt views without keeping a copy: reads fetch the text from the grid,
 * and edits go back to it through setData and insertRows, which notify the views first and
 * onEdited last. Code that writes to the grid directly has to call Refresh or CellChanged
 * afterwards, or the views keep showing the old contents.
 */
#include "ui/common/StringGridModel.h"

#include <QColor>
#include <QPalette>

namespace vialtrix::ui {

// The grid is held by reference and must outlive the model.
StringGridModel::StringGridModel(StringGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

void StringGridModel::Refresh() {
    // The grid has already changed by now; the reset makes the views ask for row and column counts
    // again.
    beginResetModel();
    endResetModel();
}

void StringGridModel::CellChanged(int col, int gridRow) {
    // A title cell has no model index: grid row 0 under one fixed row gives model row -1, so
    // nothing is signalled.
    const QModelIndex cell = index(ModelRow(gridRow), col);
    if (cell.isValid()) emit dataChanged(cell, cell);
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    // Clamped because a grid may hold fewer rows than its fixed ones.
    return parent.isValid() ? 0 : std::max(grid_.RowCount() - grid_.FixedRows(), 0);
}

int StringGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.ColCount(); }

namespace {
Qt::Alignment ToQt(CellAlignment a) {
    switch (a) {
        case CellAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
        case CellAlignment::Center: return Qt::AlignCenter;
        case CellAlignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}
}  // namespace

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column();
    const int row = GridRow(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return QString::fromStdString(grid_.Cell(col, row));
        case Qt::TextAlignmentRole: return QVariant::fromValue(ToQt(grid_.Column(col).alignment));
        case Qt::ForegroundRole:
            if (grid_.HasCellColor(col, row)) return QColor(QRgb(grid_.CellColor(col, row)));
            return {};
        case Qt::BackgroundRole:
            if (col < grid_.FixedCols()) return QPalette().color(QPalette::Button);
            return {};
        default: return {};
    }
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + grid_.FixedRows();
    // Without a title row the header shows the column number, counted from 0.
    if (grid_.FixedRows() == 0) return section;
    return QString::fromStdString(grid_.Cell(section, 0));
}

bool StringGridModel::CellEditable(int col) const {
    return col >= grid_.FixedCols() && col < grid_.ColCount() && grid_.Column(col).editable;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (CellEditable(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !CellEditable(index.column())) return false;
    const int row = GridRow(index.row());
    const std::string text = value.toString().toStdString();
    // An unchanged text ends here, so neither accepts nor onEdited runs for it.
    if (grid_.Cell(index.column(), row) == text) return false;
    if (accepts && !accepts(index.column(), row, text)) return false;
    grid_.SetCell(index.column(), row, text);
    emit dataChanged(index, index);
    if (onEdited) onEdited(index.column(), row);
    return true;
}

bool StringGridModel::insertRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || count <= 0 || row < 0 || row > rowCount()) return false;
    beginInsertRows(parent, row, row + count - 1);
    // Inserting at the same place each time yields one block of rows. With 5 grid rows, 1 of them
    // fixed, model row 4 is grid row 5, just past the last.
    for (int i = 0; i < count; ++i) grid_.InsertRow(GridRow(row));
    endInsertRows();
    // Called once for the whole block, with its first row, after the views know the new rows.
    if (onEdited) onEdited(0, GridRow(row));
    return true;
}

}  // namespace vialtrix::ui
