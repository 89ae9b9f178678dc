#include "ui/common/ProcessLogWindow.h"

#include <QGuiApplication>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "core/common/ProcessLog.h"

namespace vialtrix::ui {

namespace {
const QSize kDefaultSize(574, 237);
}  // namespace

ProcessLogWindow::ProcessLogWindow(ProcessLog& log, QWidget* parent)
    // On top, as the section viewer is: a log shown while it is open must not open under it.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      log_(log),
      memo_(new QPlainTextEdit(this)) {
    setObjectName("TForm13");
    setWindowTitle(QString::fromUtf8("Análise do Processo"));
    resize(kDefaultSize);
    memo_->setObjectName("Memo1");
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = memo_->font();
    font.setPixelSize(13);
    memo_->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo_);
    // Closing the window (its close button, Esc) empties the log.
    connect(this, &QDialog::finished, this, [this] { log_.Clear(); });
    log_.SetObserver([this] { FollowLog(); });
    FollowLog();
}

ProcessLogWindow::~ProcessLogWindow() { log_.SetObserver(nullptr); }

// Appends the lines written since the last change; starts over when the log was emptied.
void ProcessLogWindow::FollowLog() {
    const auto& lines = log_.Lines();
    if (static_cast<int>(lines.size()) < shownLines_) {
        memo_->clear();
        shownLines_ = 0;
    }
    for (; shownLines_ < static_cast<int>(lines.size()); ++shownLines_)
        memo_->appendPlainText(QString::fromStdString(lines[static_cast<size_t>(shownLines_)]));
}

QString ProcessLogWindow::Text() const { return memo_->toPlainText(); }

void ProcessLogWindow::ShowLog(bool modal) {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    FitLines();
    CenterOnScreen();
    if (modal) {
        exec();
    } else {
        setModal(false);
        show();
    }
}

void ProcessLogWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

// Wide and tall enough for every line, never smaller than the window's own size
// nor larger than the screen; a longer log scrolls.
void ProcessLogWindow::FitLines() {
    const QFontMetrics fm(memo_->font());
    int widest = 0;
    for (const std::string& line : log_.Lines())
        widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(line)));
    const int lines = static_cast<int>(log_.Lines().size());
    // The text's margins inside the memo, its frame and the scroll bars around it.
    const int frame = 2 * memo_->frameWidth();
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int margin = 2 * static_cast<int>(std::ceil(memo_->document()->documentMargin())) + fm.averageCharWidth();
    QSize wanted(widest + margin + frame + scroll, (lines + 1) * fm.lineSpacing() + margin + frame + scroll);
    wanted = wanted.expandedTo(kDefaultSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(wanted);
}

void ProcessLogWindow::CenterOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace vialtrix::ui
