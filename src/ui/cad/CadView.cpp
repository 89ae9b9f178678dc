/*
 * Shows a CadDocument in a widget and turns mouse and keys into view changes, polylines, grip
 * edits and picks. The view itself lives in the document's VIEWCTR and VIEWSIZE variables, which
 * ToScreen and ToDrawing read at each call, so code elsewhere can move it too. Painting has two
 * layers: RenderDrawing fills a cached picture through the spatial index, and DrawOverlay adds the
 * selection, rubber lines and cross-hair at each paint. One tool runs at a time, so the methods
 * that start a tool call Cancel first. The document may be null.
 */
#include "ui/cad/CadView.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <cmath>
#include <numbers>

#include "ui/cad/CadColors.h"
#include "ui/cad/QtCadClock.h"

namespace vialtrix::ui {

namespace {

// Half sizes in screen pixels: the pick box and the grips reach this far to each side of their
// centre.
constexpr double kPickPixels = 5;
constexpr double kGripPixels = 5;
constexpr double kWheelFactor = 1.25;
// Limits how deep inserts may nest, so a block that contains itself stops drawing instead of
// recursing without end.
constexpr int kBlockDepth = 8;

QPointF At(const CadPoint& p) { return {p.x, p.y}; }

// What the entities of a block take from the reference that draws them.
struct Inherited {
    // The defaults serve entities that stand directly in the drawing, outside any block.
    int color = 7;
    std::string layer = "0";
};

// Draws entities in drawing units through a painter whose transform is already set. It remembers
// the colour of the current pen and reuses one point buffer, so one object should serve a whole
// rendering.
class DrawingPainter {
public:
    DrawingPainter(QPainter& painter, const CadDocument& document, const std::set<std::string>& hidden)
        : p_(painter), document_(document), hidden_(hidden) {}

    void Draw(const CadEntityData& e, const Inherited& parent, int depth) {
        const bool inBlock = depth > 0;
        // Inside a block, layer "0" means the layer of the insert: a child on "0" of a block
        // inserted on "EIXO" disappears when "EIXO" is hidden.
        const std::string& layer = inBlock && e.layer == "0" ? parent.layer : e.layer;
        if (hidden_.count(FoldCase(layer))) return;
        // The colour must be set before the switch, because DrawInsert reads it back from color_
        // as the colour its children inherit.
        SetColor(ResolveColor(e, layer, parent, inBlock));
        switch (e.kind) {
            case CadEntityKind::Circle: p_.drawEllipse(At(e.point), e.radius, e.radius); return;
            case CadEntityKind::Text: DrawText(e.text, e); return;
            // Outside a block the definition shows its tag. Inside one it draws nothing, since
            // DrawInsert writes the insert's own attribute texts.
            case CadEntityKind::AttributeDefinition:
                if (!inBlock && !e.attributes.empty()) DrawText(e.attributes[0].tag, e);
                return;
            case CadEntityKind::Insert: DrawInsert(e, layer, depth); return;
            default: DrawPath(e); return;
        }
    }

    void DrawDot(double x, double y, int color) {
        SetColor(color);
        p_.drawPoint(QPointF(x, y));
    }

    // Colour 0 takes the insert's colour, 256 takes the layer's, and other numbers stand for
    // themselves. A child on layer "0" with 256 also takes the insert's colour. A layer colour of
    // -3 counts as 3, as the sign only marks a layer turned off, and an unknown layer gives 7.
    int ResolveColor(const CadEntityData& e, const std::string& layer, const Inherited& parent, bool inBlock) const {
        if (e.color == 0) return parent.color;  // by block
        if (e.color != 256) return e.color;
        if (inBlock && e.layer == "0") return parent.color;
        const CadLayer* l = document_.LayerTable().Find(layer);
        return l ? std::abs(l->color) : 7;
    }

private:
    void SetColor(int color) {
        // Neighbouring entities often share a colour, so the pen is rebuilt only on a change. The
        // test holds only while color_ matches the painter's real pen.
        if (color == color_) return;
        color_ = color;
        QPen pen(CadColor(color), 0);
        // A cosmetic pen ignores the painter's transform, so lines stay one pixel wide at any
        // zoom.
        pen.setCosmetic(true);
        p_.setPen(pen);
    }

