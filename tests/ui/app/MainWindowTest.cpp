#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "core/common/TestUi.h"
#include "core/common/Version.h"
#include "core/geometry/horizontal/PihVertices.h"
#include "core/geometry/vertical/PivVertices.h"
#include "core/tables/PivColumns.h"
#include "core/tables/PihColumns.h"
#include "ui/app/MainWindow.h"
#include "ui/sections/SectionViewerWindow.h"
#include "ui/common/AlignEdit.h"
#include "ui/common/StringGridView.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix::ui {
namespace {

QStringList Captions(const QTabWidget* pages) {
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i) captions << pages->tabText(i);
    return captions;
}

// A window over an empty program folder, reporting through a recording Ui.
struct MainWindowTest : test::ProjectFolderTest {
    void SetUp() override {
        ProjectFolderTest::SetUp();
        window = std::make_unique<TAlinMerivox>(&ui);
        window->show();
        QApplication::processEvents();  // the first showing runs after the window is shown
    }
    void TearDown() override {
        window.reset();
        ProjectFolderTest::TearDown();
    }
    QTabWidget* Pages(const char* name) { return window->PageControl(name); }

    std::unique_ptr<TAlinMerivox> window;
};

TEST_F(MainWindowTest, OpensWithItsPagesInOrderOnTheStartPages) {
    EXPECT_EQ(window->windowTitle().toStdString(), "Módulo de Vialtrix " + FileVersionText());
    EXPECT_EQ(Captions(Pages("PageControl1")),
              QStringList({"Geral", "Projeto Geométrico", "Projeto Horizontal", "Geologia", "Projeto Vertical",
                           "Volumes", "Desenhos", "Relatórios"}));
    EXPECT_EQ(Captions(Pages("PageControl4")),
              QStringList({"PIHs", "Curvas Horizontais", "Super Elevação", "Super Largura"}));
    EXPECT_EQ(Captions(Pages("pcDesenhos")),
              QStringList({"Desenho de Planta e Perfil", "Desenho das Seções Transversais", "Desenhos Auxiliares"}));
    struct Start {
        const char* pages;
        const char* caption;
    };
    for (const Start& s :
         {Start{"PageControl1", "Geral"}, Start{"pcGeral", "Dados do Projeto"}, Start{"PageControl4", "PIHs"},
          Start{"pcVertical", "PIVs"}, Start{"pcPlantaPerfil", "Configuração do Perfil"},
          Start{"pcGeologia", "Níveis Geológicos"}, Start{"pcSuperElevacao", "Resultado das Curvas"},
          Start{"pcDesenhos", "Desenho de Planta e Perfil"}, Start{"pcSuperLargura", "Resultado das Curvas"}}) {
        QTabWidget* pages = Pages(s.pages);
        ASSERT_NE(pages, nullptr) << s.pages;
        EXPECT_EQ(pages->tabText(pages->currentIndex()).toStdString(), s.caption);
    }
    // No project yet: the project pages wait for "Novo" or "Abrir".
    EXPECT_FALSE(Pages("PageControl1")->isTabEnabled(0));
    EXPECT_FALSE(Pages("pcGeologia")->isTabEnabled(0));  // "CV - DER" stays disabled
    // The CAD link reported that no CAD program runs, and the status bar says so.
    ASSERT_FALSE(ui.errors.empty());
    EXPECT_EQ(ui.errors[0].caption, "Erro: AutoCAD não encontrado!!!");
    const QList<QLabel*> panels = window->statusBar()->findChildren<QLabel*>();
    ASSERT_EQ(panels.size(), 4);
    EXPECT_EQ(panels[0]->width(), 160);
    EXPECT_EQ(ui.status[3], "CAD Conectado: Nenhum");
    EXPECT_TRUE(window->close());  // nothing changed: no question
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(MainWindowTest, NewProjectTakesTypingAndAsksOnClosing) {
    ui.fileChoices = {(Home() / "BR-101").string()};
    QAction* novo = nullptr;
    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == "Novo") novo = a;
    ASSERT_NE(novo, nullptr);
    novo->trigger();
    EXPECT_EQ(window->project().ArquivoProjeto, (Home() / "BR-101.prj").string());
    EXPECT_TRUE(Pages("PageControl1")->isTabEnabled(2));
    EXPECT_TRUE(window->windowTitle().endsWith("BR-101.prj"));

    StringGridView* pih = window->GridView("pihgrid");
    ASSERT_NE(pih, nullptr);
    pih->setCurrentIndex(pih->Model()->index(0, pih::kName));
    pih->Model()->setData(pih->Model()->index(0, pih::kName), "PP", Qt::EditRole);
    EXPECT_EQ(window->project().pihgrid.Cell(pih::kName, 1), "PP");
    EXPECT_FALSE(window->project().ProjetoSalvo);

    ui.answers = {Answer::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ui.answers = {Answer::No};
    EXPECT_TRUE(window->close());
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[0].caption, "Saindo do Programa");
}

