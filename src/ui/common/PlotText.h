#pragma once
// Texts of the program's plots placed as the old drawing surfaces placed them: the
// point given is the top left corner of the text, and a turned text turns about it.
#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

namespace vialtrix::ui {

// `angle` degrees counter-clockwise; transparent unless a background is given.
void DrawTextAt(QPainter& painter, int x, int y, const QString& text, const QFont& font, QColor colour, int angle = 0,
                QColor background = Qt::transparent);

// A font of `points` size.
QFont PlotFont(const char* family, int points);

}  // namespace vialtrix::ui
