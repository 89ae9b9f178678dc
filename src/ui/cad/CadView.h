#pragma once
// The drawing area of the CAD window: shows a document of the stand-in CAD
// program and lets a person work in it as in a CAD program. The view is the
// document's VIEWCTR and VIEWSIZE (so a zoom from the automation interface shows
// at once); middle-button or left drag pans, the wheel zooms about the cursor,
// "ZOOM" and "PAN" end as commands. A click selects an entity; a selected
// polyline shows grips at its vertices that drag the vertex. The polyline tool
// draws "PLINE". Points and entities asked through the automation interface are
// picked here (PickProvider).
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cad/CadModel.h"
#include "cad/CadSpatialIndex.h"

class QEventLoop;

namespace vialtrix::ui {

class CadView : public QWidget {
    Q_OBJECT
public:
    explicit CadView(QWidget* parent = nullptr);
    ~CadView() override;

    // The document shown; null shows an empty area.
    void SetDocument(CadDocument* document);
    CadDocument* Document() const { return document_; }

    // The view: its centre and height in drawing units, from the document.
    CadPoint ViewCentre() const;
    double ViewHeight() const;
    CadBounds VisibleArea() const;
    QPointF ToScreen(double x, double y) const;
    CadPoint ToDrawing(const QPointF& screen) const;

    void ZoomExtents();
    void StartZoomWindow();
    void StartPolyline();
    // Ends the tool or pick under way (Esc).
    void Cancel();
    // True while a pick of the automation interface waits for the person.
    bool PickWaiting() const { return pickLoop_ != nullptr; }

    void SetLayerVisible(const std::string& layer, bool visible);
    bool LayerVisible(const std::string& layer) const;

    // The entity under a point of the view, within a few pixels.
    CadEntityPtr EntityAt(const QPointF& screen);
    CadEntityPtr Selected() const { return selected_; }
    void Select(CadEntityPtr entity);

    // Paints the visible part of the drawing into `painter` (size of this view).
    void RenderDrawing(QPainter& painter);
    // Brings the index and the picture up to date with the document; called by
    // the window's timer, so changes made through the automation interface show.
    void Poll();

    // Picks for the automation interface: a point, or entities ended by Enter or
    // the right button; nothing when the person presses Esc or closes the window.
    std::optional<CadPoint> PickPoint(const std::string& prompt);
    std::optional<std::vector<CadEntityPtr>> PickEntities(const std::string& prompt);
    // A provider that picks in this view while it exists.
    std::shared_ptr<CadPickProvider> PickProvider();

signals:
    void cursorMoved(double x, double y);
    void promptChanged(const QString& prompt);
    void drawingChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Tool { None, ZoomWindow, Polyline, PickPoint, PickEntities };

    void SetView(const CadPoint& centre, double height, const char* command);
    void WriteViewVariables();
    void EnsureIndex();
    // The picture shows the document as it is now (its revision and view).
    bool PictureCurrent() const;
    void Invalidate();
    void RaiseCommand(CadEventKind kind, const std::string& name);
    void SetPrompt(const QString& prompt);
    void AddPolylineVertex(const CadPoint& p);
    void FinishPolyline();
    void FinishPick(bool accepted);
    int GripAt(const QPointF& screen) const;
    void DrawOverlay(QPainter& painter);
    std::optional<std::vector<CadEntityPtr>> RunPick(Tool tool, const std::string& prompt);

    CadDocument* document_ = nullptr;
    CadSpatialIndex index_;
    std::uint64_t indexedRevision_ = ~std::uint64_t{0};
    const CadDocument* indexedDocument_ = nullptr;
    QImage picture_;
    bool pictureValid_ = false;
    CadPoint pictureCentre_;
    double pictureHeight_ = 0;
    std::set<std::string> hiddenLayers_;  // names case folded

    Tool tool_ = Tool::None;
    QPointF cursor_;
    bool cursorInside_ = false;
    // Panning: the press point and the view centre then.
    std::optional<QPointF> panFrom_;
    CadPoint panCentre_;
    bool panned_ = false;
    std::optional<CadPoint> zoomCorner_;
    std::vector<CadPoint> polyline_;
    CadEntityPtr polylineEntity_;
    CadEntityPtr selected_;
    int dragGrip_ = -1;
    std::vector<CadEntityPtr> picked_;
    std::optional<CadPoint> pickedPoint_;
    QEventLoop* pickLoop_ = nullptr;
    bool pickAccepted_ = false;
    std::shared_ptr<CadPickProvider> provider_;
};

}  // namespace vialtrix::ui
