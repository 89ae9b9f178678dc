/*
 * Drives two fields with real key and focus events in a shown window and checks what the first one
 * does in return. The fixture keeps two records of it: message boxes, caught by a handler set for
 * the whole class, and texts announced by its change signal. Tests set the field's mode, put the
 * focus where they need it, type or set text, then compare the field's text with these records.
 * The focus matters throughout, because entering the field is what fixes the text that Escape
 * brings back.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/common/AlignEdit.h"

namespace vialtrix::ui {
namespace {

// A window with two fields: the one under test and a neighbour to move the focus to.
class AlignEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        // The window is the parent of both fields and deletes them, so the fixture's pointers are
        // not owners.
        edit = new TAlignEdit(&window);
        other = new TAlignEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // Keyboard focus needs an active window. If activation fails, the assertion stops the
        // set-up and the test body does not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        TAlignEdit::SetMessageHandler([this](const QString& caption, const QString& text) {
            messages.push_back({caption.toStdString(), text.toStdString()});
        });
        QObject::connect(edit, &TAlignEdit::changed, [this](const QString& t) { changes.push_back(t.toStdString()); });
    }
    // The handler is static and captures this fixture, so it must be taken away before the fixture
    // is destroyed.
    void TearDown() override { TAlignEdit::SetMessageHandler(nullptr); }

    void Focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // The records are emptied after clear(), since a text changed by the program also raises a
    // change event. What they hold afterwards comes from entering the field and from the keys.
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
    // After the point, two digits are minutes and the next two are seconds, and a lone digit
    // counts as tens. So "12.6" means 60 minutes and is refused, while "45.3059" means 30 minutes
    // and 59 seconds and passes. A lone "-" or "*" passes as well.
    const Case cases[] = {
        {"12.306", "SEGUNDO INVÁLIDO", "Segundo maior ou igual a 60"},  // 30 minutes, 60 seconds
        {"12.6", "MINUTO INVÁLIDO", "Minuto maior ou igual a 60"},
        {"360", "GRAU INVÁLIDO", "Grau maior ou igual a 360"},
        {"-400", "GRAU INVÁLIDO", "Grau maior ou igual a 360"},
        {"45.3059", "", ""},
        {"-", "", ""},
        {"*", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TypeInto(Tentrada::enAngulo, c.keys);
        EXPECT_EQ(edit->text().toStdString(), c.keys);  // the text stays as typed
        if (*c.caption == '\0') {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().caption, c.caption);
        EXPECT_EQ(messages.back().text, c.text);
        // The conditional yields a std::string, so the contents are compared and not pointers. An
        // empty record passes too.
        EXPECT_NE(changes.empty() ? "" : changes.back(), c.keys);  // a refused change raises no change event
    }
}

TEST_F(AlignEditTest, NumberFieldsRefuseLettersAndBlanks) {
    // The letter and the blank are dropped without a message, which is why the count below is two
    // and not four.
    TypeInto(Tentrada::enDistancia, "1a2 ,5");
    EXPECT_EQ(edit->text(), "12,5");
    ASSERT_EQ(messages.size(), 2u);  // "12," and "12,5" are no numbers
    EXPECT_EQ(messages[0].text, "Distância Inválida.");
    TypeInto(Tentrada::enString, "1a2 b");
    EXPECT_EQ(edit->text(), "1a2 b");
    EXPECT_TRUE(messages.empty());
}

TEST_F(AlignEditTest, EscapeRestoresTheTextOnEntry) {
    // The focus has to be elsewhere first, so that the later Focus(edit) is a real entry with
    // "20.000" already in the field.
    Focus(other);
    edit->setText("20.000");
    Focus(edit);
    EXPECT_EQ(edit->selectedText(), "20.000");  // entering selects the whole text
    QTest::keyClicks(edit, "35");
    EXPECT_EQ(edit->text(), "35");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "20.000");
}

TEST_F(AlignEditTest, TextSetByTheProgramIsNotChecked) {
    edit->SetEntrada(Tentrada::enAngulo);
    Focus(other);
    // The same text is reported when typed. Here it raises the change event but no message.
    edit->setText("12.306");
    EXPECT_TRUE(messages.empty());
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), "12.306");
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
    // One exit in total also proves that the first Return, which kept the focus, raised none.
    EXPECT_EQ(exits, 1);
}

TEST_F(AlignEditTest, TurningMultiLineOffJoinsTheLines) {
    edit->SetMultiLine(true);
    // Switching to several lines leaves ExitOnReturn off.
    EXPECT_FALSE(edit->ExitOnReturn());
    edit->setText("linha 1\r\nlinha 2");
    edit->SetMultiLine(false);
    // The line break, "\r\n" here, is removed with no blank put in its place.
    EXPECT_EQ(edit->text(), "linha 1linha 2");
}

}  // namespace
}  // namespace vialtrix::ui
