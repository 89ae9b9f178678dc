#include "ui/common/PlotText.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vialtrix::ui {

void DrawTextAt(QPainter& p, int x, int y, const QString& text, const QFont& font, QColor colour, int angle,
                QColor background) {
    p.save();
    p.setFont(font);
    p.translate(x, y);
    p.rotate(-angle);
    const QFontMetricsF metrics(font);
    if (background.alpha() > 0) p.fillRect(QRectF(0, 0, metrics.horizontalAdvance(text), metrics.height()), background);
    p.setPen(colour);
    p.drawText(QPointF(0, metrics.ascent()), text);
    p.restore();
}

QFont PlotFont(const char* family, int points) {
    QFont font(QString::fromLatin1(family));
    font.setPointSize(points);
    return font;
}

QRect PlotLabel::Rect() const {
    const QFontMetricsF metrics(font);
    const int w = static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
    const int h = static_cast<int>(std::ceil(metrics.height()));
    // Turned a quarter counter-clockwise about its top left, the text runs upwards
    // from (x, y) with its top to the left.
    return angle == 90 ? QRect(x, y - w, h, w) : QRect(x, y, w, h);
}

namespace {

// Moves the label the least that brings its rectangle inside `area` (its top left
// first when it is larger than the area).
void MoveInside(PlotLabel& label, const QRect& area) {
    const QRect r = label.Rect();
    int dx = 0, dy = 0;
    if (r.right() > area.right()) dx = area.right() - r.right();
    if (r.left() + dx < area.left()) dx = area.left() - r.left();
    if (r.bottom() > area.bottom()) dy = area.bottom() - r.bottom();
    if (r.top() + dy < area.top()) dy = area.top() - r.top();
    label.x += dx;
    label.y += dy;
}

// Within gap.width() pixels side by side or gap.height() one above the other of a text
// already laid out: texts keep some white between them.
bool Touches(const QRect& r, const std::vector<PlotLabel>& placed, QSize gap) {
    const QRect near = r.adjusted(-gap.width(), -gap.height(), gap.width(), gap.height());
    return std::any_of(placed.begin(), placed.end(), [&](const PlotLabel& p) { return p.Rect().intersects(near); });
}

}  // namespace

std::vector<PlotLabel> LayOutLabels(const std::vector<PlotLabel>& labels, const QRect& area) {
    std::vector<PlotLabel> placed;
    placed.reserve(labels.size());
    for (PlotLabel label : labels) {
        if (label.text.isEmpty()) continue;
        MoveInside(label, area);
        // A grid value only needs to stay clear of the others; a title or a caption
        // is set apart from its neighbours on its line by the width of a character.
        const QSize gap = label.optional ? QSize(2, 2) : QSize(QFontMetrics(label.font).averageCharWidth(), 1);
        if (!Touches(label.Rect(), placed, gap)) {
            placed.push_back(label);
            continue;
        }
        if (label.optional) continue;
        // The nearest free row, going down and up a pixel at a time.
        const PlotLabel asked = label;
        bool found = false;
        for (int step = 1; step <= area.height() && !found; ++step) {
            for (int sign : {1, -1}) {
                PlotLabel moved = asked;
                moved.y += sign * step;
                const QRect r = moved.Rect();
                if (!area.contains(r) || Touches(r, placed, gap)) continue;
                label = moved;
                found = true;
                break;
            }
        }
        placed.push_back(label);
    }
    return placed;
}

void DrawLabel(QPainter& painter, const PlotLabel& label) {
    DrawTextAt(painter, label.x, label.y, label.text, label.font, label.colour, label.angle);
}

}  // namespace vialtrix::ui