// A PIH cell that is no number is refused on leaving it, its column named; the
// cell keeps its value.
TEST_F(MainWindowTest, PihCellThatIsNoNumberIsRefused) {
    StringGridView* pih = window->GridView("pihgrid");
    ASSERT_NE(pih, nullptr);
    window->project().pihgrid.SetCell(pih::kEste, 1, "312500.000");
    const size_t errors = ui.errors.size();
    EXPECT_FALSE(pih->Model()->setData(pih->Model()->index(0, pih::kEste), "7420296,733", Qt::EditRole));
    EXPECT_EQ(window->project().pihgrid.Cell(pih::kEste, 1), "312500.000");
    ASSERT_EQ(ui.errors.size(), errors + 1);
    EXPECT_EQ(ui.errors.back().text,
              "Este (x): \"7420296,733\" não é um número.\r\nO separador decimal é o ponto (.).");
    EXPECT_TRUE(pih->Model()->setData(pih->Model()->index(0, pih::kEste), "312501.5", Qt::EditRole));
    EXPECT_EQ(window->project().pihgrid.Cell(pih::kEste, 1), "312501.5");
}

// PIHs (0, 0), (300, 400), (300, 1000); PIH 2 moved to Norte 700: the tangent from
// PIH 1 runs dN 700, dE 400: atan(400/700) = 29.7448813° = 29°44'41.6", sqrt(650000) =
// 806.226; the one to PIH 3 dN -400, dE 600: 180° - atan(600/400) = 123.6900675° =
// 123°41'24.2", sqrt(520000) = 721.110. A change of tab keeps them; emptying the cell
// is refused with a message.
TEST_F(MainWindowTest, PihTangentsFollowTheCoordinates) {
    StringGridView* pih = window->GridView("pihgrid");
    ASSERT_NE(pih, nullptr);
    ASSERT_TRUE(WritePihVertices(window->project().pihgrid, {{0, 0}, {300, 400}, {300, 1000}}));
    pih->Refresh();
    EXPECT_FALSE(pih->Model()->flags(pih->Model()->index(0, pih::kDistance)) & Qt::ItemIsEditable);
    EXPECT_TRUE(pih->Model()->setData(pih->Model()->index(1, pih::kNorte), "700", Qt::EditRole));
    QTabWidget* horizontal = Pages("PageControl4");
    horizontal->setCurrentIndex(1);
    horizontal->setCurrentIndex(0);
    const StringGrid& g = window->project().pihgrid;
    EXPECT_EQ(g.Cell(pih::kAzimuth, 1), " 29°44'42\"");
    EXPECT_EQ(g.Cell(pih::kDistance, 1), "806.226");
    EXPECT_EQ(g.Cell(pih::kAzimuth, 2), " 123°41'24\"");
    EXPECT_EQ(pih->Model()->data(pih->Model()->index(1, pih::kDistance), Qt::DisplayRole).toString(), "721.110");
    const size_t errors = ui.errors.size();
    EXPECT_FALSE(pih->Model()->setData(pih->Model()->index(1, pih::kEste), "", Qt::EditRole));
    ASSERT_EQ(ui.errors.size(), errors + 1);
    EXPECT_EQ(ui.errors.back().text, "Este (x): a coordenada não pode ficar vazia.\r\nDigite o valor do PIH.");
    EXPECT_EQ(g.Cell(pih::kEste, 2), "400.00000");
}

