/*
 * Wraps one CadView in a main window and keeps it in step with a shared CadApplication by polling.
 * Each timer tick takes the application's active document, hands it to the view if it changed,
 * refreshes the layer list and caption, and then delivers the queued events. The person's actions
 * go the other way: tool bar actions call the view or the file commands, and layer ticks switch
 * layers in the view. The constructor lends the application the view's pick provider and a front
 * handler, which the destructor takes back.
 */
#include "ui/cad/CadWindow.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QMessageBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "ui/cad/CadColors.h"
#include "ui/cad/CadView.h"

namespace vialtrix::ui {

namespace {

constexpr int kPollMs = 50;

QIcon ColorSwatch(int color) {
    QPixmap swatch(14, 14);
    // The sign of the colour number is ignored, so -3 and 3 give the same swatch.
    swatch.fill(CadColor(std::abs(color)));
    // The painter is a temporary, so it has released the pixmap by the time the icon is made from
    // it. With a one pixel pen, a width of 13 outlines pixels 0 to 13, the whole edge of the 14
    // pixel swatch.
    QPainter(&swatch).drawRect(0, 0, 13, 13);
    return QIcon(swatch);
}

QString Coordinate(double v) { return QString::number(v, 'f', 3); }

}  // namespace

CadWindow::CadWindow(std::shared_ptr<CadApplication> application, QWidget* parent)
    : QMainWindow(parent), application_(std::move(application)) {
    setObjectName("CadWindow");
    resize(1100, 750);
    view_ = new CadView(this);
    view_->setObjectName("CadView");
    setCentralWidget(view_);
    application_->SetPickProvider(view_->PickProvider());
    application_->SetFrontHandler([this] { BringToFront(); });

    QToolBar* tools = addToolBar("Ferramentas");
    tools->setObjectName("CadTools");
    // `add` connects to a slot of the view and `addOwn` to one of this window; the object names
    // are set apart from the captions, which are UTF-8 for their accents.
    auto add = [&](const char* name, const char* caption, auto slot) {
        QAction* action = tools->addAction(QString::fromUtf8(caption));
        action->setObjectName(name);
        connect(action, &QAction::triggered, view_, slot);
    };
    const auto addOwn = [&](const char* name, const char* caption, auto slot) {
        QAction* action = tools->addAction(QString::fromUtf8(caption));
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
    };
    addOwn("Open", "Abrir", &CadWindow::ChooseAndOpen);
    addOwn("SaveAs", "Salvar Como", &CadWindow::ChooseAndSaveAs);
    add("ZoomExtents", "Zoom Extensão", &CadView::ZoomExtents);
    add("ZoomWindow", "Zoom Janela", &CadView::StartZoomWindow);
    add("Pline", "Polilinha", &CadView::StartPolyline);

    layers_ = new QListWidget;
    layers_->setObjectName("CadLayers");
    auto* dock = new QDockWidget("Layers", this);
    dock->setObjectName("CadLayersDock");
    dock->setWidget(layers_);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    connect(layers_, &QListWidget::itemChanged, this, &CadWindow::OnLayerChanged);

    coordinates_ = new QLabel;
    coordinates_->setObjectName("CadCoordinates");
    coordinates_->setMinimumWidth(260);
    prompt_ = new QLabel;
    prompt_->setObjectName("CadPrompt");
    statusBar()->addWidget(coordinates_);
    statusBar()->addWidget(prompt_, 1);
    connect(view_, &CadView::cursorMoved, this,
            [this](double x, double y) { coordinates_->setText(Coordinate(x) + ", " + Coordinate(y)); });
    connect(view_, &CadView::promptChanged, prompt_, &QLabel::setText);
    connect(view_, &CadView::drawingChanged, this, &CadWindow::RefreshLayers);

    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &CadWindow::Poll);
    timer_->start(kPollMs);
    // A direct first poll fills in document, layers and caption before the constructor returns,
    // instead of one tick later. It needs the view and the layer list, so it stays after their
    // creation.
    Poll();
}

CadWindow::~CadWindow() {
    // The application is shared and may outlive this window. The provider is cleared only if it is
    // still this view's, so one set later by someone else stays. The front handler captures `this`
    // and must not remain after the window is gone.
    if (application_->PickProvider() == view_->PickProvider().get()) application_->SetPickProvider(nullptr);
    application_->SetFrontHandler(nullptr);
}

