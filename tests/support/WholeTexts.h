#pragma once
// Texts cut by the widgets that show them, for the ui tests: a label narrower than
// its text, a field narrower than the text it holds, a tick box, radio button,
// button or group box narrower than its caption. Only shown widgets count.
#include <QAbstractButton>
#include <QFontMetrics>
#include <algorithm>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <string>
#include <vector>

namespace vialtrix::test {

// The width a label paints its text in (its lines' bounding box).
inline int WidestLine(const QFontMetrics& fm, const QString& text) {
    return fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft, text).width();
}

inline std::string Named(const QWidget& w, const QString& text, int need, int has) {
    const QString name = w.objectName().isEmpty() ? QString(w.metaObject()->className()) : w.objectName();
    return name.toStdString() + " \"" + text.toStdString() + "\" needs " + std::to_string(need) + " px, has " +
           std::to_string(has);
}

// Room for text inside a line edit: its contents rectangle less the edit's own
// margins (as QLineEdit lays its text out).
inline int LineEditRoom(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    constexpr int kHorizontalMargin = 2;  // QLineEdit's fixed margin on each side of its text
    return contents.width() - margins.left() - margins.right() - 2 * kHorizontalMargin;
}

inline std::vector<std::string> CutTexts(const QWidget& root) {
    std::vector<std::string> cut;
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != root.window()) continue;
        const QFontMetrics fm = w->fontMetrics();
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
                continue;
            const int need = WidestLine(fm, text);
            const int has = label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
            if (need > has) cut.push_back(Named(*w, text, need, has));
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            const int need = fm.horizontalAdvance(edit->displayText());
            const int has = LineEditRoom(*edit);
            if (!edit->displayText().isEmpty() && need > has) cut.push_back(Named(*w, edit->displayText(), need, has));
        } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            const auto* button = static_cast<const QAbstractButton*>(w);
            const int need = button->sizeHint().width();
            if (!button->text().isEmpty() && need > w->width())
                cut.push_back(Named(*w, button->text(), need, w->width()));
        } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
            const int need = box->minimumSizeHint().width();
            if (!box->title().isEmpty() && fm.horizontalAdvance(box->title()) + 8 > w->width())
                cut.push_back(Named(*w, box->title(), need, w->width()));
        }
    }
    return cut;
}

}  // namespace vialtrix::test