    void DrawPath(const CadEntityData& e) {
        std::vector<CadPoint> path;
        switch (e.kind) {
            case CadEntityKind::LwPolyline:
                // Without bulges the vertices are already the path. Otherwise PolylinePath turns
                // the curved segments into points, which are drawn after the switch.
                if (std::all_of(e.vertices.begin(), e.vertices.end(), [](const CadVertex& v) { return v.bulge == 0; }))
                    return DrawVertices(e.vertices, e.closed);
                path = PolylinePath(e.vertices, e.closed);
                break;
            case CadEntityKind::Polyline3d:
            case CadEntityKind::Line: return DrawVertices(e.vertices, e.closed && e.kind != CadEntityKind::Line);
            case CadEntityKind::Face3d: return DrawVertices(e.vertices, true);
            case CadEntityKind::Arc: {
                // Arcs run counter-clockwise, so a negative difference is wrapped: from 350 to 10
                // degrees gives -340, then 20. Equal angles give a full circle.
                double sweep = e.endAngle - e.startAngle;
                while (sweep <= 0) sweep += 360;
                const QRectF box(e.point.x - e.radius, e.point.y - e.radius, 2 * e.radius, 2 * e.radius);
                QPainterPath arc;
                // Qt measures angles for a y axis that runs down, so both signs are turned: a
                // start of 90 is passed as -90, which lands at centre y plus radius, the top of
                // the arc in the drawing.
                arc.arcMoveTo(box, -e.startAngle);  // the painter's y runs down in the drawing's frame
                arc.arcTo(box, -e.startAngle, -sweep);
                p_.drawPath(arc);
                return;
            }
            default: return;
        }
        points_.clear();
        for (const CadPoint& q : path) points_.push_back(At(q));
        p_.drawPolyline(points_.data(), static_cast<int>(points_.size()));
    }

    void DrawVertices(const std::vector<CadVertex>& vertices, bool closed) {
        points_.clear();
        for (const CadVertex& v : vertices) points_.emplace_back(v.x, v.y);
        // Two vertices are not closed, since the closing line would only retrace the first one.
        if (closed && points_.size() > 2) points_.push_back(points_.front());
        // A polyline of one point draws nothing in Qt, so a lone vertex is drawn as a point.
        if (points_.size() == 1)
            p_.drawPoint(points_[0]);
        else
            p_.drawPolyline(points_.data(), static_cast<int>(points_.size()));
    }

    // A text in its height, rotation and justification, upright on the screen
    // whatever the drawing's transform; texts of a few pixels show as a line.
    void DrawText(const std::string& utf8, const CadEntityData& e) {
        const std::vector<CadPoint> box = TextBox(e);
        const QTransform t = p_.transform();
        // Corners 0 and 1 are used as the ends of the base line and corner 3 as the one above
        // corner 0. Once mapped to the screen, they give the position, angle and height in pixels.
        const QPointF a = t.map(At(box[0])), b = t.map(At(box[1])), top = t.map(At(box[3]));
        const double heightPx = std::hypot(top.x() - a.x(), top.y() - a.y());
        if (heightPx < 4) {
            p_.drawLine(At(box[0]), At(box[1]));
            return;
        }
        const double angle = std::atan2(b.y() - a.y(), b.x() - a.x()) * 180 / std::numbers::pi;
        QFont font = p_.font();
        // The font's pixel size is larger than the wanted text height: 18 pixels of height ask for
        // a font of 25.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(heightPx / 0.72))));
        p_.save();
        // The drawing's transform flips y and would mirror the letters. The origin and angle are
        // already in screen terms, so the text is placed from a clean transform.
        p_.resetTransform();
        p_.setFont(font);
        p_.translate(a);
        p_.rotate(angle);
        // Fit the estimated box's width so the justification lines up.
        const QString text = QString::fromStdString(utf8);
        const double width = QFontMetricsF(font).horizontalAdvance(text);
        const double boxWidth = std::hypot(b.x() - a.x(), b.y() - a.y());
        // A box 90 pixels wide and a text measuring 120 give a horizontal scale of 0.75. An empty
        // text measures 0 and must not be divided by.
        if (width > 0) p_.scale(boxWidth / width, 1);
        p_.drawText(QPointF(0, 0), text);
        p_.restore();
    }

