// Typed values the program cannot serve are refused at once, and a pick in the CAD
// program that ends on nothing cancels only the drawing that asked for it: on a copy
// of the bundled example, in the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

#include "core/commands/cadlink/CadLink.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "cad/CadModel.h"
#include "support/ExampleWindow.h"
#include "ui/common/AlignEdit.h"
#include "ui/geometry/horizontal/HorizontalCurvePage.h"

namespace vialtrix::ui {
namespace {

struct BoundedInputsTest : test::ExampleWindowTest {
    std::shared_ptr<CadApplication> app = std::make_shared<CadApplication>("20.1s");
    std::shared_ptr<ScriptedPickProvider> picks = std::make_shared<ScriptedPickProvider>();

    void SetUp() override {
        ExampleWindowTest::SetUp();
        app->Documents().Add();  // an empty drawing: no reference profile in it
        app->SetPickProvider(picks);
        RunningCadPrograms().Register("AutoCAD.Application", app);
        OpenExample();
        ui.errors.clear();
        ui.Log().Clear();
    }
    void TearDown() override {
        ExampleWindowTest::TearDown();
        RunningCadPrograms().Clear();
    }
    // Types `text` into the field and leaves it with Tab.
    static void TypeAndTab(TAlignEdit* edit, const char* text) {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
};

// "Raio" 450 -> 500 on the example's first circular curve with the drawings updated
// automatically: the grade drawing asks for the reference profile, the pick ends on
// nothing. The program goes on, the radius 500 is kept and the project is unsaved;
// the log says the grade drawing was cancelled, no box shows an index.
TEST_F(BoundedInputsTest, AnEmptyProfilePickCancelsOnlyTheGradeDrawing) {
    Project& project = window->project();
    ASSERT_TRUE(project.settings.autobox);
    ASSERT_EQ(project.pihgrid.Cell(pih::kParam1, 2), "450.00000");
    ASSERT_TRUE(project.ProjetoSalvo);
    picks->selections.push_back({});
    auto* page = window->findChild<HorizontalCurvePage*>();
    ASSERT_NE(page, nullptr);
    page->refresh();
    page->tree()->setCurrentItem(page->tree()->topLevelItem(1));
    emit page->tree()->itemClicked(page->tree()->topLevelItem(1), 0);
    auto* rcc = qobject_cast<TAlignEdit*>(page->field("rcc"));
    ASSERT_NE(rcc, nullptr);
    ASSERT_EQ(rcc->text(), "450.00000");
    TypeAndTab(rcc, "500");

    for (const auto& e : ui.errors) ADD_FAILURE() << e.caption << ": " << e.text;
    EXPECT_EQ(ui.questions.back().text, "Selecione o Perfil de Referência.");
    const auto& log = ui.Log().Lines();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "Desenho do greide Abortado. Nenhum objeto foi selecionado como perfil de referência."),
              log.end());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(project.pihgrid.Cell(pih::kParam1, 2), "500.00000");
    EXPECT_FALSE(project.ProjetoSalvo);
    EXPECT_FALSE(project.PerfilReferenciaLocalizado);
}

// "Estaca Inicial" 1e20 and "Distância entre estacas" 0.0001: each refused at once
// with a box naming the field and its range; the field and the stations table as
// they were.
TEST_F(BoundedInputsTest, OutOfRangeStationingFieldsAreRefusedAtOnce) {
    Project& project = window->project();
    const StringGrid before = project.estgrid;
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"estinicio", "1e20",
         "Estaca inicial fora do intervalo aceito (a progressiva deve ter menos de 1e9 m em valor absoluto): "
         "\"1e20\"."},
        {"incremento", "0.0001", "Distância entre estacas fora do intervalo aceito (de 1 a 1000 m): \"0.0001\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ui.errors.clear();
        auto* edit = window->findChild<TAlignEdit*>(c.field);
        ASSERT_NE(edit, nullptr);
        const QString kept = edit->text();
        TypeAndTab(edit, c.typed);
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_EQ(ui.errors[0].text, c.message);
        EXPECT_EQ(project.estgrid.RowCount(), before.RowCount());
        for (int r = 1; r < before.RowCount(); ++r)
            ASSERT_EQ(project.estgrid.Cell(est::kProgressiva, r), before.Cell(est::kProgressiva, r)) << r;
        EXPECT_EQ(edit->text(), kept);
    }
    EXPECT_TRUE(project.ProjetoSalvo);
}

}  // namespace
}  // namespace vialtrix::ui
