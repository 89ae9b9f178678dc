/*
 * Shows a StringGrid as a table whose fixed columns stay in place while the others scroll
 * sideways. A second view over the same model lies on the left edge of the main one; connected
 * signals keep its scroll position and column widths in step, and its geometry is set again
 * whenever a width or the window size changes. SyncLayout takes widths and hidden columns from the
 * grid, so Refresh has to follow a change of the grid's shape. Typed and pasted text reaches the
 * grid through the model, which decides what may be written.
 */
#include "ui/common/StringGridView.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "core/project/ProjectTables.h"

namespace vialtrix::ui {

StringGridView::StringGridView(StringGrid& grid, QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(grid, this)), frozen_(new QTableView(this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A click outside the cells reports column and row -1; otherwise the row is a grid row, title
    // rows counted.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = indexAt(pos);
        const int col = index.isValid() ? index.column() : -1;
        const int row = index.isValid() ? model_->GridRow(index.row()) : -1;
        emit contextMenuOnCell(col, row, viewport()->mapToGlobal(pos));
    });

    // The fixed columns: a second view over the same model and selection, laid on
    // top of the first, that scrolls only vertically.
    frozen_->setModel(model_);
    // Has to follow setModel, which gives the view a selection model of its own. Sharing one makes
    // both views show the same current cell and selection.
    frozen_->setSelectionModel(selectionModel());
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    // Equal row heights keep the rows of the two views level with each other.
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->horizontalHeader()->setHighlightSections(false);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setSelectionMode(selectionMode());
    frozen_->setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->stackUnder(frozen_);
    // The two scroll bars drive each other; this ends at once because setValue emits nothing when
    // the value is unchanged.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // A width the user drags in the main header is passed on to the fixed column lying over it.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section < Grid().FixedCols()) frozen_->setColumnWidth(section, size);
        UpdateFrozenGeometry();
    });
    SyncLayout();
}

void StringGridView::Refresh() {
    // The reset comes first: the widths are measured from the model, and the headers must know the
    // new columns before they are sized.
    model_->Refresh();
    SyncLayout();
}

int StringGridView::FittingWidth(int col) const {
    // The title, and the cells of the first and last rows (a table's cells of one
    // column share their form): enough to read them all without sampling every row.
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 8;
    int width = horizontalHeader()->fontMetrics().horizontalAdvance(
                    model_->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString()) +
                margin;
    const int rows = model_->rowCount();
    constexpr int kSample = 100;
    // Up to 200 rows are all measured. With 250 rows, r runs from 0 to 100, jumps to 150 and goes
    // on to 249. The test for more than 200 rows keeps the jump forward; with 150 rows it would go
    // back to 50 and never end.
    for (int r = 0; r < rows; r = (r == kSample && rows > 2 * kSample) ? rows - kSample : r + 1)
        width = std::max(
            width,
            fontMetrics().horizontalAdvance(model_->data(model_->index(r, col), Qt::DisplayRole).toString()) + margin);
    return width;
}

void StringGridView::SyncLayout() {
    const StringGrid& g = Grid();
    for (int c = 0; c < g.ColCount(); ++c) {
        // The designed width, widened where a title or a cell would be cut.
        const int width = g.Column(c).width < 0 ? -1 : std::max(g.Column(c).width, FittingWidth(c));
        // A negative width in the grid marks a hidden column.
        setColumnHidden(c, width < 0);
        if (width >= 0) setColumnWidth(c, width);
        const bool frozen = c < g.FixedCols() && width >= 0;
        // The upper view has the whole model, so the columns that are not fixed must be hidden in
        // it.
        frozen_->setColumnHidden(c, !frozen);
        if (frozen) frozen_->setColumnWidth(c, width);
    }
    frozen_->setVisible(g.FixedCols() > 0);
    UpdateFrozenGeometry();
}

int StringGridView::FrozenWidth() const {
    int width = 0;
    for (int c = 0; c < Grid().FixedCols(); ++c)
        if (!isColumnHidden(c)) width += columnWidth(c);
    return width;
}

void StringGridView::UpdateFrozenGeometry() {
    // Covers the header as well as the rows, and ends above the horizontal scroll bar.
    frozen_->setGeometry(frameWidth(), frameWidth(), FrozenWidth(),
                         viewport()->height() + horizontalHeader()->height());
}

void StringGridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    UpdateFrozenGeometry();
}

