#include <gtest/gtest.h>

#include <QDialog>
#include <QFocusEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/common/AlignEdit.h"
#include "support/DeleteKey.h"

namespace vialtrix::ui {
namespace {

// A window with two fields: the one under test and a neighbour to move the focus to.
class AlignEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new TAlignEdit(&window);
        other = new TAlignEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        TAlignEdit::SetMessageHandler([this](const QString& caption, const QString& text) {
            messages.push_back({caption.toStdString(), text.toStdString()});
        });
        QObject::connect(edit, &TAlignEdit::changed, [this](const QString& t) { changes.push_back(t.toStdString()); });
    }
    void TearDown() override { TAlignEdit::SetMessageHandler(nullptr); }

    void Focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void TypeInto(Tentrada entrada, const char* keys) {
        edit->SetEntrada(entrada);
        edit->clear();
        messages.clear();
        changes.clear();
        Focus(edit);
        QTest::keyClicks(edit, QString::fromUtf8(keys));
    }

    struct Message {
        std::string caption, text;
    };
    QWidget window;
    TAlignEdit* edit = nullptr;
    TAlignEdit* other = nullptr;
    std::vector<Message> messages;
    std::vector<std::string> changes;
};

TEST_F(AlignEditTest, AngleFieldReportsTheInvalidPartWhileTyping) {
    struct Case {
        const char* keys;
        const char* caption;  // of the last box, "" for none
        const char* text;
    };
    const Case cases[] = {
        {"12.306", "SEGUNDO INVÁLIDO", "Segundo maior ou igual a 60"},  // 30 minutes, 60 seconds
        {"12.6", "MINUTO INVÁLIDO", "Minuto maior ou igual a 60"},
        {"360", "GRAU INVÁLIDO", "Grau maior ou igual a 360"},
        {"-400", "GRAU INVÁLIDO", "Grau maior ou igual a 360"},
        {"12,5", "ÂNGULO INVÁLIDO", "Ângulo Inválido.\r\nO separador decimal é o ponto (.)."},
        {"45.3059", "", ""},
        {"-", "", ""},
        {"*", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TypeInto(Tentrada::enAngulo, c.keys);
        if (*c.caption == '\0') {
            EXPECT_EQ(edit->text().toStdString(), c.keys);
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.back().caption, c.caption);
        EXPECT_EQ(messages.back().text, c.text);
        // The refused keystroke is not in the text, and raised no change event.
        const std::string keys = c.keys;
        const std::size_t refused = keys == "12,5" ? 2 : keys.size() - 1;
        EXPECT_EQ(edit->text().toStdString(), keys.substr(0, refused) + (keys == "12,5" ? "5" : ""));
        EXPECT_EQ(changes.back(), edit->text().toStdString());
    }
}

TEST_F(AlignEditTest, NumberFieldsRefuseLettersAndBlanks) {
    TypeInto(Tentrada::enDistancia, "1a2 ,5");
    EXPECT_EQ(edit->text(), "125");  // the comma is refused with its message
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Distância Inválida.\r\nO separador decimal é o ponto (.).");
    // A number stopped short of its digits is no fault yet.
    for (const char* keys : {".5", "-.5", "5.", "+2"}) {
        TypeInto(Tentrada::enDistancia, keys);
        EXPECT_EQ(edit->text(), keys);
        EXPECT_TRUE(messages.empty()) << keys;
    }
    TypeInto(Tentrada::enString, "1a2 b");
    EXPECT_EQ(edit->text(), "1a2 b");
    EXPECT_TRUE(messages.empty());
}

// The box of a refused keystroke takes the focus to its own window and gives it
// back: the field is not left (its exit handler would act on the value) and keeps
// the text it had on entry.
TEST_F(AlignEditTest, TheBoxOfARefusedKeystrokeDoesNotLeaveTheField) {
    Focus(other);
    int exits = 0;
    QObject::connect(edit, &TAlignEdit::exited, [&] { ++exits; });
    TAlignEdit::SetMessageHandler([this](const QString&, const QString&) {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(edit, &out);
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(edit, &in);
    });
    Focus(other);
    edit->setText("100.000");
    edit->SetEntrada(Tentrada::enDistancia);
    Focus(edit);
    QTest::keyClicks(edit, "9,5");
    EXPECT_EQ(edit->text(), "95");
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(edit->TextOnEntry(), "100.000");
    Focus(other);
    EXPECT_EQ(exits, 1);
}

// A focus that reaches the field while a box is open (the box not yet active on
// the screen) is no entry: the program may still set the field's text. The text
// on entry is the one the designer finds: on coming back to the window, at the
// first key, or on leaving a field never reached, which then holds no edit.
TEST_F(AlignEditTest, AFocusWhileABoxIsOpenIsEnteredWhenTheDesignerIsBack) {
    enum class Back { Window, Key, Leaving };
    for (Back back : {Back::Window, Back::Key, Back::Leaving}) {
        Focus(other);
        edit->setText("1.000");
        {
            QDialog box;
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &in);
            edit->setText("2.000");  // the handler that opened the box shows its result
        }
        QString onExit;
        const auto connection = QObject::connect(edit, &TAlignEdit::exited, [&] { onExit = edit->TextOnEntry(); });
        if (back == Back::Window) {
            QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(edit, &in);
        } else if (back == Back::Key) {
            QTest::keyClick(edit, Qt::Key_End);
        }
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
        QObject::disconnect(connection);
        EXPECT_EQ(onExit, "2.000") << static_cast<int>(back);
    }
}