    void DrawInsert(const CadEntityData& e, const std::string& layer, int depth) {
        // Taken before any child is drawn, because the children overwrite color_.
        const Inherited self{color_, layer};
        if (const CadBlock* block = document_.BlockTable().Find(e.blockName); block && depth < kBlockDepth) {
            p_.save();
            // QPainter applies these steps to a point in reverse order: the base point moves to
            // the origin, then the block is scaled, rotated and carried to the insertion point.
            // Another order would turn or scale it about the wrong point.
            p_.translate(e.point.x, e.point.y);
            p_.rotate(e.rotation);
            p_.scale(e.scale.x, e.scale.y);
            p_.translate(-block->basePoint.x, -block->basePoint.y);
            for (const CadEntityData& child : block->entities) {
                Draw(child, self, depth + 1);
            }
            p_.restore();
            // Left at the last child's colour, color_ would make SetColor skip the change while
            // the painter still holds the older pen.
            color_ = -1;  // the pen was restored
        }
        // Attribute texts carry their own positions, so they are drawn outside the block's
        // transform, and also when the block is not found.
        for (const CadAttribute& a : e.attributes) {
            SetColor(self.color);
            DrawText(a.text, AttributeText(a));
        }
    }

    QPainter& p_;
    const CadDocument& document_;
    const std::set<std::string>& hidden_;
    int color_ = -1;
    std::vector<QPointF> points_;
};

// While a pick waits, the person works in the CAD window: input meant for the other
// windows is dropped (a box opened meanwhile still takes its answer), so no second
// command starts in the middle of the one that waits for the pick.
class PickInputFilter : public QObject {
public:
    // Qt removes the filter when this object is destroyed, so its scope in RunPick sets how long
    // input is held back.
    PickInputFilter() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!InputOutsideCadWindow(watched, event)) return false;
        const auto* widget = qobject_cast<const QWidget*>(watched);
        const QWidget* top = widget ? widget->window() : nullptr;
        if (top && (top == QApplication::activeModalWidget() || top == QApplication::activePopupWidget()))
            return false;
        // A close event starts out accepted, and dropping it alone would let the window close.
        if (event->type() == QEvent::Close) event->ignore();
        return true;
    }
};

// Lets code outside the widget ask for picks. The provider is shared and may outlive the view; the
// guarded pointer then becomes null and both requests answer with no result.
class ViewPickProvider : public CadPickProvider {
public:
    explicit ViewPickProvider(CadView* view) : view_(view) {}
    std::optional<CadPoint> GetPoint(CadDocument&, const std::string& prompt) override {
        return view_ ? view_->PickPoint(prompt) : std::nullopt;
    }
    std::optional<std::vector<CadEntityPtr>> SelectOnScreen(CadDocument&) override {
        return view_ ? view_->PickEntities("Selecione objetos:") : std::nullopt;
    }

private:
    QPointer<CadView> view_;
};

}  // namespace

CadView::CadView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::BlankCursor);  // the cross-hair is drawn
    // The picture covers the whole widget, so Qt need not clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

// A view destroyed during a pick must end the nested loop so that RunPick can return, and a
// running polyline must give back the busy state that StartPolyline set.
CadView::~CadView() {
    if (pickLoop_) pickLoop_->quit();
    if (tool_ == Tool::Polyline && document_) document_->Application().SetBusy(false);
}

std::shared_ptr<CadPickProvider> CadView::PickProvider() {
    if (!provider_) provider_ = std::make_shared<ViewPickProvider>(this);
    return provider_;
}

void CadView::SetDocument(CadDocument* document) {
    if (document == document_) return;
    // Cancel comes before the change of document, because ending a polyline clears the busy state
    // and raises its event on the old one. That document must therefore still exist here.
    Cancel();
    document_ = document;
    selected_.reset();
    // Forces a new index at the next use, whatever revision number the new document has.
    indexedDocument_ = nullptr;
    if (document_) WriteViewVariables();
    Invalidate();
}

// ---- The view -----------------------------------------------------------------

CadPoint CadView::ViewCentre() const {
    return document_ ? std::get<CadPoint>(document_->Variable("VIEWCTR")) : CadPoint{};
}

// A missing, zero, negative or non-finite height becomes 100, so the scale computed from it stays
// usable.
double CadView::ViewHeight() const {
    const double h = document_ ? std::get<double>(document_->Variable("VIEWSIZE")) : 100.0;
    return std::isfinite(h) && h > 0 ? h : 100.0;
}

// With 800 by 500 pixels, a view height of 100 and its centre at the origin, the scale is 5 and
// the point (10, 20) lands at (450, 150). ToDrawing is the exact inverse, so the two must change
// together.
QPointF CadView::ToScreen(double x, double y) const {
    const CadPoint c = ViewCentre();
    const double s = height() / ViewHeight();
    return {width() / 2.0 + (x - c.x) * s, height() / 2.0 - (y - c.y) * s};
}

