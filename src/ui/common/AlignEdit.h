#pragma once
// TAlignEdit: the edit field of nearly every number the user types. It aligns
// its text, changes colour and font while focused, restores its text on Escape,
// filters keys for numeric entry and checks a distance or an angle while the
// user types: a keystroke that makes the text invalid is refused with a message.
// Text set by the program while the field has no focus is not checked.
#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <functional>

namespace vialtrix::ui {

enum class Tentrada { enString, enDistancia, enAngulo };

// The check of one text typed into an angle (D.MMSS) or distance field: the
// caption and text of the box to show, or empty when the text is acceptable.
struct EntryProblem {
    QString caption;
    QString text;
    bool IsEmpty() const { return text.isEmpty(); }
};

class TAlignEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TAlignEdit(QWidget* parent = nullptr);

    Tentrada Entrada() const { return entrada_; }
    void SetEntrada(Tentrada e) { entrada_ = e; }
    bool ExitOnReturn() const { return exitOnReturn_; }
    void SetExitOnReturn(bool on);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool on);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    void SetColorOnFocus(const QColor& c);
    void SetColorOnNoFocus(const QColor& c);
    void SetFontOnFocus(const QFont& f);
    void SetFontOnNoFocus(const QFont& f);
    // The text the field had when the designer last entered it.
    const QString& TextOnEntry() const { return textOnEntry_; }
    // A value refused on leaving the field: the focus comes back to it, and the
    // text on entry stays the one before the refused value.
    void TakeFocusBack();

    // Where the invalid-input boxes go (caption, text); a modal error box by default.
    using MessageHandler = std::function<void(const QString& caption, const QString& text)>;
    static void SetMessageHandler(MessageHandler handler);

signals:
    void entered();                     // the field received the focus
    void exited();                      // the field lost the focus: handlers act on the value here
    void changed(const QString& text);  // a change that passed the checks

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The designer enters the field: the entry event, the text on entry taken.
    void TakeEntry(bool selectText);
    void OnTextChanged(const QString& text);
    bool Validate(const QString& text) const;
    void ApplyLook(bool focused);

    Tentrada entrada_ = Tentrada::enString;
    bool exitOnReturn_ = false;
    bool multiLine_ = false;
    bool wordWrap_ = false;
    bool focused_ = false;
    bool entered_ = false;  // entered by the designer and not left since
    QColor colorOnFocus_;
    QColor colorOnNoFocus_;
    QFont fontOnFocus_;
    QFont fontOnNoFocus_;
    QString textOnEntry_;
    QString lastAccepted_;  // the text after the last change that passed the checks
    bool inKey_ = false;    // a keystroke is being handled
    bool keepTextOnEntry_ = false;
    EntryProblem refusedKey_;  // the problem of the keystroke being handled
};

EntryProblem CheckEntry(Tentrada entrada, const QString& text);

}  // namespace vialtrix::ui