TEST_F(AlignEditTest, EscapeRestoresTheTextOnEntry) {
    Focus(other);
    edit->setText("20.000");
    Focus(edit);
    EXPECT_EQ(edit->selectedText(), "20.000");  // entering selects the whole text
    QTest::keyClicks(edit, "35");
    EXPECT_EQ(edit->text(), "35");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "20.000");
}

// Delete edits every kind of field as any text field: the selected text goes, else
// the character after the cursor, as Backspace takes the one before it.
TEST_F(AlignEditTest, DeleteAndBackspaceEditEveryKindOfField) {
    for (Tentrada entrada : {Tentrada::enString, Tentrada::enDistancia, Tentrada::enAngulo}) {
        SCOPED_TRACE(static_cast<int>(entrada));
        edit->SetEntrada(entrada);
        Focus(other);
        edit->setText("12.3045");
        messages.clear();
        Focus(edit);  // entering selects the whole text
        test::ClickDelete(edit);
        EXPECT_EQ(edit->text().toStdString(), "");
        QTest::keyClicks(edit, "12.3045");
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Right);
        test::ClickDelete(edit);
        EXPECT_EQ(edit->text().toStdString(), "1.3045");
        QTest::keyClick(edit, Qt::Key_Right);
        QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);  // the "3" selected
        test::ClickDelete(edit);
        EXPECT_EQ(edit->text().toStdString(), "1.045");
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text().toStdString(), "1.04");
        EXPECT_TRUE(messages.empty());
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back(), "1.04");
    }
}

TEST_F(AlignEditTest, TextSetByTheProgramIsNotChecked) {
    edit->SetEntrada(Tentrada::enAngulo);
    Focus(other);
    edit->setText("12.306");
    EXPECT_TRUE(messages.empty());
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), "12.306");
}

// Keys that reach the field while it has no focus (its window not active) are
// typed all the same: they are checked as keys in the focused field are, so no
// text that the field refuses waits there to become its text on entry.
TEST_F(AlignEditTest, KeysWithoutTheFocusAreCheckedToo) {
    edit->SetEntrada(Tentrada::enDistancia);
    Focus(other);
    edit->setText("20");
    messages.clear();
    QTest::keyClicks(edit, "1,5");
    EXPECT_EQ(edit->text(), "2015");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "DISTÂNCIA INVÁLIDA");
}

TEST_F(AlignEditTest, EnterMovesOnOnlyWithExitOnReturn) {
    int exits = 0;
    QObject::connect(edit, &TAlignEdit::exited, [&] { ++exits; });
    Focus(edit);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(edit->hasFocus());
    edit->SetExitOnReturn(true);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits, 1);
}

TEST_F(AlignEditTest, TurningMultiLineOffJoinsTheLines) {
    edit->SetMultiLine(true);
    EXPECT_FALSE(edit->ExitOnReturn());
    edit->setText("linha 1\r\nlinha 2");
    edit->SetMultiLine(false);
    EXPECT_EQ(edit->text(), "linha 1linha 2");
}

}  // namespace
}  // namespace vialtrix::ui
