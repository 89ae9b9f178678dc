#pragma once
// A page whose content keeps its natural height: when the window is lower than the
// content, the page scrolls instead of squeezing its boxes and cutting their captions.
class QScrollArea;
class QWidget;

namespace vialtrix::ui {

// A frameless scroll area over `content` (which it takes), widening it to its width.
QScrollArea* ScrollingPage(QWidget* content);

}  // namespace vialtrix::ui
