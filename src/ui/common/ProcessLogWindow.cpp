#include "ui/common/ProcessLogWindow.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "core/common/ProcessLog.h"

namespace vialtrix::ui {

ProcessLogWindow::ProcessLogWindow(ProcessLog& log, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      log_(log),
      memo_(new QPlainTextEdit(this)) {
    setObjectName("TForm13");
    setWindowTitle(QString::fromUtf8("Análise do Processo"));
    resize(574, 237);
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

void ProcessLogWindow::CenterOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace vialtrix::ui
