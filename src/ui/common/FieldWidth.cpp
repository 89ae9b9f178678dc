#include "ui/common/FieldWidth.h"

#include <QLineEdit>
#include <QStyle>

namespace vialtrix::ui {

namespace {

// The width that shows the whole text: the text, QLineEdit's margin of 2 pixels on
// each side, the text margins, the frame and room for the cursor.
int WidthForText(const QLineEdit& edit) {
    const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
    const QMargins margins = edit.textMargins();
    return edit.fontMetrics().horizontalAdvance(edit.text()) + 2 * 2 + margins.left() + margins.right() + 2 * frame + 2;
}

}  // namespace

void KeepTextWhole(QLineEdit& edit) {
    auto fit = [&edit] {
        const int need = WidthForText(edit);
        edit.setMinimumWidth(need);
        if (edit.maximumWidth() < need) edit.setMaximumWidth(need);
    };
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, fit);
    fit();
}

}  // namespace vialtrix::ui