CadPoint CadView::ToDrawing(const QPointF& screen) const {
    const CadPoint c = ViewCentre();
    const double s = height() / ViewHeight();
    return {c.x + (screen.x() - width() / 2.0) / s, c.y - (screen.y() - height() / 2.0) / s, 0};
}

CadBounds CadView::VisibleArea() const {
    CadBounds b;
    const CadPoint a = ToDrawing(QPointF(0, height())), c = ToDrawing(QPointF(width(), 0));
    b.Add(a.x, a.y);
    b.Add(c.x, c.y);
    return b;
}

// The view variables, and the virtual screen as the visible area (its width over
// its height is the view's aspect).
void CadView::WriteViewVariables() {
    // The aspect divides by the widget's height, which can be zero before layout.
    if (!document_ || height() <= 0) return;
    document_->SetViewAspect(static_cast<double>(width()) / height());
    const CadBounds b = VisibleArea();
    document_->SetVariable("VSMIN", CadPoint{b.minX, b.minY, 0});
    document_->SetVariable("VSMAX", CadPoint{b.maxX, b.maxY, 0});
}

// Sole entry for view changes made here; an unusable centre or height leaves the view as it was. A
// null command raises no EndCommand, which a pan needs because it calls this at each mouse move.
void CadView::SetView(const CadPoint& centre, double height, const char* command) {
    if (!document_ || !std::isfinite(height) || height <= 0 || !std::isfinite(centre.x) || !std::isfinite(centre.y))
        return;
    document_->SetVariable("VIEWCTR", CadPoint{centre.x, centre.y, 0});
    document_->SetVariable("VIEWSIZE", height);
    WriteViewVariables();
    Invalidate();
    if (command) RaiseCommand(CadEventKind::EndCommand, command);
}

void CadView::RaiseCommand(CadEventKind kind, const std::string& name) {
    if (document_) document_->Application().Raise(CadEvent{kind, name, nullptr, document_});
}

void CadView::ZoomExtents() {
    EnsureIndex();
    const CadBounds& e = index_.Extents();
    if (e.Empty()) return;
    const double aspect = height() > 0 ? static_cast<double>(width()) / height() : 1.5;
    // The larger need wins: extents 300 wide and 50 high at aspect 2 need max(50, 150), or 157.5
    // with the margin. The tiny minimum keeps the height above zero for a drawing that is a single
    // point.
    const double h = std::max({e.Height(), e.Width() / aspect, 1e-6}) * 1.05;
    SetView({(e.minX + e.maxX) / 2, (e.minY + e.maxY) / 2, 0}, h, "ZOOM");
}

void CadView::StartZoomWindow() {
    Cancel();
    tool_ = Tool::ZoomWindow;
    zoomCorner_.reset();
    SetPrompt("Primeiro canto da janela:");
}

void CadView::StartPolyline() {
    // Ends an unfinished polyline first, so its EndCommand comes before the new BeginCommand.
    Cancel();
    if (!document_) return;
    tool_ = Tool::Polyline;
    polyline_.clear();
    polylineEntity_.reset();
    RaiseCommand(CadEventKind::BeginCommand, "PLINE");
    // While the command runs, calls from outside wait for it (the message filter's retries).
    document_->Application().SetBusy(true);
    SetPrompt("Ponto inicial:");
}

void CadView::Cancel() {
    switch (tool_) {
        // Vertices already placed stay in the document; cancelling only ends the command.
        case Tool::Polyline: FinishPolyline(); return;
        case Tool::PickPoint:
        // The waiting RunPick then returns no result.
        case Tool::PickEntities: FinishPick(false); return;
        default: break;
    }
    tool_ = Tool::None;
    dragGrip_ = -1;
    zoomCorner_.reset();
    SetPrompt("");
    update();
}

void CadView::SetPrompt(const QString& prompt) { emit promptChanged(prompt); }

void CadView::SetLayerVisible(const std::string& layer, bool visible) {
    if (visible)
        hiddenLayers_.erase(FoldCase(layer));
    else
        hiddenLayers_.insert(FoldCase(layer));
    // Visibility is a matter of this view and leaves the document's revision alone, so the picture
    // must be discarded by hand.
    Invalidate();
}

bool CadView::LayerVisible(const std::string& layer) const { return !hiddenLayers_.count(FoldCase(layer)); }

void CadView::Select(CadEntityPtr entity) {
    selected_ = std::move(entity);
    update();
}