// PIVs (0, 100), (200, 104), (500, 101); PIV 2 raised to 110 in the table: the
// tangent from PIV 1 rises 10/200 = 5 % over √(200² + 10²) = 200.250, the one to
// PIV 3 falls 9/300 = 3 % over √(300² + 9²) = 300.135. Neither is typed.
TEST_F(MainWindowTest, PivTangentsFollowTheirPivs) {
    StringGridView* piv = window->GridView("pivgrid");
    ASSERT_NE(piv, nullptr);
    int current = 0;
    ASSERT_EQ(WritePivVertices(window->project().pivgrid, current, {{0, 100}, {200, 104}, {500, 101}}, false,
                               [](long double) { return true; }),
              PivImport::Written);
    piv->Refresh();
    EXPECT_FALSE(piv->Model()->flags(piv->Model()->index(0, piv::kGrade)) & Qt::ItemIsEditable);
    EXPECT_FALSE(piv->Model()->flags(piv->Model()->index(0, piv::kGradeLength)) & Qt::ItemIsEditable);
    EXPECT_TRUE(piv->Model()->setData(piv->Model()->index(1, piv::kElevation), "110", Qt::EditRole));
    const StringGrid& g = window->project().pivgrid;
    EXPECT_EQ(g.Cell(piv::kGrade, 1), "5.00");
    EXPECT_EQ(g.Cell(piv::kGradeLength, 1), "200.250");
    EXPECT_EQ(g.Cell(piv::kGrade, 2), "-3.00");
    EXPECT_EQ(piv->Model()->data(piv->Model()->index(1, piv::kGradeLength), Qt::DisplayRole).toString(), "300.135");
    EXPECT_FALSE(window->project().ProjetoSalvo);
}

// "Editar Seção Tipo" with no template editor installed says which file it looked for.
TEST_F(MainWindowTest, MissingProgramIsNamed) {
    QAction* editor = window->findChild<QAction*>("SpeedButton2");
    ASSERT_NE(editor, nullptr);
    const size_t errors = ui.errors.size();
    editor->trigger();
    ASSERT_EQ(ui.errors.size(), errors + 1);
    EXPECT_EQ(ui.errors.back().caption, "Programa não encontrado");
    EXPECT_NE(ui.errors.back().text.find("Tipolar.exe\""), std::string::npos);
}

// The station interval and the first station are typed on the stations page; their
// texts follow the project.
TEST_F(MainWindowTest, StationingFieldsOnTheStationsPage) {
    auto* incremento = window->findChild<TAlignEdit*>("incremento");
    auto* estinicio = window->findChild<TAlignEdit*>("estinicio");
    ASSERT_NE(incremento, nullptr);
    ASSERT_NE(estinicio, nullptr);
    EXPECT_EQ(incremento->Entrada(), Tentrada::enDistancia);
    window->project().settings.incremento = "50";
    window->RefreshViews();
    EXPECT_EQ(incremento->text(), "50");
    window->project().settings.incremento = "20";
    ui.fileChoices = {(Home() / "BR-101").string()};
    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == "Novo") a->trigger();  // the pages take typing with a project
    Pages("PageControl1")->setCurrentIndex(1);
    QApplication::setActiveWindow(window.get());
    incremento->setFocus();
    QTest::keyClicks(incremento, "25");
    estinicio->setFocus();  // leaving the interval takes it
    EXPECT_EQ(window->project().settings.incremento, "25");
    EXPECT_FALSE(window->project().ProjetoSalvo);
    // Every settings field that holds a number is a numeric entry control.
    for (const char* name : {"Edit31", "fatempolcv", "editlargurafisica"}) {
        auto* edit = window->findChild<TAlignEdit*>(name);
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_EQ(edit->Entrada(), Tentrada::enDistancia) << name;
    }
}

