// The "Projeto Geométrico" commands reach the core from their buttons.
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "ui/app/MainWindow.h"

namespace vialtrix::ui {
namespace {

// Finds a button by its exact caption, so a renamed caption gives nullptr, which the callers
// assert on before using the button.
QPushButton* ButtonCaptioned(QWidget& window, const QString& caption) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

TEST(StationingPanel, CalcularEstaqueamentoStationsAStraightAlignment) {
    TestUi ui;
    TAlinMerivox w(&ui);
    Project& p = w.project();
    p.ProjectTabsEnabled = true;  // as after "Novo"
    p.settings.incremento = "20";
    p.settings.cbinter = false;
    // Two PIHs 100 m apart due north: stations at 0, 20, ..., 100.
    p.pihgrid.SetRowCount(3);
    p.pihgrid.SetCell(pih::kName, 1, "PIH1");
    p.pihgrid.SetCell(pih::kNorte, 1, "1000.000");
    p.pihgrid.SetCell(pih::kEste, 1, "500.000");
    p.pihgrid.SetCell(pih::kName, 2, "PIH2");
    p.pihgrid.SetCell(pih::kNorte, 2, "1100.000");
    p.pihgrid.SetCell(pih::kEste, 2, "500.000");
    QPushButton* button = ButtonCaptioned(w, QString::fromUtf8("Calcular Estaqueamento"));
    ASSERT_NE(button, nullptr);
    // The tables were filled directly, not through the window, so the views are refreshed before
    // the button's state is read.
    w.RefreshViews();
    ASSERT_TRUE(button->isEnabled());
    button->click();
    // Any log line or error box fails the test: this alignment must be stationed without a single
    // message.
    for (const auto& line : ui.Log().Lines()) ADD_FAILURE() << line;
    for (const auto& e : ui.errors) ADD_FAILURE() << e.caption << ": " << e.text;
    // Six stations, 0 to 100 m every 20 m, plus row 0 make 7 rows, and the last station is row 6.
    ASSERT_EQ(p.estgrid.RowCount(), 7);
    EXPECT_EQ(p.estgrid.Cell(est::kProgressiva, 6), "100.000");
    // This command is only checked to have a button; it is not run.
    ASSERT_NE(ButtonCaptioned(w, QString::fromUtf8("Interpolar Estaqueamento e Seções")), nullptr);
}

}  // namespace
}  // namespace vialtrix::ui
