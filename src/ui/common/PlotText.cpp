#include "ui/common/PlotText.h"

#include <QFontMetricsF>
#include <QPainter>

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

}  // namespace vialtrix::ui
