/*
 * Draws a panel's bar, frame and buttons by hand and turns mouse presses into collapsing, hiding,
 * moving or resizing. Bar thickness, bar side, frame width and the expanded flag feed
 * UpdateGeometryRules, which sets margins and size limits and then calls ComputeHitAreas. The
 * painter and the mouse handlers read the rectangles left there, so a change that affects them
 * must run that computation again. A press that hits neither button nor bar records a start point
 * and geometry, later moves work from that record, and the release ends the drag.
 */
#include "ui/common/FloatingWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <qdrawutil.h>

namespace vialtrix::ui {

namespace {
constexpr int kButton = 12;     // side of the bar's buttons
constexpr int kMinSide = 105;   // least width with the bar on top
constexpr int kMinAcross = 33;  // least height with the bar on the left
constexpr int kGrip = 4;        // thickness of the resizing borders
}  // namespace

TFloatingWindow::TFloatingWindow(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    resize(qMax(width(), kMinSide), 105);
    UpdateGeometryRules();
    // Focus moving between child widgets sends no focus event to the panel itself, so it listens
    // to the whole application.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget*) { UpdateFocusLook(); });
}

void TFloatingWindow::UpdateGeometryRules() {
    const int fw = FrameWidth();
    const int bar = barSize_;
    setContentsMargins(fw + (BarOnTop() ? 0 : bar), fw + (BarOnTop() ? bar : 0), fw, fw);
    // With the default bar of 16 and a frame of 2 this is 20; a collapsed panel gets it as both
    // least and greatest size across the bar, which fixes that side.
    const int collapsed = bar + 2 * fw;
    // Along the bar the least size is left to minimumSizeHint, which follows what
    // the panel holds: a panel is never narrower than its captions and values, and
    // expanded never lower than them either.
    if (BarOnTop()) {
        setMinimumSize(0, expanded_ ? 0 : collapsed);
        setMaximumSize(QWIDGETSIZE_MAX, expanded_ ? QWIDGETSIZE_MAX : collapsed);
    } else {
        setMinimumSize(collapsed, kMinAcross);
        setMaximumSize(expanded_ ? QWIDGETSIZE_MAX : collapsed, QWIDGETSIZE_MAX);
    }
    ComputeHitAreas();
    update();
}

QSize TFloatingWindow::minimumSizeHint() const {
    QSize least = QFrame::minimumSizeHint();
    if (BarOnTop()) least.setWidth(qMax(least.width(), kMinSide));
    return least;
}

void TFloatingWindow::SetExpanded(bool expanded) {
    if (expanded == expanded_) return;
    const int collapsed = barSize_ + 2 * FrameWidth();
    // The size is read before UpdateGeometryRules runs, because its new maximum shrinks the widget
    // at once; in the other direction the maximum has to be lifted before resize. A panel 200 high
    // goes to 20 and back to 200.
    if (!expanded) savedSize_ = BarOnTop() ? height() : width();
    expanded_ = expanded;
    UpdateGeometryRules();
    const int size = expanded ? savedSize_ : collapsed;
    if (BarOnTop())
        resize(width(), size);
    else
        resize(size, height());
    emit expandedChanged(expanded_);
}

void TFloatingWindow::SetShowButtons(bool on) {
    if (on == showButtons_) return;
    showButtons_ = on;
    // Without buttons barRect_ is empty and no click could reopen a collapsed panel.
    if (!expanded_) SetExpanded(true);
    ComputeHitAreas();
    update();
}

void TFloatingWindow::SetDrawCloseButton(bool on) {
    if (on == drawCloseButton_) return;
    drawCloseButton_ = on;
    ComputeHitAreas();
    update();
}

void TFloatingWindow::SetTitleBarPosition(TTitleBarPosition position) {
    if (position == barPosition_) return;
    barPosition_ = position;
    UpdateGeometryRules();
    // The new limits already apply: a collapsed panel whose default bar goes to the left stays 20
    // wide although 105 is asked for.
    resize(qMax(width(), kMinSide), height() <= 32 ? kMinAcross : height());
}

void TFloatingWindow::SetTamanhoBarra(int pixels) {
    if (pixels == barSize_) return;
    barSize_ = qMax(pixels, 0);
    UpdateGeometryRules();
}

void TFloatingWindow::SetCtl3D(bool on) {
    ctl3d_ = on;
    UpdateGeometryRules();
}

void TFloatingWindow::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TFloatingWindow::ComputeHitAreas() {
    // An empty rectangle contains no point, so without buttons or a bar the mouse handlers fall
    // through to dragging.
    closeRect_ = expandRect_ = barRect_ = QRect();
    const int fw = FrameWidth();
    if (!showButtons_ || barSize_ <= 0) return;
    barRect_ = BarOnTop() ? QRect(fw, fw, width() - 2 * fw, barSize_) : QRect(fw, fw, barSize_, height() - 2 * fw);
    // Buttons at the bar's end: the close button outermost, the expand button further in.
    const int offset = barSize_ <= 10 ? 0 : fw + 2;
    const int across = (barSize_ - kButton) / 2;
    // For a panel 105 wide with the defaults, the bar spans x 2 to 102 and the close button 87 to
    // 98; a gap of 14 puts the expand button at 73 to 84.
    QRect outer;
    if (BarOnTop())
        outer = QRect(barRect_.right() - offset - kButton + 1, barRect_.top() + across, kButton, kButton);
    else
        outer = QRect(barRect_.left() + across, barRect_.top() + offset, kButton, kButton);
    // Inwards: left along a bar on top, down along a bar on the left.
    const int gap = drawCloseButton_ ? kButton + 2 : 2;
    expandRect_ = outer.translated(BarOnTop() ? QPoint(-gap, 0) : QPoint(0, gap));
    if (drawCloseButton_) closeRect_ = outer;
}

void TFloatingWindow::UpdateFocusLook() {
    QWidget* f = QApplication::focusWidget();
    const bool focused = f && (f == this || isAncestorOf(f));
    if (focused == focused_) return;
    focused_ = focused;
    update();
}

void TFloatingWindow::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    ComputeHitAreas();
}

void TFloatingWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    qDrawShadePanel(&p, rect(), palette(), false, FrameWidth());
    if (barSize_ <= 0) return;
    // barRect_ cannot serve here: it is empty when the buttons are off, while the bar is still
    // painted.
    const int fw = FrameWidth();
    const QRect bar =
        BarOnTop() ? QRect(fw, fw, width() - 2 * fw, barSize_) : QRect(fw, fw, barSize_, height() - 2 * fw);
    const QPalette& pal = palette();
    p.fillRect(bar, focused_ ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid));
    const QColor textColor = focused_ ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::ButtonText);
    p.setPen(textColor);
    p.save();
    // The 30 pixels cut from the end keep the caption off the buttons: with the bar on top and a
    // width of 105 it stops at x 72, just before the expand button.
    QRect textRect = bar.adjusted(2, 0, -30, 0);
    if (!BarOnTop()) {
        // The caption runs upwards along a bar on the left.
        p.translate(bar.left(), bar.bottom());
        p.rotate(-90);
        textRect = QRect(30, 0, bar.height() - 32, bar.width());
    }
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(caption_, Qt::ElideRight, textRect.width()));
    p.restore();
    if (!showButtons_) return;
    auto buttonColor = [&](bool hover) { return hover ? QColor(Qt::green) : textColor; };
    if (drawCloseButton_) p.fillRect(closeRect_.adjusted(4, 4, -4, -4), buttonColor(closeHover_));
    const QRect e = expandRect_.adjusted(2, 3, -2, -3);
    QPolygon triangle;
    if (BarOnTop())
        triangle = expanded_ ? QPolygon({e.topLeft(), e.topRight(), QPoint(e.center().x(), e.bottom())})
                             : QPolygon({e.bottomLeft(), e.bottomRight(), QPoint(e.center().x(), e.top())});
    else
        triangle = expanded_ ? QPolygon({e.topLeft(), e.bottomLeft(), QPoint(e.right(), e.center().y())})
                             : QPolygon({e.topRight(), e.bottomRight(), QPoint(e.left(), e.center().y())});
    p.setBrush(buttonColor(barHover_ && !closeHover_));
    p.setPen(Qt::NoPen);
    p.drawPolygon(triangle);
}

