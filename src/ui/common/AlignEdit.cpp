#include "ui/common/AlignEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/common/NumberText.h"

namespace vialtrix::ui {

namespace {

void ShowErrorBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

TAlignEdit::MessageHandler& Handler() {
    static TAlignEdit::MessageHandler handler = ShowErrorBox;
    return handler;
}

// Texts that are not checked: a "*" (value not given), a lone sign, nothing, or an
// angle already shown with its marks.
bool SkipsCheck(const QString& text) {
    const QString trimmed = text.trimmed();
    return text.startsWith('*') || trimmed.isEmpty() || trimmed == "-" || text.endsWith('"');
}

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Characters a number field refuses: blank ! " # $ % & ' ( ) and everything above '9'
// that is printed. Control characters edit the text and pass: Backspace, and the DEL
// that the Delete key carries.
bool RefusedInNumber(const QString& typed) {
    if (typed.isEmpty()) return false;
    const char16_t c = typed.at(0).unicode();
    if (c < 32 || c == 127) return false;
    return (c >= 32 && c <= 41) || c > 57;
}

}  // namespace

EntryProblem CheckEntry(Tentrada entrada, const QString& text) {
    if (entrada == Tentrada::enString || SkipsCheck(text)) return {};
    long double x = 0;
    auto read = [&x](const QString& t) { return TryStrToFloatDot(t.toStdString(), x) && std::isfinite(x); };
    // A number being typed may stop short of its digits ("1e", "-."): it is read
    // with a last digit added, so that only a character that no number can hold
    // (a comma) is refused.
    const bool number = read(text) || read(text + '0');
    const QString separator = QString::fromUtf8("\r\nO separador decimal é o ponto (.).");
    if (entrada == Tentrada::enDistancia) {
        if (!number)
            return {QString::fromUtf8("DISTÂNCIA INVÁLIDA"), QString::fromUtf8("Distância Inválida.") + separator};
        return {};
    }
    if (!number) return {QString::fromUtf8("ÂNGULO INVÁLIDO"), QString::fromUtf8("Ângulo Inválido.") + separator};
    const long double a = std::fabs(x);
    // "0.MMSS": minutes are characters 3-4, seconds characters 5-6.
    const QString f = QString::fromStdString(FormatFixed(a - Int(a), 15, 4));
    if (a >= 360) return {QString::fromUtf8("GRAU INVÁLIDO"), QString::fromUtf8("Grau maior ou igual a 360")};
    if (f.mid(2, 2).toInt() >= 60)
        return {QString::fromUtf8("MINUTO INVÁLIDO"), QString::fromUtf8("Minuto maior ou igual a 60")};
    if (f.mid(4, 2).toInt() >= 60)
        return {QString::fromUtf8("SEGUNDO INVÁLIDO"), QString::fromUtf8("Segundo maior ou igual a 60")};
    return {};
}

TAlignEdit::TAlignEdit(QWidget* parent) : QLineEdit(parent), fontOnFocus_(font()), fontOnNoFocus_(font()) {
    connect(this, &QLineEdit::textChanged, this, &TAlignEdit::OnTextChanged);
}

void TAlignEdit::SetMessageHandler(MessageHandler handler) {
    Handler() = handler ? std::move(handler) : MessageHandler(ShowErrorBox);
}

void TAlignEdit::SetExitOnReturn(bool on) {
    if (on == exitOnReturn_) return;
    if (on) multiLine_ = false;
    exitOnReturn_ = on;
}

void TAlignEdit::SetMultiLine(bool on) {
    if (on == multiLine_) return;
    if (on) {
        exitOnReturn_ = false;
    } else {
        // Every CR goes with the character after it (its LF), joining the lines.
        QString joined;
        const QString t = text();
        for (int i = 0; i < t.size(); ++i) {
            if (t[i] == '\r') {
                ++i;
                continue;
            }
            joined += t[i];
        }
        setText(joined);
        wordWrap_ = false;
    }
    multiLine_ = on;
}

void TAlignEdit::SetWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    SetMultiLine(true);
}

void TAlignEdit::SetColorOnFocus(const QColor& c) {
    colorOnFocus_ = c;
    if (focused_) ApplyLook(true);
}

void TAlignEdit::SetColorOnNoFocus(const QColor& c) {
    colorOnNoFocus_ = c;
    if (!focused_) ApplyLook(false);
}

