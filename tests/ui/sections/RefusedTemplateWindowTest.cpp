// "Calcular Projeto" in the window with a template damaged by hand after the last
// good calculation: the error names the file read, its line and the reason, and the
// project stays as it was, so the volumes are neither emptied nor saved empty.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <memory>

#include "core/commands/project/ProjectFile.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/common/FileIO.h"
#include "core/common/TestUi.h"
#include "core/common/TextCodec.h"
#include "core/project/ProjectTables.h"
#include "core/tables/VolumeColumns.h"
#include "support/ProjectFolderTest.h"
#include "support/SectionFixtures.h"
#include "ui/app/MainWindow.h"

namespace vialtrix::ui {
namespace {

std::string AllCells(const StringGrid& g) { return GridText(g, 0, g.ColCount() - 1, 0, g.RowCount() - 1); }

// A section file's lines after its header (whose fifth line is the time of the save).
std::vector<std::string> SectionLines(const std::string& path) {
    std::vector<std::string> lines = DecodeLines(ReadFileBytes(path));
    lines.erase(lines.begin(), lines.begin() + std::min<size_t>(5, lines.size()));
    return lines;
}

struct RefusedTemplateWindowTest : test::ProjectFolderTest {
    void TearDown() override {
        window.reset();
        ProjectFolderTest::TearDown();
    }
    std::unique_ptr<TAlinMerivox> window;
};

TEST_F(RefusedTemplateWindowTest, CalcularProjetoLeavesTheVolumesAndTheSaveAsTheyWere) {
    SeedShippedProgramFolder();
    const std::string tpo = PathOf("Tipolar/PISTA.tpo");
    WriteFileAtomically(tpo, test::SymmetricTpoText(3.5, 1, 1.5, {{"BASE", 0.9}}));
    // Four stations calculated and saved; "Obra" as long as its edit holds.
    const std::string prj = Obra("pista.prj");
    {
        Project p = test::StraightProject(4, 98, 100, "PISTA", "C:\\merivox\\Tipolar");
        p.settings.nccv = false;
        p.settings.fatempolcv = "1.30";
        p.Edit2 = std::string(kProjectTextLimit, 'X');
        p.ArquivoProjeto = prj;
        bcalcprojClick(p, ui);
        ASSERT_EQ(p.volgrid.Cell(vol::kMassHaulOrdinate, 3), "1080.000");
        ASSERT_TRUE(WriteProjectFile(p, ui));
    }

    window = std::make_unique<TAlinMerivox>(&ui);
    window->show();
    QApplication::processEvents();
    window->OpenProjectMessage(QString::fromStdString(prj), 0);
    QApplication::processEvents();
    Project& opened = window->project();
    ASSERT_EQ(opened.ArquivoProjeto, prj);
    EXPECT_TRUE(opened.ProjetoSalvo);  // showing the texts changed nothing
    EXPECT_EQ(window->findChild<QLineEdit*>("Edit2")->text().size(), static_cast<int>(kProjectTextLimit));
    const std::string volumes = AllCells(opened.volgrid);
    ASSERT_EQ(opened.volgrid.Cell(vol::kMassHaulOrdinate, 3), "1080.000");
    // What "Salvar" writes of the project as opened (no CAD program runs: the
    // opening unticked "Atualizar Desenho Automaticamente").
    const auto save = [&] {
        for (QAction* a : window->findChildren<QAction*>())
            if (a->text() == "Salvar") a->trigger();
        QApplication::processEvents();
    };
    save();
    const std::string savedProject = ReadFileBytes(prj);
    const std::string design = Obra("pista-Projeto.scc");
    const std::vector<std::string> savedDesign = SectionLines(design);

    // The platform's first offset made a megabyte of digits, as a slip of an editor may.
    std::string damaged = test::SymmetricTpoText(3.5, 1, 1.5, {{"BASE", 0.9}});
    const size_t x = damaged.find("* ") + 2;
    damaged.replace(x, damaged.find(' ', x) - x, "-3.5" + std::string(1 << 20, '0'));
    WriteFileAtomically(tpo, damaged);
    const size_t boxesBefore = ui.errors.size();
    window->findChild<QPushButton*>("bcalcproj")->click();
    QApplication::processEvents();

    ASSERT_EQ(ui.errors.size(), boxesBefore + 1);
    EXPECT_EQ(ui.errors.back().text.find("Erro no arquivo de seção tipo \"" + tpo +
                                         "\", linha 5: o campo das colunas 3 a 17 continua além da coluna 17"),
              0U)
        << ui.errors.back().text;
    EXPECT_EQ(AllCells(opened.volgrid), volumes);
    EXPECT_TRUE(opened.ProjetoSalvo);  // "Sair" asks nothing

    save();
    EXPECT_EQ(ReadFileBytes(prj), savedProject);
    EXPECT_EQ(SectionLines(design), savedDesign);
}

}  // namespace
}  // namespace vialtrix::ui
