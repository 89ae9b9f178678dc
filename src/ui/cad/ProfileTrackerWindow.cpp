/*
 * Drives a ProfileTracker from a timer and shows its texts in a small form. A tick measures the
 * CAD view's rectangle and the cursor on the screen, passes them to the tracker, copies the texts
 * out and signals a change of station row. Starting the tracker can let other events run before it
 * returns, so a stop or a drop may arrive in the middle. The start and stop counters and the
 * dropped flag let the start notice this, and keep the object alive until the outermost start has
 * returned.
 */
#include "ui/cad/ProfileTrackerWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "ui/cad/CadView.h"
#include "ui/cad/CadWindow.h"

namespace vialtrix::ui {

namespace {

constexpr int kTickMs = 50;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The CAD window's drawing area on the screen: our view has no frame around it.
std::optional<TrackerScreen> CadViewOnScreen() {
    // The first visible CAD window found is used; with none, the result is empty and TimerTick
    // skips the tick, leaving the last texts in place.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<CadWindow*>(top);
        if (!window || !window->isVisible() || !window->View()) continue;
        const CadView* view = window->View();
        const QPoint corner = view->mapToGlobal(QPoint(0, 0));
        const QPoint cursor = QCursor::pos();
        // Right and bottom lie one past the last pixel: a view at x 100 with width 800 gives 900,
        // and its last column is 899.
        return TrackerScreen{
            corner.x(), corner.y(), corner.x() + view->width(), corner.y() + view->height(), cursor.x(), cursor.y(), 0};
    }
    return std::nullopt;
}

}  // namespace

Trampas::Trampas(Project& project, Ui& ui, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), project_(project), ui_(ui), timer_(new QTimer(this)) {
    setObjectName("Trampas");
    setWindowTitle("Seguir Perfil com Mouse");
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Ponto Atual", this);
    group->setObjectName("GroupBox1");
    auto* form = new QFormLayout(group);
    auto field = [&](const char* name, const char* caption) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        form->addRow(QString::fromUtf8(caption), edit);
        return edit;
    };
    edprog_ = field("edprog", "Progressiva");
    edcota_ = field("edcota", "Cota");
    edrampa_ = field("edrampa", "Rampa %");
    edestaca_ = field("edestaca", "Estaca Atual");
    eddist_ = field("eddist", "Distância");
    eprox_ = field("eprox", "Est.+ Próxima");
    edesc_ = field("edesc", "Descrição");
    layout->addWidget(group);
    auto* sair = new QPushButton("Sair", this);
    sair->setObjectName("Button1");
    connect(sair, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(sair);
    auto* status = new QHBoxLayout;
    sb0_ = new QLabel(this);
    sb0_->setObjectName("sb1Panel0");
    sb0_->setMinimumWidth(90);
    sb1_ = new QLabel(this);
    sb1_->setObjectName("sb1Panel1");
    sb1_->setMinimumWidth(50);
    status->addWidget(sb0_);
    status->addWidget(sb1_, 1);
    layout->addLayout(status);
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &Trampas::TimerTick);
}

Trampas::~Trampas() { StopProfileTracking(tracker_); }

void Trampas::StartTracking() {
    if (dropped_) return;
    const unsigned stopsBefore = stops_;
    ++starting_;
    const bool started = StartProfileTracking(tracker_, project_, ui_);
    --starting_;
    // A stop during the start may come before the tracker is fully running, so it is stopped once
    // more here. Comparing counts instead of a flag keeps nested starts apart: if stops_ goes from
    // 4 to 5 while a start waits, that start gives up, but one begun after the stop remembers 5
    // and may run.
    if (dropped_ || stops_ != stopsBefore) {
        StopProfileTracking(tracker_);
        // With two starts nested, the inner one returns with starting_ at 1 and leaves the freeing
        // to the outer one.
        if (dropped_ && starting_ == 0) deleteLater();
        return;
    }
    if (started) timer_->start();
}

void Trampas::StopTracking() {
    ++stops_;
    timer_->stop();
    StopProfileTracking(tracker_);
}

void Trampas::Drop() {
    if (dropped_) return;
    // Set before the rest so that a second Drop, or a start begun from here on, returns at once.
    // Hiding sends no close event, so `closed` is not emitted on this path.
    dropped_ = true;
    StopTracking();
    hide();
    if (starting_ == 0) deleteLater();
}

void Trampas::Tick(const TrackerScreen& screen) {
    const int before = tracker_.stationRow;
    TrackerTick(tracker_, project_, screen, {}, nearestInPlan_);
    ShowTexts();
    // Emitted only on a change to a positive row: 12 to 13 emits 13, 13 to 13 and 13 to 0 are
    // silent, and 0 to 13 emits again.
    if (tracker_.stationRow > 0 && tracker_.stationRow != before) emit stationUnderCursor(tracker_.stationRow);
}

void Trampas::TimerTick() {
    if (const auto screen = CadViewOnScreen()) Tick(*screen);
}

void Trampas::Message(int dwData, const QString& text) {
    const bool close = TrackerMessage(tracker_, dwData, text.toStdString());
    ShowTexts();
    // The local `close` hides the member function, hence `this->`.
    if (close) this->close();
}

void Trampas::ShowTexts() {
    const std::pair<QLineEdit*, const std::string*> fields[] = {
        {edprog_, &tracker_.edprog},     {edcota_, &tracker_.edcota}, {edrampa_, &tracker_.edrampa},
        {edestaca_, &tracker_.edestaca}, {eddist_, &tracker_.eddist}, {eprox_, &tracker_.eprox},
        {edesc_, &tracker_.edesc}};
    for (auto [edit, text] : fields)
        if (edit->text() != Q(*text)) edit->setText(Q(*text));
    sb0_->setText(Q(tracker_.sb0));
    sb1_->setText(Q(tracker_.sb1));
}

void Trampas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    StartTracking();
    // The start may return after a Drop; the window is then hidden and awaiting deletion, and must
    // not be raised.
    if (!dropped_) raise();
}

void Trampas::closeEvent(QCloseEvent* event) {
    StopTracking();
    QWidget::closeEvent(event);
    // Emitted last, so listeners find the tracking already stopped.
    emit closed();
}

}  // namespace vialtrix::ui