void TAlignEdit::SetFontOnFocus(const QFont& f) {
    fontOnFocus_ = f;
    if (focused_) setFont(f);
}

void TAlignEdit::SetFontOnNoFocus(const QFont& f) {
    fontOnNoFocus_ = f;
    setFont(f);
}

void TAlignEdit::ApplyLook(bool focused) {
    const QColor& c = focused ? colorOnFocus_ : colorOnNoFocus_;
    QPalette p = palette();
    p.setColor(QPalette::Base, c.isValid() ? c : QPalette().color(QPalette::Base));
    setPalette(p);
    setFont(focused ? fontOnFocus_ : fontOnNoFocus_);
}

namespace {

// The focus leaves for another window (a message box, another program) and comes
// back: the field is neither left nor entered by that.
bool AcrossWindows(const QFocusEvent* event) {
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

// A modal window other than the field's own is open: the designer is answering it,
// not in the field.
bool BoxOpenOver(const QWidget* field) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != field->window();
}

}  // namespace

// The field is entered when the designer can reach it. A focus that comes while a
// box is open is an entry only once the designer is back: the window active again,
// a key or a click in the field; a field left before that was not edited. Coming
// back from another window to a field already entered is no new entry: its text
// on entry stays the one from before.
void TAlignEdit::focusInEvent(QFocusEvent* event) {
    focused_ = true;
    QLineEdit::focusInEvent(event);
    ApplyLook(true);
    if (!AcrossWindows(event)) entered_ = false;  // a new entry, taken now or once the designer is back
    if (!entered_ && isActiveWindow() && !BoxOpenOver(this)) TakeEntry(event->reason() != Qt::MouseFocusReason);
}

void TAlignEdit::TakeEntry(bool selectText) {
    entered_ = true;
    emit entered();
    if (!keepTextOnEntry_) textOnEntry_ = text();
    keepTextOnEntry_ = false;
    lastAccepted_ = text();
    if (selectText) selectAll();
}

void TAlignEdit::TakeFocusBack() {
    keepTextOnEntry_ = true;
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void TAlignEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (AcrossWindows(event)) return;
    focused_ = false;
    ApplyLook(false);
    if (!entered_) TakeEntry(false);
    entered_ = false;
    emit exited();
}

void TAlignEdit::mousePressEvent(QMouseEvent* event) {
    if (focused_ && !entered_) TakeEntry(false);
    QLineEdit::mousePressEvent(event);
}

void TAlignEdit::keyPressEvent(QKeyEvent* event) {
    if (focused_ && !entered_) TakeEntry(false);
    const int key = event->key();
    if (IsEnter(key)) {
        // Enter never makes a line break; with ExitOnReturn it moves on as Tab does.
        if (exitOnReturn_) focusNextChild();
        return;
    }
    if (!multiLine_ && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        QKeyEvent moved(event->type(), key == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right, event->modifiers());
        QLineEdit::keyPressEvent(&moved);
        return;
    }
    if (key == Qt::Key_Escape) {
        setText(textOnEntry_);
        event->ignore();
        return;
    }
    if (entrada_ != Tentrada::enString && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        RefusedInNumber(event->text()))
        return;
    const int cursor = cursorPosition();
    inKey_ = true;
    QLineEdit::keyPressEvent(event);
    inKey_ = false;
    if (refusedKey_.IsEmpty()) return;
    const EntryProblem problem = refusedKey_;
    refusedKey_ = {};
    setCursorPosition(std::min(cursor, static_cast<int>(text().size())));
    Handler()(problem.caption, problem.text);
}

void TAlignEdit::OnTextChanged(const QString& text) {
    // Only what the user types is checked; text set by the program is not. A key
    // that reaches the field while its window is not active is typed all the same.
    if (focused_ || inKey_) {
        const EntryProblem problem = CheckEntry(entrada_, text);
        if (!problem.IsEmpty()) {
            // The change is refused: the text goes back to what it was before it. A
            // keystroke's box waits until the key is done (keyPressEvent); the box, a
            // window of its own, leaves the field unexited.
            const QSignalBlocker quiet(this);
            setText(lastAccepted_);
            if (inKey_)
                refusedKey_ = problem;
            else
                Handler()(problem.caption, problem.text);
            return;
        }
    }
    lastAccepted_ = text;
    emit changed(text);
}

}  // namespace vialtrix::ui