void CadWindow::BringToFront() {
    // show() alone would leave a minimized window minimized.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

// Runs a file command and turns a CadError into a message box and a false result; other exceptions
// pass through. After a failure the poll here is skipped, and the timer's next one catches up.
bool CadWindow::RunFileCommand(const QString& caption, const std::function<void()>& command) {
    // A file command ends the command or pick that runs, as the CAD program does.
    view_->Cancel();
    try {
        command();
    } catch (const CadError& e) {
        QMessageBox::critical(this, caption, QString::fromStdString(e.what()));
        return false;
    }
    // Polling now means the view already holds a newly opened drawing when the caller gets true.
    Poll();
    return true;
}

bool CadWindow::OpenDrawing(const QString& path) {
    return RunFileCommand("Abrir Desenho", [&] { application_->Documents().Open(path.toStdString()); });
}

bool CadWindow::SaveDrawingAs(const QString& path) {
    return RunFileCommand("Salvar Desenho", [&] {
        // Thrown inside the command so that a missing drawing is reported in the same message box
        // as a failed save.
        if (!view_->Document()) throw CadError("Nenhum desenho aberto.");
        view_->Document()->SaveAs(path.toStdString());
    });
}

void CadWindow::ChooseAndOpen() {
    const QString path = QFileDialog::getOpenFileName(this, "Abrir Desenho", {}, "Desenho DXF (*.dxf *.dwg)");
    if (!path.isEmpty()) OpenDrawing(path);
}

void CadWindow::ChooseAndSaveAs() {
    const CadDocument* d = view_->Document();
    const QString suggested = d ? QString::fromStdString(CadDrawingFilePath(d->FullNameUnchecked())) : QString();
    QString path = QFileDialog::getSaveFileName(this, "Salvar Desenho Como", suggested, "Desenho DXF (*.dxf)");
    if (path.isEmpty()) return;
    // "plan" becomes "plan.dxf" and "plan.v2" becomes "plan.v2.dxf", while "plan.DWG" is passed on
    // as typed.
    if (!path.endsWith(".dxf", Qt::CaseInsensitive) && !path.endsWith(".dwg", Qt::CaseInsensitive)) path += ".dxf";
    SaveDrawingAs(path);
}

void CadWindow::closeEvent(QCloseEvent* event) {
    view_->Cancel();
    QMainWindow::closeEvent(event);
}

void CadWindow::Poll() {
    // The window is the CAD program itself: it does not pass its own call gate, so
    // it keeps polling (and handing the events out) while its command runs.
    CadDocument* active = application_->ActiveDocumentUnchecked();
    if (active != view_->Document()) {
        view_->SetDocument(active);
        // No layer count equals -1, so the list is rebuilt even when the new document has the same
        // count and revision as the old one.
        shownLayers_ = -1;
    }
    view_->Poll();
    RefreshLayers();
    RefreshCaption();
    application_->DeliverQueuedEvents();
}

void CadWindow::RefreshCaption() {
    const CadDocument* d = view_->Document();
    const QString caption = QString::fromStdString(application_->Caption()) +
                            (d ? " - [" + QString::fromStdString(d->FullNameUnchecked()) + "]" : QString());
    if (windowTitle() != caption) setWindowTitle(caption);
}

// The layer list follows the document's layers: ticked when shown, with the
// layer's colour.
void CadWindow::RefreshLayers() {
    const CadDocument* d = view_->Document();
    const auto& table = d ? &d->LayerTable() : nullptr;
    const int count = table ? table->Count() : 0;
    const std::uint64_t revision = d ? d->Revision() : 0;
    // Any new revision rebuilds the whole list, even if no layer changed; without this test the
    // list would be cleared on every tick, losing its current row. With no document, count and
    // revision are both 0 and the list is emptied once.
    if (count == shownLayers_ && revision == layersRevision_) return;
    shownLayers_ = count;
    layersRevision_ = revision;
    // Setting flags and check state below would emit itemChanged for each row and send the ticks
    // back to the view through OnLayerChanged.
    const QSignalBlocker quiet(layers_);
    layers_->clear();
    for (int i = 0; i < count; ++i) {
        const CadLayer& layer = table->Item(i);
        auto* item = new QListWidgetItem(ColorSwatch(layer.color), QString::fromStdString(layer.name), layers_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The tick comes from the view, which holds the hidden layers, so it survives a rebuild of
        // the list.
        item->setCheckState(view_->LayerVisible(layer.name) ? Qt::Checked : Qt::Unchecked);
    }
}

void CadWindow::OnLayerChanged(QListWidgetItem* item) {
    view_->SetLayerVisible(item->text().toStdString(), item->checkState() == Qt::Checked);
}

}  // namespace vialtrix::ui
