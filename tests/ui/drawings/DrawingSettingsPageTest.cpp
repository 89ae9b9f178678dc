#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include "core/project/DrawingConfig.h"
#include "core/project/DrawingSettingFields.h"
#include "ui/app/MainWindow.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix::ui {
namespace {

struct DrawingPagesTest : test::ProjectFolderTest {
    void SetUp() override {
        ProjectFolderTest::SetUp();
        window = std::make_unique<TAlinMerivox>(&ui);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        window.reset();
        ProjectFolderTest::TearDown();
    }
    template <class W>
    W* Control(const char* name) {
        return window->findChild<W*>(name);
    }
    // Brings the control's page (and the pages holding it) to the front.
    static void ShowPageOf(QWidget* control) {
        for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) stack->setCurrentWidget(w);
        QApplication::processEvents();
    }
    void Trigger(const QString& caption) {
        for (QAction* a : window->findChildren<QAction*>())
            if (a->text() == caption) return a->trigger();
        FAIL() << caption.toStdString();
    }

    std::unique_ptr<TAlinMerivox> window;
};

// Every drawing setting of the pages has its control, showing the setting.
TEST_F(DrawingPagesTest, EveryDrawingSettingHasItsControl) {
    const Settings& s = window->project().settings;
    for (const DrawingSettingField& f : DrawingSettingFields()) {
        if (f.page == DrawingPage::Geral) continue;
        if (f.text) {
            auto* edit = Control<QLineEdit>(f.name);
            ASSERT_NE(edit, nullptr) << f.name;
            EXPECT_EQ(edit->text().toStdString(), s.*f.text);
        } else if (f.flag) {
            auto* box = Control<QCheckBox>(f.name);
            ASSERT_NE(box, nullptr) << f.name;
            EXPECT_EQ(box->isChecked(), s.*f.flag);
        } else {
            ASSERT_NE(Control<QGroupBox>(f.name), nullptr) << f.name;
        }
    }
}

// Typing sets the setting; "Abrir Configuração" loads a file and the pages show it;
// "Salvar Configuração Atual como Padrão" writes the default file.
TEST_F(DrawingPagesTest, MenuCommandsSaveAndLoadWhatThePagesShow) {
    ui.fileChoices = {(Home() / "BR-101").string()};
    Trigger("Novo");  // the pages are enabled with a project
    auto* layer = Control<QLineEdit>("ppldp");
    auto* cuts = Control<QCheckBox>("cbav");
    ASSERT_TRUE(layer && cuts);
    ShowPageOf(layer);
    layer->clear();
    QTest::keyClicks(layer, "Terreno");
    ShowPageOf(cuts);
    QTest::mouseClick(cuts, Qt::LeftButton);
    EXPECT_EQ(window->project().settings.ppldp, "Terreno");
    EXPECT_TRUE(window->project().settings.cbav);

    Trigger(QString::fromUtf8("Salvar Configuração Atual como Padrão"));
    Settings saved;
    ASSERT_TRUE(ReadDrawingConfig(saved, DefaultDrawingConfigPath(), ui));
    EXPECT_EQ(saved.ppldp, "Terreno");

    Settings other;
    other.ppldp = "Outro";
    other.rgspace = 1;
    ASSERT_TRUE(WriteDrawingConfig(other, (Home() / "outra.cfd").string(), ui));
    ui.fileChoices = {(Home() / "outra.cfd").string()};
    Trigger(QString::fromUtf8("Abrir Configuração"));
    EXPECT_EQ(layer->text(), "Outro");
    EXPECT_FALSE(cuts->isChecked());
    auto paper = Control<QGroupBox>("rgspace")->findChildren<QRadioButton*>();
    ASSERT_EQ(paper.size(), 2);
    EXPECT_TRUE(paper[1]->isChecked());
}

// The sheet commands have their buttons; typing a scale keeps "Altura Total" and
// "Comprimento Total": A3 at 1:1000 / 1:200, 2.0 mm (TH 2), slopes and stations
// "Horiz": B = 4.5 × 2 = 9; the format's drawing area is 388 × 263 mm: (263 − 9) /
// 1000 × 200 × 0.5 = 25.4 → 25; 388 less two title columns of 12 × 2: 340.
TEST_F(DrawingPagesTest, SheetCommandsAndTheWindowSizeFollowingTheScale) {
    SeedShippedProgramFolder();
    ASSERT_NE(Control<QPushButton>("dpp"), nullptr);
    ASSERT_NE(Control<QPushButton>("bdst"), nullptr);
    auto* dehp = Control<QLineEdit>("dehp");
    ShowPageOf(dehp);
    // As the person's typing ends (the pages are locked until a project is open).
    dehp->setText("1000");
    emit dehp->textEdited("1000");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Control<QLineEdit>("ppatp")->text(), "25");
    EXPECT_EQ(Control<QLineEdit>("ppctp")->text(), "340");
}

}  // namespace
}  // namespace vialtrix::ui
