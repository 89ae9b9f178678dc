#pragma once
// TFloatingWindow: a panel with its own title bar (caption, close button,
// expand/collapse button), a frame, optional resizing borders and optional
// dragging by the body. A click on the bar collapses the panel to its bar or
// expands it to the size it had. With a bar thickness of 0 it is a plain framed
// container.
#include <QFrame>

namespace vialtrix::ui {

enum class TTitleBarPosition { tbTop, tbLeft };

class TFloatingWindow : public QFrame {
    Q_OBJECT
public:
    explicit TFloatingWindow(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded);
    bool Sizeable() const { return sizeable_; }
    void SetSizeable(bool on) { sizeable_ = on; }
    bool ShowButtons() const { return showButtons_; }
    void SetShowButtons(bool on);
    bool DrawCloseButton() const { return drawCloseButton_; }
    void SetDrawCloseButton(bool on);
    TTitleBarPosition TitleBarPosition() const { return barPosition_; }
    void SetTitleBarPosition(TTitleBarPosition position);
    bool EasyMove() const { return easyMove_; }
    void SetEasyMove(bool on) { easyMove_ = on; }
    int TamanhoBarra() const { return barSize_; }
    void SetTamanhoBarra(int pixels);
    bool Ctl3D() const { return ctl3d_; }
    void SetCtl3D(bool on);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // Height (bar on top) or width (bar on the left) kept for the next expansion.
    int SavedSize() const { return savedSize_; }

    // Hit areas in widget coordinates (empty without buttons).
    QRect CloseButtonRect() const { return closeRect_; }
    QRect ExpandButtonRect() const { return expandRect_; }
    QRect BarRect() const { return barRect_; }

signals:
    void expandedChanged(bool expanded);  // OnExpand
    void closedByButton();                // OnHide

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int FrameWidth() const { return ctl3d_ ? 2 : 1; }
    bool BarOnTop() const { return barPosition_ == TTitleBarPosition::tbTop; }
    void UpdateGeometryRules();
    void ComputeHitAreas();
    void UpdateFocusLook();
    // Edges of the frame under `pos` for resizing (Qt::Edges), 0 when none.
    Qt::Edges ResizeEdges(const QPoint& pos) const;

    bool expanded_ = true;
    bool sizeable_ = true;
    bool showButtons_ = true;
    bool drawCloseButton_ = true;
    TTitleBarPosition barPosition_ = TTitleBarPosition::tbTop;
    bool easyMove_ = false;
    int barSize_ = 16;
    bool ctl3d_ = true;
    QString caption_;
    int savedSize_ = 105;
    bool focused_ = false;
    bool closeHover_ = false;
    bool barHover_ = false;
    QRect closeRect_;
    QRect expandRect_;
    QRect barRect_;
    // Dragging: moving the body or resizing by the frame.
    Qt::Edges dragEdges_;
    bool moving_ = false;
    QPoint dragStart_;
    QRect startGeometry_;
};

}  // namespace vialtrix::ui