TEST_F(MainWindowTest, OpenProjectRequestWithNonZeroWParamIsIgnored) {
    window->project().pihgrid.SetCell(pih::kName, 1, "kept");
    const size_t errors = ui.errors.size();
    window->OpenProjectMessage("/nowhere/x.prj", 1);
    EXPECT_EQ(window->project().pihgrid.Cell(pih::kName, 1), "kept");
    EXPECT_EQ(ui.errors.size(), errors);
    window->OpenProjectMessage("/nowhere/x.prj", 0);
    ASSERT_EQ(ui.errors.size(), errors + 1);
    EXPECT_EQ(ui.errors.back().text, "Arquivo /nowhere/x.prj não encontrado.");
    EXPECT_EQ(window->project().pihgrid.Cell(pih::kName, 1), "kept");
}

}  // namespace
}  // namespace vialtrix::ui

namespace vialtrix::ui {
namespace {

// The terrain model file: typing a name marks the project changed and turns on
// the automatic interpolation; "Selecionar" names a file of the project's folder
// without its folder; the window showing the project's own name changes nothing.
TEST_F(MainWindowTest, TerrainModelFileField) {
    auto* edit15 = window->findChild<TAlignEdit*>("Edit15");
    auto* button3 = window->findChild<QPushButton*>("Button3");
    ASSERT_TRUE(edit15 && button3);
    Project& p = window->project();

    p.settings.Edit15 = "modelo.mdt";
    p.ProjetoSalvo = true;
    window->RefreshViews();
    EXPECT_EQ(edit15->text(), "modelo.mdt");
    EXPECT_TRUE(p.ProjetoSalvo);
    EXPECT_FALSE(p.settings.cbinter);

    edit15->setText("terreno.mdt");
    EXPECT_EQ(p.settings.Edit15, "terreno.mdt");
    EXPECT_FALSE(p.ProjetoSalvo);
    EXPECT_TRUE(p.settings.cbinter);

    p.ArquivoProjeto = "/obras/estrada.prj";
    p.ProjectTabsEnabled = true;
    window->RefreshViews();
    ASSERT_TRUE(button3->isEnabled());
    ui.fileChoices = {std::string("/obras/mdt.mdt")};
    button3->click();
    EXPECT_EQ(p.settings.Edit15, "mdt.mdt");
    EXPECT_EQ(edit15->text(), "mdt.mdt");
}

// The vertical design: its page in "Projeto Vertical", and the commands of the
// station dialogs beside the stations table.
TEST_F(MainWindowTest, VerticalDesignPageAndStationCommands) {
    EXPECT_NE(window->findChild<QWidget*>("tvpiv"), nullptr);
    EXPECT_NE(window->findChild<QWidget*>("gppar"), nullptr);
    EXPECT_NE(window->findChild<QPushButton*>("beditest"), nullptr);
    EXPECT_NE(window->findChild<QPushButton*>("bigualest"), nullptr);
}

TEST_F(MainWindowTest, SectionViewerFollowsItsButtonAndMenu) {
    auto* vissecao = window->findChild<QAction*>("vissecao");
    ASSERT_NE(vissecao, nullptr);
    window->ShowSectionViewer(true);
    EXPECT_TRUE(window->SectionViewer()->isVisible());
    EXPECT_TRUE(vissecao->isChecked());
    EXPECT_TRUE(window->SectionViewer()->windowFlags() & Qt::WindowStaysOnTopHint);
    window->SectionViewer()->close();  // from its title bar: the button is released
    EXPECT_FALSE(window->SectionViewer()->isVisible());
    EXPECT_FALSE(vissecao->isChecked());
    // "Diagrama de Bruckner" opens the range dialog of the volumes page.
    EXPECT_NE(window->findChild<QPushButton*>("bb"), nullptr);
}

}  // namespace
}  // namespace vialtrix::ui