Qt::Edges TFloatingWindow::ResizeEdges(const QPoint& pos) const {
    Qt::Edges edges;
    if (!sizeable_) return edges;
    if (pos.x() < kGrip) edges |= Qt::LeftEdge;
    if (pos.x() >= width() - kGrip) edges |= Qt::RightEdge;
    // Above a bar on top only the frame itself resizes; the bar is for clicks.
    const int topGrip = BarOnTop() && barSize_ > 0 ? FrameWidth() : kGrip;
    if (pos.y() < topGrip) edges |= Qt::TopEdge;
    if (pos.y() >= height() - kGrip) edges |= Qt::BottomEdge;
    return edges;
}

void TFloatingWindow::mousePressEvent(QMouseEvent* event) {
    raise();
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    // The close button lies within the bar, so it is tested first; otherwise its click would
    // collapse the panel.
    if (closeRect_.contains(pos)) {
        hide();
        closeHover_ = false;
        emit closedByButton();
        return;
    }
    if (barRect_.contains(pos)) {
        SetExpanded(!expanded_);
        return;
    }
    // Global coordinates, since the panel moves under the pointer and local ones would shift with
    // it.
    dragStart_ = event->globalPosition().toPoint();
    startGeometry_ = geometry();
    dragEdges_ = ResizeEdges(pos);
    const bool inBarZone = BarOnTop() ? pos.y() < FrameWidth() + barSize_ : pos.x() < FrameWidth() + barSize_;
    // An edge wins over moving. With buttons shown, a press on the bar has already toggled the
    // panel above, so dragging by the bar itself works when they are off.
    moving_ = !dragEdges_ && (easyMove_ || (inBarZone && barSize_ > 0));
}

void TFloatingWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        const QPoint delta = event->globalPosition().toPoint() - dragStart_;
        if (moving_) {
            move(startGeometry_.topLeft() + delta);
        } else if (dragEdges_) {
            // Left and top move the origin, so they stop short of the opposite side; otherwise
            // setGeometry would hold the minimum size and push the panel along. Right and bottom
            // need no such stop.
            QRect g = startGeometry_;
            if (dragEdges_ & Qt::LeftEdge) g.setLeft(qMin(g.left() + delta.x(), g.right() - minimumWidth()));
            if (dragEdges_ & Qt::RightEdge) g.setRight(g.right() + delta.x());
            if (dragEdges_ & Qt::TopEdge) g.setTop(qMin(g.top() + delta.y(), g.bottom() - minimumHeight()));
            if (dragEdges_ & Qt::BottomEdge) g.setBottom(g.bottom() + delta.y());
            setGeometry(g);
        }
        return;
    }
    const bool close = closeRect_.contains(pos);
    const bool bar = !close && barRect_.contains(pos);
    if (close != closeHover_ || bar != barHover_) {
        closeHover_ = close;
        barHover_ = bar;
        update();
    }
}

void TFloatingWindow::mouseReleaseEvent(QMouseEvent* event) {
    moving_ = false;
    dragEdges_ = {};
    QFrame::mouseReleaseEvent(event);
}

void TFloatingWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on the bar is two clicks, not a maximise.
    if (barRect_.contains(event->position().toPoint())) return;
    // QWidget passes a double click on to mousePressEvent, so the second press can still start a
    // drag.
    QFrame::mouseDoubleClickEvent(event);
}

void TFloatingWindow::leaveEvent(QEvent* event) {
    // No move event arrives once the pointer is outside, so the highlight is cleared here.
    closeHover_ = barHover_ = false;
    update();
    QFrame::leaveEvent(event);
}

}  // namespace vialtrix::ui