// ---- Index and picture ----------------------------------------------------------

void CadView::EnsureIndex() {
    if (!document_) return;
    // The index is rebuilt only when the document or its revision has changed, which makes this
    // cheap to call before each use of the index.
    if (indexedDocument_ == document_ && indexedRevision_ == document_->Revision()) return;
    index_.Build(document_->Entities().Entities(), document_->BlockTable());
    indexedDocument_ = document_;
    indexedRevision_ = document_->Revision();
    pictureValid_ = false;
    if (selected_ && selected_->IsErased()) selected_.reset();
    // Rendering also calls EnsureIndex, so slots on this signal can run in the middle of a paint
    // event.
    emit drawingChanged();
}

void CadView::Invalidate() {
    pictureValid_ = false;
    update();
}

bool CadView::PictureCurrent() const {
    // The picture is kept in device pixels, so a move to a screen with another scale also makes it
    // stale.
    if (!pictureValid_ || picture_.size() != size() * devicePixelRatioF()) return false;
    if (!document_) return true;
    return indexedDocument_ == document_ && indexedRevision_ == document_->Revision() &&
           pictureCentre_ == ViewCentre() && pictureHeight_ == ViewHeight();
}

// Finds changes made directly in the document, such as a script writing VIEWSIZE, which call
// nothing in this class, by comparing with what the last picture showed.
void CadView::Poll() {
    if (!document_) return;
    const bool changed =
        indexedRevision_ != document_->Revision() || pictureCentre_ != ViewCentre() || pictureHeight_ != ViewHeight();
    if (changed) {
        WriteViewVariables();
        Invalidate();
    }
}

