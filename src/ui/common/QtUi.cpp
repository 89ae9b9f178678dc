#include "ui/common/QtUi.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStringList>

#include "ui/common/ProcessLogWindow.h"

namespace vialtrix::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A message's text with the line breaks of the old boxes ("\r\n" and a lone "\r") as
// the line breaks a Qt label shows.
QString BoxText(const std::string& s) {
    QString text = Q(s);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Error: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(Buttons buttons) {
    switch (buttons) {
        case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::Ok: break;
    }
    return QMessageBox::Ok;
}

Answer FromQt(int button) {
    switch (button) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Ok: return Answer::Ok;
        default: return Answer::Cancel;  // Esc or the close button
    }
}

// The text of a box taller than this part of the screen scrolls in its own area, so
// the box and its buttons stay on the screen however many lines the message holds.
constexpr double kBoxTextScreenShare = 0.6;

// A box whose text would not fit the screen gets its text in a scrolling area of at
// most `kBoxTextScreenShare` of the screen's height, as wide as the text wants.
void FitToScreen(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!label || !grid || !screen) return;
    const QRect room = screen->availableGeometry();
    const int tallest = static_cast<int>(room.height() * kBoxTextScreenShare);
    const int widest = room.width() * 3 / 4;
    const bool wrapped = label->wordWrap();
    label->setWordWrap(false);  // its longest line
    const int width = std::min(label->sizeHint().width(), widest);
    label->setWordWrap(true);
    if (label->heightForWidth(width) <= tallest) return label->setWordWrap(wrapped);
    const int index = grid->indexOf(label);
    if (index < 0) return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* area = new QScrollArea(&box);
    area->setObjectName(QStringLiteral("scrollingText"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(label);
    const int margin = 2 * label->fontMetrics().averageCharWidth();  // the longest line clear of the scroll bar
    area->setFixedSize(width + margin + area->verticalScrollBar()->sizeHint().width(), tallest);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(area, row, column, rows, columns);
}

Answer RunBox(QWidget* parent, QMessageBox::Icon icon, const std::string& caption, const std::string& text,
              QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, Q(caption), BoxText(text), buttons, parent);
    box.setWindowModality(Qt::ApplicationModal);
    FitToScreen(box);
    return FromQt(box.exec());
}

std::optional<std::string> Chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace

QString QtFileFilter(const std::string& filter) {
    const QStringList parts = Q(filter).split('|');
    if (parts.size() < 2) return Q(filter);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return filters.join(";;");
}

QtUi::QtUi(QWidget* window) : window_(window), logWindow_(new ProcessLogWindow(Log(), window)) {}

QtUi::~QtUi() {
    SetBusy(false);
    delete logWindow_.data();  // it follows Log(), which goes with this object
}

void QtUi::SetStatusWidgets(StatusWidgets widgets) {
    status_ = std::move(widgets);
    if (status_.progress) status_.progress->hide();
}

Answer QtUi::ErrorBox(const std::string& caption, const std::string& text) {
    BringToFront();
    // No owner window: the box stands on its own, modal for the whole program.
    return RunBox(nullptr, QMessageBox::Critical, caption, text, QMessageBox::Ok);
}

void QtUi::ErrorNotice(const std::string& caption, const std::string& text) {
    if (notice_ && notice_->isVisible() && notice_->text() == BoxText(text)) {
        notice_->raise();
        return;
    }
    notice_ = new QMessageBox(QMessageBox::Critical, Q(caption), BoxText(text), QMessageBox::Ok, window_);
    notice_->setAttribute(Qt::WA_DeleteOnClose);
    notice_->setWindowModality(Qt::NonModal);
    FitToScreen(*notice_);
    notice_->show();
}

Answer QtUi::Ask(const std::string& caption, const std::string& text, Buttons buttons, MessageIcon icon) {
    return RunBox(window_, ToQtIcon(icon), caption, text, ToQtButtons(buttons));
}

void QtUi::ShowMessage(const std::string& text) {
    RunBox(window_, QMessageBox::Information, QApplication::applicationName().toStdString(), text, QMessageBox::Ok);
}

std::optional<std::string> QtUi::ChooseOpenFile(const std::string& title, const std::string& filter) {
    return Chosen(QFileDialog::getOpenFileName(window_, Q(title), QString(), QtFileFilter(filter)));
}

std::optional<std::string> QtUi::ChooseSaveFile(const std::string& title, const std::string& filter,
                                                const std::string& suggested) {
    return Chosen(QFileDialog::getSaveFileName(window_, Q(title), Q(suggested), QtFileFilter(filter)));
}

namespace {

// A status text without its digits: "Elevando Plataforma da Estaca 12+4.000" and
// "... Estaca 13" share one shape, a new step of the command does not.
std::string TextShape(const std::string& text) {
    std::string shape;
    for (const char c : text)
        if (c < '0' || c > '9') shape += c;
    return shape;
}

}  // namespace

// Painted at once (also inside a long command, where no event loop runs) unless it
// is one more of a run of texts that differ in their numbers only and one was painted
// less than the gap ago: those are left to the next paint, so that thousands of
// station texts cost no more than a few paints a second.
bool QtUi::PaintNow(bool sameStep) {
    const auto now = std::chrono::steady_clock::now();
    if (sameStep && now - lastPaint_ < kStatusPaintGap) return false;
    lastPaint_ = now;
    return true;
}

void QtUi::SetStatusText(int panel, const std::string& text) {
    if (panel < 0 || panel >= static_cast<int>(status_.panels.size())) return;
    QLabel* label = status_.panels[static_cast<size_t>(panel)];
    if (!label) return;
    label->setText(Q(text));
    if (panelShapes_.size() < status_.panels.size()) panelShapes_.resize(status_.panels.size());
    std::string shape = TextShape(text);
    std::string& before = panelShapes_[static_cast<size_t>(panel)];
    if (PaintNow(before == shape))
        label->repaint();
    else
        label->update();
    before = std::move(shape);
}

// The busy cursor is a state, not a count: one SetBusy(false) ends it.
void QtUi::SetBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtUi::SetProgress(int position, int maximum) {
    QProgressBar* bar = status_.progress;
    if (!bar) return;
    if (position < 0) {
        bar->hide();
        return;
    }
    const bool shown = bar->isVisible() && bar->maximum() == std::max(maximum, 1);
    bar->setRange(0, std::max(maximum, 1));
    bar->setValue(std::clamp(position, 0, std::max(maximum, 1)));
    bar->show();
    if (PaintNow(shown) || position >= maximum)
        bar->repaint();
    else
        bar->update();
}

void QtUi::ProcessEvents() { QCoreApplication::processEvents(); }

void QtUi::Beep() { QApplication::beep(); }

void QtUi::BringToFront() {
    if (!window_) return;
    window_->raise();
    window_->activateWindow();
}

void QtUi::ShowProcessLog(bool modal) { logWindow_->ShowLog(modal); }

void QtUi::ShowLoadingWindow(const std::string& status, const std::string& file) {
    if (loading_.show) loading_.show(QString::fromStdString(status), QString::fromStdString(file));
}

void QtUi::CloseLoadingWindow() {
    if (loading_.close) loading_.close();
}

}  // namespace vialtrix::ui
