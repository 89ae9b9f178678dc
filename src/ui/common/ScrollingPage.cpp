/*
 * Puts a widget into a new scroll area without a parent, so the caller must take ownership of it.
 */
#include "ui/common/ScrollingPage.h"

#include <QScrollArea>

namespace vialtrix::ui {

QWidget* ScrollingPage(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

}  // namespace vialtrix::ui
