// The "Relatórios" pages: their controls and the notes refused on a project not calculated.
#include "ui/reports/ReportsPages.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

#include "core/common/RunCommand.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/reports/ServiceNotes.h"

namespace vialtrix::ui {
namespace {

TEST(ReportsPages, AlignmentReportButtons) {
    Project p;
    TestUi ui;
    std::unique_ptr<QWidget> page(
        MakeAlignmentReportsPage(p, ui, [&](const std::function<void()>& c) { RunCommand(ui, c); }));
    for (const char* name : {"Buttonrch", "Button2", "Buttoncest"})
        EXPECT_NE(page->findChild<QPushButton*>(name), nullptr);
    // A project without stations: the extension cannot be read, the error shows and no preview opens.
    page->findChild<QPushButton*>("Buttoncest")->click();
    ASSERT_EQ(ui.errors.size(), 1u);
}

TEST(ReportsPages, ServiceNotesDefaultsAndTheUncalculatedProjectRefused) {
    Project p;
    TestUi ui;
    int runs = 0;
    std::unique_ptr<QWidget> page(MakeServiceNotesPage(p, ui, [&](const std::function<void()>& c) {
        ++runs;
        RunCommand(ui, c);
    }));
    EXPECT_EQ(page->findChild<QLineEdit*>("identreledit6")->text().toStdString(), DefaultNotesTemplatePath());
    const auto radios = page->findChild<QGroupBox*>("rgdest")->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 3);
    EXPECT_TRUE(radios[1]->isChecked());
    EXPECT_EQ(radios[1]->text(), "Visualizar");
    if (qEnvironmentVariableIsSet("VIALTRIX_SHOTS")) {
        page->resize(700, 260);
        page->grab().save(qEnvironmentVariable("VIALTRIX_SHOTS") + "/nota-de-servico-pagina.png");
    }
    // "Editar" and "Imprimir" both check the project first.
    for (const char* button : {"Button6", "Button1"}) {
        page->findChild<QPushButton*>(button)->click();
        ASSERT_EQ(ui.errors.size(), static_cast<size_t>(runs));
        EXPECT_EQ(ui.errors.back().text, "O projeto não está calculado. Abortando Impressão.");
    }
}

}  // namespace
}  // namespace vialtrix::ui
