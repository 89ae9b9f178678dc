#pragma once
// A page whose content keeps its natural height: when the window is lower than the
// content, the page scrolls instead of squeezing its boxes and cutting their captions.
class QWidget;

namespace vialtrix::ui {

// A frameless scroll area over `content` (which it takes), widening it to its width.
QWidget* ScrollingPage(QWidget* content);

}  // namespace vialtrix::ui
