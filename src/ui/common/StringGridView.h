#pragma once
// The view of every project table over StringGridModel: column widths and hidden
// columns from the grid, the fixed columns frozen at the left while the others
// scroll, copy (Ctrl+C) and paste (Ctrl+V) of cell blocks as tab-separated text,
// and, where the user enters the rows, a new row when moving down from a filled
// last row.
#include <QTableView>

#include "ui/common/StringGridModel.h"

namespace vialtrix::ui {

class StringGridView : public QTableView {
    Q_OBJECT
public:
    explicit StringGridView(StringGrid& grid, QWidget* parent = nullptr);

    StringGridModel* Model() const { return model_; }
    StringGrid& Grid() const { return model_->Grid(); }

    // After a core command changed the grid: data, widths and hidden columns.
    void Refresh();
    // Widths and hidden columns only.
    void SyncLayout();

    void SetAppendRows(bool on) { appendRows_ = on; }

    // Grid coordinates of the current cell and the top row of the selection.
    int CurrentGridCol() const;
    int TopSelectedGridRow() const;
    // Selects columns first..last of a grid row.
    void SelectGridCells(int firstCol, int lastCol, int gridRow);
    void SelectGridCell(int col, int gridRow) { SelectGridCells(col, col, gridRow); }

    // The selected block as clipboard text (a tab after each cell, CR LF after each row).
    QString SelectionText() const;
    void CopySelection();
    // Writes tab-separated text into the editable cells from the current cell on.
    void PasteText(const QString& text);
    void Paste();

signals:
    // A right-click or the context-menu key on grid cell (col, row).
    void contextMenuOnCell(int col, int row, const QPoint& globalPos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void UpdateFrozenGeometry();
    int FrozenWidth() const;
    // The width that shows a column's title and cells uncut.
    int FittingWidth(int col) const;

    StringGridModel* model_;
    QTableView* frozen_;
    bool appendRows_ = false;
};

}  // namespace vialtrix::ui
