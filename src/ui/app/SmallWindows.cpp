/*
 * Builds three small fixed-size windows entirely in their constructors from plain Qt widgets, and
 * reads the memory figure that one of them shows. CenteredLabel makes the text lines, Version
 * supplies the version number, and CenterOnScreen places each window as the last step of its
 * constructor. Only the loading window changes afterwards, through the two labels it keeps
 * pointers to.
 */
#include "ui/app/SmallWindows.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/common/Version.h"

namespace vialtrix::ui {

namespace {

QString Version() { return QString::fromStdString(FileVersionText()); }

// Centres on the available area, which leaves out panels and task bars. It works from the size the
// window has at the time of the call, and with no screen the window stays where it is.
void CenterOnScreen(QWidget* w) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = w->frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        w->move(r.topLeft());
    }
}

// A pixelSize of 0 keeps the size of the default font. The parent owns the label, so callers need
// not delete it.
QLabel* CenteredLabel(const QString& text, QWidget* parent, bool bold = false, int pixelSize = 0) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setBold(bold);
    if (pixelSize > 0) f.setPixelSize(pixelSize);
    label->setFont(f);
    return label;
}

// The update history shipped with the program.
const char* kHistory = R"(<h3>Histórico de Atualizações</h3>
<p><b>Versão 3.0</b></p>
<ul>
<li>O programa passa a funcionar em Linux com a mesma interface em português.</li>
<li>O projeto é mantido num único objeto; nenhuma estaca recebe a seção de outra ao apagar uma estaca.</li>
<li>Fechar o programa só termina depois que o projeto foi salvo, quando o usuário pediu para salvar.</li>
<li>Um arquivo de projeto que não foi encontrado ou não pôde ser lido não substitui o projeto aberto.</li>
</ul>)";

}  // namespace

// These flags give a title bar without a close button, so the user cannot dismiss the window while
// the work it announces goes on.
Tcarregando::Tcarregando(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QString::fromUtf8("Carregando Módulo de Projeto"));
    setFixedSize(270, 369);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CenteredLabel("Vialtrix V. " + Version(), this, true, 19));
    layout->addWidget(CenteredLabel("Sistema Merivox", this, true));
    layout->addStretch(1);  // the picture's place
    label3_ = CenteredLabel("Carregando Sistema. Aguarde . . .", this);
    label4_ = CenteredLabel("", this);
    layout->addWidget(label3_);
    layout->addWidget(label4_);
    layout->addWidget(CenteredLabel("", this));
    CenterOnScreen(this);
}

void Tcarregando::SetStatusLine(const QString& text) { label3_->setText(text); }
void Tcarregando::SetFileLine(const QString& text) { label4_->setText(text); }
QString Tcarregando::StatusLine() const { return label3_->text(); }

QString AvailableMemoryText() {
    QFile meminfo("/proc/meminfo");
    if (!meminfo.open(QIODevice::ReadOnly)) return {};
    // A line such as "MemAvailable:   8123456 kB" simplifies to three parts, and the middle one
    // becomes "8123456 KB".
    for (const QByteArray& line : meminfo.readAll().split('\n')) {
        if (!line.startsWith("MemAvailable:")) continue;
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2) return QString::fromLatin1(parts[1]) + " KB";  // already in KB
    }
    // A kernel that gives no MemAvailable line ends here, and the caller gets the same empty text
    // as for an unreadable file.
    return {};
}

Tsobre::Tsobre(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Sobre");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CenteredLabel(QString::fromUtf8("Módulo de Vialtrix"), this, true, 19));
    layout->addWidget(CenteredLabel(QString::fromUtf8("Memória Disponível: ") + AvailableMemoryText(), this));
    layout->addWidget(CenteredLabel(QString::fromUtf8("Versão ") + Version(), this));
    auto* ok = new QPushButton("OK", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    // The dialog takes the size its layout asks for and cannot be resized, so a longer memory text
    // still fits.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CenterOnScreen(this);
}

TaLog::TaLog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Histórico de Atualizações"));
    setFixedSize(822, 550);
    auto* layout = new QVBoxLayout(this);
    auto* view = new QTextBrowser(this);
    view->setHtml(QString::fromUtf8(kHistory));
    layout->addWidget(view);
    auto* close = new QPushButton("Fechar", this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    CenterOnScreen(this);
}

}  // namespace vialtrix::ui
