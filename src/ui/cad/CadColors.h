#pragma once
// The CAD colour numbers (1 to 255) as screen colours on the dark drawing area.
#include <QColor>

namespace vialtrix::ui {

// Colour 7 (and 0, 256 and numbers out of range) is white on the dark background.
QColor CadColor(int number);
// The background of the drawing area.
QColor CadBackground();

}  // namespace vialtrix::ui
