/*
 * Lets handlers rewrite a grid while the user edits it. OnCellEdited hooks the model's edit
 * callback and queues RefreshKeepingCursor, while OnEnterOrDown puts a KeyFilter before the view's
 * own key handling. The handlers get grid rows, translated from view rows where needed.
 */
#include "ui/geometry/GridEditing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace vialtrix::ui {

namespace {

class KeyFilter : public QObject {
public:
    KeyFilter(StringGridView& view, std::function<bool(int, int, int)> handler)
        : QObject(&view), view_(view), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down) return false;
        // A key typed in an open editor: taking the focus back writes the editor's text.
        if (QApplication::focusWidget() != &view_) view_.setFocus();
        const QModelIndex i = view_.currentIndex();
        if (!i.isValid()) return false;
        // Return and Enter both reach the handler as Key_Enter, so it tests one value for the two
        // keys.
        return handler_(key == Qt::Key_Down ? Qt::Key_Down : Qt::Key_Enter, i.column(),
                        view_.Model()->GridRow(i.row()));
    }

private:
    StringGridView& view_;
    std::function<bool(int, int, int)> handler_;
};

}  // namespace

void RefreshKeepingCursor(StringGridView& view) {
    const QModelIndex current = view.currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int col = current.isValid() ? current.column() : 0;
    view.Refresh();
    // The grid may have shrunk: with the cursor on row 5 and 3 rows left, row 2 becomes current.
    view.setCurrentIndex(view.model()->index(std::min(row, view.model()->rowCount() - 1), col));
}

void OnCellEdited(StringGridView& view, std::function<void(int col, int row)> handler) {
    // This replaces an earlier onEdited callback, so a view holds one such handler at a time.
    view.Model()->onEdited = [&view, handler](int col, int row) {
        handler(col, row);
        // The model is reset only after the editor has written its text.
        QTimer::singleShot(0, &view, [&view] { RefreshKeepingCursor(view); });
    };
}

void OnEnterOrDown(StringGridView& view, std::function<bool(int key, int col, int row)> handler) {
    // The view is the filter's parent and deletes it.
    view.installEventFilter(new KeyFilter(view, std::move(handler)));
}

}  // namespace vialtrix::ui