QModelIndex StringGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // Keep the cell that becomes current out from under the frozen columns.
    if (cursorAction == MoveLeft && current.column() >= Grid().FixedCols() &&
        visualRect(current).topLeft().x() < FrozenWidth()) {
        const int newValue = horizontalScrollBar()->value() + visualRect(current).topLeft().x() - FrozenWidth();
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void StringGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // A fixed column is in view at every horizontal position, and scrolling to it would pull the
    // other columns back to the start.
    if (index.column() >= Grid().FixedCols()) QTableView::scrollTo(index, hint);
}

int StringGridView::CurrentGridCol() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

int StringGridView::TopSelectedGridRow() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // With nothing selected the current cell counts, and without one the first row below the
    // titles, which need not exist in an empty table.
    if (selected.isEmpty())
        return currentIndex().isValid() ? model_->GridRow(currentIndex().row()) : Grid().FixedRows();
    int top = selected.first().row();
    // The selected indexes come in no promised order, so the smallest row is searched for.
    for (const QModelIndex& i : selected) top = std::min(top, i.row());
    return model_->GridRow(top);
}

void StringGridView::SelectGridCells(int firstCol, int lastCol, int gridRow) {
    const int row = model_->ModelRow(gridRow);
    // Title rows and rows past the end are ignored, leaving the selection as it was.
    if (row < 0 || row >= model_->rowCount()) return;
    const QModelIndex first = model_->index(row, firstCol);
    const QModelIndex last = model_->index(row, std::min(lastCol, model_->columnCount() - 1));
    // NoUpdate moves only the current cell; the selection is then replaced in one step by the next
    // call.
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

QString StringGridView::SelectionText() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return {};
    // The selection is one contiguous block, so its outer rows and columns describe it fully.
    // Model rows 2 to 4 under one title row are grid rows 3 to 5.
    int top = selected.first().row(), bottom = top, left = selected.first().column(), right = left;
    for (const QModelIndex& i : selected) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    return QString::fromStdString(GridText(Grid(), left, right, model_->GridRow(top), model_->GridRow(bottom)));
}

void StringGridView::CopySelection() { QApplication::clipboard()->setText(SelectionText()); }

// Fills cells rightwards and downwards from the current one, tabs parting cells and line breaks
// parting rows. Two lines of two cells pasted at row 3, column 2 fill rows 3 and 4, columns 2 and
// 3.
void StringGridView::PasteText(const QString& text) {
    const QModelIndex start = currentIndex();
    if (!start.isValid()) return;
    QStringList lines = text.split('\n');
    // The break that ends the last line leaves an empty entry, which would otherwise blank a cell
    // or add a row below.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    int row = start.row();
    for (QString line : lines) {
        if (line.endsWith('\r')) line.chop(1);
        if (row >= model_->rowCount()) {
            // Where rows may not be added, the lines past the last row are dropped.
            if (!appendRows_) break;
            model_->insertRows(model_->rowCount(), 1);
        }
        QStringList cells = line.split('\t');
        // An empty line still counts as one empty cell, so it clears the cell in the starting
        // column.
        if (cells.size() > 1 && cells.last().isEmpty()) cells.removeLast();  // the tab after the last cell
        int col = start.column();
        for (const QString& cell : cells) {
            if (col >= model_->columnCount()) break;
            // The column advances even when the model refuses the text, so the cells after a
            // read-only one stay in their own columns.
            model_->setData(model_->index(row, col), cell, Qt::EditRole);
            ++col;
        }
        ++row;
    }
}

void StringGridView::Paste() { PasteText(QApplication::clipboard()->text()); }

void StringGridView::keyPressEvent(QKeyEvent* event) {
    // Taken before the base class, whose own copy puts only the current cell on the clipboard.
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    const QModelIndex current = currentIndex();
    // The row is added before the base class handles the key, so that the same key press moves
    // into it.
    if (appendRows_ && event->key() == Qt::Key_Down && current.isValid() && current.row() == model_->rowCount() - 1) {
        const int gridRow = model_->GridRow(current.row());
        bool filled = false;
        // A last row with no text in it gets no further row, so holding Down does not pile up
        // blank ones.
        for (int c = 0; c < Grid().ColCount() && !filled; ++c) filled = !Grid().Cell(c, gridRow).empty();
        if (filled) model_->insertRows(model_->rowCount(), 1);
    }
    QTableView::keyPressEvent(event);
}

}  // namespace vialtrix::ui