void CadView::RenderDrawing(QPainter& painter) {
    painter.fillRect(rect(), CadBackground());
    if (!document_) return;
    EnsureIndex();
    const CadPoint c = ViewCentre();
    const double s = height() / ViewHeight();
    // The same mapping as ToScreen, with y turned over. The overlay uses ToScreen, so a difference
    // between them would shift grips and selection away from the drawing.
    painter.setTransform(QTransform(s, 0, 0, -s, width() / 2.0 - c.x * s, height() / 2.0 + c.y * s));
    DrawingPainter drawer(painter, *document_, hiddenLayers_);
    const Inherited top;
    for (std::uint32_t i : index_.Query(VisibleArea())) {
        const CadEntityData& e = index_.Entity(i)->Data();
        const CadBounds& b = index_.Bounds(i);
        // An entity smaller than a pixel is a dot of its colour.
        if (std::max(b.Width(), b.Height()) * s < 1.5) {
            // Dots bypass Draw, so the hidden layers have to be tested here as well.
            if (hiddenLayers_.count(FoldCase(e.layer))) continue;
            drawer.DrawDot((b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2, drawer.ResolveColor(e, e.layer, top, false));
            continue;
        }
        drawer.Draw(e, top, 0);
    }
    painter.resetTransform();
}

void CadView::paintEvent(QPaintEvent*) {
    // Whatever changed the drawing or its view since the last picture (a command, an
    // import, an erase, a grip), the picture is made again from the document now.
    if (!PictureCurrent()) {
        // Mouse moves only ask for a repaint and reuse this picture, so the entities are not drawn
        // again for each step of the cross-hair.
        picture_ = QImage(size() * devicePixelRatioF(), QImage::Format_RGB32);
        picture_.setDevicePixelRatio(devicePixelRatioF());
        QPainter painter(&picture_);
        RenderDrawing(painter);
        pictureValid_ = true;
        pictureCentre_ = ViewCentre();
        pictureHeight_ = ViewHeight();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
    DrawOverlay(painter);
}

void CadView::resizeEvent(QResizeEvent*) {
    // The new visible area is stored before the event is raised, so its listeners read current
    // values.
    WriteViewVariables();
    if (document_) RaiseCommand(CadEventKind::WindowMovedOrResized, "");
    Invalidate();
}

// The cross-hair, the selection with its grips, and the rubber lines of the tools.
void CadView::DrawOverlay(QPainter& painter) {
    if (selected_ && !selected_->IsErased() && document_) {
        QPen dashed(QColor(120, 200, 255), 0, Qt::DashLine);
        painter.setPen(dashed);
        const CadEntityData& e = selected_->Data();
        if (e.kind == CadEntityKind::LwPolyline || e.kind == CadEntityKind::Polyline3d) {
            // Works on a copy: during a drag the vertex under the cursor moves only in the
            // preview, and the entity changes on release.
            std::vector<CadVertex> vertices = e.vertices;
            if (dragGrip_ >= 0 && dragGrip_ < static_cast<int>(vertices.size())) {
                const CadPoint p = ToDrawing(cursor_);
                vertices[static_cast<std::size_t>(dragGrip_)].x = p.x;
                vertices[static_cast<std::size_t>(dragGrip_)].y = p.y;
            }
            QPolygonF line;
            for (const CadPoint& q : PolylinePath(vertices, e.closed)) line << ToScreen(q.x, q.y);
            painter.drawPolyline(line);
            painter.setPen(QPen(Qt::white, 1));
            for (const CadVertex& v : vertices) {
                const QPointF g = ToScreen(v.x, v.y);
                painter.fillRect(QRectF(g.x() - kGripPixels, g.y() - kGripPixels, 2 * kGripPixels, 2 * kGripPixels),
                                 QColor(0, 90, 255));
            }
        } else {
            const CadBounds b = EntityBounds(e, document_->BlockTable());
            // The rectangle starts at minX and maxY because the largest y is the top on the
            // screen.
            painter.drawRect(QRectF(ToScreen(b.minX, b.maxY), ToScreen(b.maxX, b.minY)));
        }
    }
    for (const CadEntityPtr& e : picked_) {
        if (e->IsErased() || !document_) continue;
        const CadBounds b = EntityBounds(e->Data(), document_->BlockTable());
        painter.setPen(QPen(QColor(255, 200, 0), 0, Qt::DashLine));
        painter.drawRect(QRectF(ToScreen(b.minX, b.maxY), ToScreen(b.maxX, b.minY)));
    }
    painter.setPen(QPen(Qt::white, 0));
    if (tool_ == Tool::ZoomWindow && zoomCorner_)
        painter.drawRect(QRectF(ToScreen(zoomCorner_->x, zoomCorner_->y), cursor_));
    if (tool_ == Tool::Polyline && !polyline_.empty()) {
        QPolygonF rubber;
        for (const CadPoint& q : polyline_) rubber << ToScreen(q.x, q.y);
        rubber << cursor_;
        painter.drawPolyline(rubber);
    }
    if (cursorInside_) {
        painter.setPen(QPen(QColor(230, 230, 230), 0));
        painter.drawLine(QPointF(0, cursor_.y()), QPointF(width(), cursor_.y()));
        painter.drawLine(QPointF(cursor_.x(), 0), QPointF(cursor_.x(), height()));
        painter.drawRect(
            QRectF(cursor_.x() - kPickPixels, cursor_.y() - kPickPixels, 2 * kPickPixels, 2 * kPickPixels));
    }
}

// ---- Picking and grips -----------------------------------------------------------

CadEntityPtr CadView::EntityAt(const QPointF& screen) {
    if (!document_) return nullptr;
    EnsureIndex();
    const CadPoint p = ToDrawing(screen);
    // Five pixels turned into drawing units: a view height of 100 over 500 pixels gives a
    // tolerance of 1.
    const double tolerance = kPickPixels * ViewHeight() / std::max(1, height());
    CadEntityPtr e = index_.Pick(p.x, p.y, tolerance, document_->BlockTable());
    if (e && !LayerVisible(e->Data().layer)) return nullptr;
    return e;
}

// Gives the index of the first vertex whose grip covers the position, or -1. The kinds accepted
// must match those for which DrawOverlay draws grips.
int CadView::GripAt(const QPointF& screen) const {
    if (!selected_ || selected_->IsErased()) return -1;
    const CadEntityData& e = selected_->Data();
    if (e.kind != CadEntityKind::LwPolyline && e.kind != CadEntityKind::Polyline3d) return -1;
    for (std::size_t i = 0; i < e.vertices.size(); ++i) {
        const QPointF g = ToScreen(e.vertices[i].x, e.vertices[i].y);
        if (std::abs(g.x() - screen.x()) <= kGripPixels && std::abs(g.y() - screen.y()) <= kGripPixels)
            return static_cast<int>(i);
    }
    return -1;
}

// ---- The polyline tool --------------------------------------------------------------

void CadView::AddPolylineVertex(const CadPoint& p) {
    polyline_.push_back(p);
    document_->SetVariable("LASTPOINT", p);
    SetPrompt("Próximo ponto (Enter termina):");
    // The first vertex makes no entity yet; the document still tells that a point
    // was picked, so that what follows the last picked point (the profile tracker)
    // starts from it.
    if (polyline_.size() < 2) {
        document_->Application().Raise(CadEvent{CadEventKind::ObjectModified, {}, nullptr, document_});
        return update();
    }
    // The entity's data is built anew from all the points at each click, then either added or put
    // in place of the old data.
    CadEntityData data;
    data.kind = CadEntityKind::LwPolyline;
    data.layer = document_->ActiveLayerName();
    for (const CadPoint& q : polyline_) data.vertices.push_back({q.x, q.y, 0, 0});
    // Every vertex after the first modifies the polyline, as it grows in the CAD program.
    if (!polylineEntity_) {
        polylineEntity_ = document_->AddEntity(data);
        // Adding is reported by hand here, while Replace raises the modified event itself.
        document_->Application().Raise(CadEvent{CadEventKind::ObjectModified, {}, polylineEntity_, document_});
    } else {
        polylineEntity_->Replace(std::move(data));
    }
    Invalidate();
}

void CadView::FinishPolyline() {
    tool_ = Tool::None;
    // Cleared before EndCommand is raised, so a listener that calls back does not find the
    // application busy.
    document_->Application().SetBusy(false);
    polyline_.clear();
    polylineEntity_.reset();
    RaiseCommand(CadEventKind::EndCommand, "PLINE");
    SetPrompt("");
    update();
}

// ---- Picks for the automation interface ------------------------------------------------

std::optional<std::vector<CadEntityPtr>> CadView::RunPick(Tool tool, const std::string& prompt) {
    Cancel();
    if (window()) {
        window()->show();
        window()->raise();
        window()->activateWindow();
    }
    tool_ = tool;
    picked_.clear();
    pickedPoint_.reset();
    pickAccepted_ = false;
    SetPrompt(QString::fromStdString(prompt));
    // The view can be destroyed while the nested loop runs. After the loop no member may be
    // touched until this pointer has been checked.
    QPointer<CadView> alive(this);
    QEventLoop loop;
    pickLoop_ = &loop;
    {
        const PickInputFilter onlyHere;
        loop.exec();
    }
    if (!alive) return std::nullopt;
    pickLoop_ = nullptr;
    std::vector<CadEntityPtr> picked;
    // Emptying picked_ also removes the marks from the overlay at the next paint.
    picked.swap(picked_);
    update();
    // An accepted pick with nothing chosen returns an empty list, which differs from the missing
    // result of a cancelled one.
    if (!pickAccepted_) return std::nullopt;
    return picked;
}

std::optional<CadPoint> CadView::PickPoint(const std::string& prompt) {
    // The list from RunPick is empty here and only tells acceptance; the point itself comes from
    // pickedPoint_.
    if (!RunPick(Tool::PickPoint, prompt)) return std::nullopt;
    return pickedPoint_;
}

std::optional<std::vector<CadEntityPtr>> CadView::PickEntities(const std::string& prompt) {
    return RunPick(Tool::PickEntities, prompt);
}

void CadView::FinishPick(bool accepted) {
    // The outcome is stored before the loop is told to quit, as RunPick reads it once the loop has
    // returned.
    pickAccepted_ = accepted;
    tool_ = Tool::None;
    SetPrompt("");
    if (pickLoop_) pickLoop_->quit();
}

// ---- Mouse and keys ----------------------------------------------------------------

void CadView::mousePressEvent(QMouseEvent* event) {
    cursor_ = event->position();
    const CadPoint p = ToDrawing(cursor_);
    // Handled before the tools, so the middle button pans even during a polyline or a pick.
    if (event->button() == Qt::MiddleButton) {
        panFrom_ = cursor_;
        panCentre_ = ViewCentre();
        panned_ = false;
        return;
    }
    if (event->button() == Qt::RightButton) {
        if (tool_ == Tool::Polyline)
            FinishPolyline();
        else if (tool_ == Tool::PickEntities)
            FinishPick(true);
        return;
    }
    if (event->button() != Qt::LeftButton || !document_) return;
    switch (tool_) {
        case Tool::PickPoint:
            pickedPoint_ = p;
            document_->SetVariable("LASTPOINT", p);
            FinishPick(true);
            return;
        case Tool::PickEntities:
            if (CadEntityPtr e = EntityAt(cursor_)) {
                // A second click on a picked entity takes it out again.
                auto it = std::find(picked_.begin(), picked_.end(), e);
                if (it == picked_.end())
                    picked_.push_back(e);
                else
                    picked_.erase(it);
                update();
            }
            return;
        case Tool::ZoomWindow:
            if (!zoomCorner_) {
                zoomCorner_ = p;
                SetPrompt("Canto oposto:");
                return;
            }
            tool_ = Tool::None;
            SetPrompt("");
            // Corners in line with each other enclose no area, so the view stays as it is.
            if (std::abs(p.x - zoomCorner_->x) > 0 && std::abs(p.y - zoomCorner_->y) > 0) {
                const double aspect = static_cast<double>(width()) / std::max(1, height());
                // The whole window must fit: 40 wide and 10 high at aspect 2 needs a height of
                // max(10, 20).
                const double h = std::max(std::abs(p.y - zoomCorner_->y), std::abs(p.x - zoomCorner_->x) / aspect);
                SetView({(p.x + zoomCorner_->x) / 2, (p.y + zoomCorner_->y) / 2, 0}, h, "ZOOM");
            }
            zoomCorner_.reset();
            return;
        case Tool::Polyline: AddPolylineVertex(p); return;
        case Tool::None: break;
    }
    // Grips are tested before entities because they lie on the selected one, and a click there
    // would otherwise only select it again.
    if ((dragGrip_ = GripAt(cursor_)) >= 0) return;
    if (CadEntityPtr e = EntityAt(cursor_)) return Select(e);
    Select(nullptr);
    panFrom_ = cursor_;  // a drag on empty space pans
    panCentre_ = ViewCentre();
    panned_ = false;
}

void CadView::mouseMoveEvent(QMouseEvent* event) {
    cursor_ = event->position();
    cursorInside_ = true;
    if (panFrom_) {
        const double s = height() / ViewHeight();
        const QPointF d = cursor_ - *panFrom_;
        if (d.manhattanLength() > 0) {
            panned_ = true;
            // Measured from the press, not from the previous move, so rounding does not add up. At
            // scale 5, a drag of 50 pixels to the right moves the centre 10 units to the left.
            SetView({panCentre_.x - d.x() / s, panCentre_.y + d.y() / s, 0}, ViewHeight(), nullptr);
        }
    }
    // Computed after the pan, so the reported position belongs to the new view.
    const CadPoint p = ToDrawing(cursor_);
    emit cursorMoved(p.x, p.y);
    update();
}

void CadView::mouseReleaseEvent(QMouseEvent* event) {
    cursor_ = event->position();
    if (panFrom_ && (event->button() == Qt::MiddleButton || event->button() == Qt::LeftButton)) {
        panFrom_.reset();
        // A click without movement raises no PAN event.
        if (panned_) RaiseCommand(CadEventKind::EndCommand, "PAN");
        return;
    }
    if (dragGrip_ >= 0 && event->button() == Qt::LeftButton && selected_ && !selected_->IsErased()) {
        const std::size_t k = static_cast<std::size_t>(dragGrip_);
        dragGrip_ = -1;
        CadEntityData data = selected_->Data();
        const CadPoint p = ToDrawing(cursor_);
        // A grip released at its old coordinates leaves the entity untouched, so no modified event
        // is raised.
        if (k < data.vertices.size() && (data.vertices[k].x != p.x || data.vertices[k].y != p.y)) {
            data.vertices[k].x = p.x;
            data.vertices[k].y = p.y;
            document_->SetVariable("LASTPOINT", p);
            selected_->Replace(std::move(data));  // raises Modified
            Invalidate();
        }
    }
}

void CadView::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 for one notch of a common wheel; finer devices give fractions.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0 || !document_) return;
    const double factor = std::pow(kWheelFactor, notches);
    // The drawing point under the cursor stays under it.
    const CadPoint at = ToDrawing(event->position());
    const CadPoint c = ViewCentre();
    // One notch in with the cursor at x 10, centre 0 and height 100 gives centre 2 and height 80:
    // the cursor is 8 of 80 away, the same share as 10 of 100.
    SetView({at.x - (at.x - c.x) / factor, at.y - (at.y - c.y) / factor, 0}, ViewHeight() / factor, "ZOOM");
}

void CadView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            Cancel();
            Select(nullptr);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Enter and Space end the same tools as the right button; a point pick needs a click
            // or Escape.
            if (tool_ == Tool::Polyline)
                FinishPolyline();
            else if (tool_ == Tool::PickEntities)
                FinishPick(true);
            return;
        default: QWidget::keyPressEvent(event);
    }
}

void CadView::leaveEvent(QEvent*) {
    cursorInside_ = false;
    update();
}

}  // namespace vialtrix::ui
