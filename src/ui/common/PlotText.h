#pragma once
// Texts of the program's plots placed as the old drawing surfaces placed them: the
// point given is the top left corner of the text, and a turned text turns about it.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

namespace vialtrix::ui {

// `angle` degrees counter-clockwise; transparent unless a background is given.
void DrawTextAt(QPainter& painter, int x, int y, const QString& text, const QFont& font, QColor colour, int angle = 0,
                QColor background = Qt::transparent);

// A font of `points` size.
QFont PlotFont(const char* family, int points);

// One text of a plot's frame (axis values, titles, captions), top left at (x, y),
// upright (angle 0) or turned 90 degrees counter-clockwise.
struct PlotLabel {
    int x = 0, y = 0;
    QString text;
    QFont font;
    QColor colour = Qt::black;
    int angle = 0;
    // A grid value may be left out where there is no room for it; other texts are
    // always shown.
    bool optional = false;

    // The pixels the text covers.
    QRect Rect() const;
};

// Lays out a plot's texts, the first given first: each is moved the least that
// brings it whole inside `area`; a grid value that would then come within 2
// pixels of a text already laid out is left out, any other text that comes within
// a character's width of one goes to the nearest free place below or above where
// it was asked for (staying where it is when there is none).
std::vector<PlotLabel> LayOutLabels(const std::vector<PlotLabel>& labels, const QRect& area);

void DrawLabel(QPainter& painter, const PlotLabel& label);

}  // namespace vialtrix::ui
