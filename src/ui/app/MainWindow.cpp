/*
 * Builds and drives the main window of a road design program: pages of tables and settings, menus,
 * speed buttons, and the companion windows for sections, profile tracking and CAD. The widgets
 * show one Project; edits go straight into it, and RefreshViews copies it back to the widgets and
 * enabled states. Most commands pass through RunProjectCommand, which holds CAD events, runs the
 * command, marks the project unsaved if a command cut short wrote to a table, and refreshes. Pages
 * are built first because later steps look up their grids by object name; FormShow runs once,
 * after the first showing.
 */
#include "core/drawings/DrawButtons.h"
#include "ui/drawings/ProfileDialogs.h"
#include "ui/app/MainWindow.h"

#include <QAbstractButton>
#include <algorithm>
#include <QFile>

#include "core/common/NumberText.h"
#include "core/project/DrawingConfig.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/commands/sections/TemplateAssignment.h"
#include "core/commands/sections/Volumes.h"
#include "ui/sections/TemplatePicker.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/commands/cadlink/CadPolylineSinks.h"
#include "core/commands/cadlink/CadReactions.h"
#include "core/commands/cadlink/PolylineImport.h"
#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/CadZoom.h"
#include "core/commands/cadlink/LinkedDrawing.h"
#include "core/common/ProgramFolder.h"
#include "core/common/RunCommand.h"
#include "core/common/Version.h"
#include "core/geometry/horizontal/PihVertices.h"
#include "core/geometry/vertical/PivVertices.h"
#include "core/project/EnabledStates.h"
#include "core/project/Help.h"
#include "core/project/ProjectTables.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/sections/Geology.h"
#include "core/commands/sections/GroundSections.h"
#include "core/tables/BoreholeColumns.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "ui/app/GuardedApplication.h"
#include "ui/app/PageContents.h"
#include "ui/app/SmallWindows.h"
#include "ui/cad/ProfileTrackerWindow.h"
#include "ui/reports/SettingOutDialog.h"
#include "ui/sections/SectionViewerWindow.h"
#include "ui/cad/CadWindow.h"
#include "ui/common/ScrollingPage.h"
#include "ui/common/AlignEdit.h"
#include "ui/common/FloatingWindow.h"
#include "ui/common/ProcessLogWindow.h"
#include "ui/common/QtUi.h"
#include "ui/common/StringGridView.h"
#include "ui/geometry/horizontal/AutoCurveDialogs.h"

namespace vialtrix::ui {

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

// Commands whose part is not built yet stay disabled whatever the state says.
const char* kUnavailable = "vialtrixUnavailable";

// A null action is accepted, and the unavailable mark wins over the state asked for. Code that
// enables a command directly with setEnabled would go round that mark.
void SetEnabledIfAvailable(QAction* action, bool enabled) {
    if (action) action->setEnabled(enabled && !action->property(kUnavailable).toBool());
}

// The window that errors escaping an event handler are told to (the last one made).
TAlinMerivox* escapeTarget = nullptr;

// After the designer changed a cell of a table of points (PIHs, PIVs), `follow`
// rewrites the tangents that meet at its point; the view shows their columns
// [firstCol, lastCol] again on the row before and on the row.
void FollowTangents(Project& project, StringGridModel* model, void (*follow)(StringGrid&, int col, int row),
                    int firstCol, int lastCol) {
    // Replaces the hook that GridPage put on this model, which is why the project is marked
    // unsaved here again. The point is edited in the grid first; `follow` then recomputes from the
    // new cell.
    model->onEdited = [&project, model, follow, firstCol, lastCol](int col, int row) {
        project.ProjetoSalvo = false;
        follow(model->Grid(), col, row);
        // A tangent is stored on the row of the point it starts from, so a change in row 5 alters
        // the tangents of rows 4 and 5. In row 1, with one title row, max(0, 1) gives 1, and the
        // title row is left out.
        const int first = model->ModelRow(std::max(row - 1, model->Grid().FixedRows()));
        emit model->dataChanged(model->index(first, firstCol), model->index(model->ModelRow(row), lastCol));
    };
}

QTabWidget* NewPageControl(const char* objectName) {
    auto* pages = new QTabWidget;
    pages->setObjectName(objectName);
    return pages;
}

}  // namespace

TAlinMerivox::TAlinMerivox(Ui* ui, StartupServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)) {
    // A Ui handed in stays the caller's and must outlive the window; without one the window makes
    // a QtUi and owns it. The rest of the code uses ui_ and need not know which it is.
    if (ui) {
        ui_ = ui;
    } else {
        ownUi_ = std::make_unique<QtUi>(this);
        ui_ = ownUi_.get();
    }
    setObjectName("AlinMerivox");
    InstallProfileDataDialog(this);
    setWindowTitle(QString::fromStdString(WindowCaption(project_)));
    resize(1100, 720);
    // "Mostrar AutoCAD" narrows the window to a strip of 320 pixels beside the CAD window.
    setMinimumSize(320, 200);
    vissec_ = new Tvissec(project_, this);
    connect(this, &TAlinMerivox::projectChanged, vissec_, &Tvissec::ProjectChanged);
    connect(vissec_, &Tvissec::closed, this, [this] { ShowSectionViewer(false); });
    // The section viewer's follow options run the tracking of the tracker window
    // without showing it.
    connect(vissec_, &Tvissec::trackingChanged, this, [this](bool profile, bool plan) {
        // Stored before the null test, because the station handler of a tracker made later reads
        // it as well. Either option starts the tracking, but the plan option alone is passed on to
        // the tracker. With both off, tracking goes on while the tracker window is visible, since
        // that window needs it for itself.
        viewerFollows_ = profile || plan;
        if (!rampas_) return;
        rampas_->SetViewerFollow(plan);
        if (profile || plan)
            rampas_->StartTracking();
        else if (!rampas_->isVisible())
            rampas_->StopTracking();
    });
    // Lets the project's event sinks bring the window up to date without knowing about it. The
    // function holds `this`, so the sinks have to be detached before the window goes, as the
    // destructor does.
    project_.EventSinks.afterReaction = [this] { RefreshViews(); };
    // The order of these steps matters. BuildPopups and ConnectStationZoom find the grid views
    // that BuildPages named, and the first RefreshViews uses the text fields, the zoom buttons,
    // the recent entries and the speed buttons, so it can run only after they exist.
    BuildPages();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildPopups();
    ConnectStationZoom();
    new QShortcut(QKeySequence::HelpContents, this,
                  [] { QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(HelpFileName("")))); });
    // The escape handler is one for the process while windows come and go, so it reaches the
    // window through this pointer and not through a captured `this`. An error that arrives after
    // the window is gone finds null and is not shown in a box.
    escapeTarget = this;
    GuardedApplication::SetEscapeHandler([](std::exception_ptr error, std::uint64_t writesBefore) {
        if (escapeTarget) escapeTarget->CommandEscaped(error, writesBefore);
    });
    // Runs before the start pages are chosen and before the first refresh, so that the first
    // display already has the state it gives the project.
    FormCreate(project_, *ui_, services_, static_cast<int>(QGuiApplication::screens().size()));
    NewProfileTracker();
    SelectStartPages();
    RefreshViews();
}

// The fields lose their focus while the base class hides and deletes them: their
// exits must no longer reach this window, whose members are gone by then.
// The pages' views read the project's tables: they go while the project is here.
TAlinMerivox::~TAlinMerivox() {
    // Cleared only while it still points here, as a window made later may have taken the place.
    if (escapeTarget == this) escapeTarget = nullptr;
    // Comes before the widgets are taken down: a CAD reaction from here on would call RefreshViews
    // on a window half destroyed.
    DetachAllCadEventSinks(project_);
    for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
    hide();
    delete takeCentralWidget();
}

// Sets both toggles even when the viewer already has the wanted state, as happens when it is
// closed from its own window. setChecked emits no triggered signal, so the handlers bound to the
// menu entry and the speed button do not call back here. The null tests allow a call before menus
// and tool bar are built.
void TAlinMerivox::ShowSectionViewer(bool show) {
    if (vissecao_) vissecao_->setChecked(show);
    if (secoes_) secoes_->setChecked(show);
    if (show == vissec_->isVisible()) return;
    if (show)
        vissec_->show();
    else
        vissec_->hide();
}

// ---- Pages ----

QWidget* TAlinMerivox::GridPage(StringGrid& grid, const char* name, QWidget* panel, bool appendRows) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* view = new StringGridView(grid, page);
    view->setObjectName(name);
    view->SetAppendRows(appendRows);
    // The default hook for an edit. FollowTangents puts its own in its place for the PIH and PIV
    // tables.
    view->Model()->onEdited = [this](int, int) { project_.ProjetoSalvo = false; };
    // RefreshViews walks this list. BuildPages also depends on its order: right after a call of
    // GridPage it takes the last entry as the view just made, so nothing may add another view in
    // between.
    gridViews_.push_back(view);
    layout->addWidget(view, 1);
    if (panel) layout->addWidget(panel);
    return page;
}

QWidget* TAlinMerivox::BuildDadosProjetoPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    auto addEdit = [&](const char* label, const char* name) {
        auto* edit = new TAlignEdit(page);
        edit->setObjectName(name);
        edit->setMaxLength(static_cast<int>(kProjectTextLimit));  // a longer text is refused on reading
        // Compared through string_view because `name` is a plain character pointer, where != would
        // compare addresses. Edit59 alone leaves the simple path and gets a button in its row.
        if (std::string_view(name) != "Edit59") {
            form->addRow(U(label), edit);
            return edit;
        }
        // The linked drawing, with "Abrir" beside it.
        auto* open = new QPushButton(U("Abrir"), page);
        open->setObjectName("dxButton1");
        // Runs under RunCommand alone, so no CAD events are held and no refresh follows, unlike
        // the button of the terrain model below.
        connect(open, &QPushButton::clicked, this,
                [this] { RunCommand(*ui_, [&] { dxButton1Click(project_, *ui_); }); });
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(open);
        form->addRow(U(label), row);
        return edit;
    };
    const std::pair<const char*, std::string Project::*> dataFields[] = {
        {"Cliente", &Project::Edit1}, {"Obra", &Project::Edit2},   {"Município", &Project::Edit3},
        {"Trecho", &Project::Edit4},  {"Local", &Project::Edit57}, {"Desenho do CAD", &Project::Edit59},
    };
    // Paired with dataFields by position through i++, so both lists must keep the same length and
    // order. A field added to one of them alone would shift the object names or run past the end.
    const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit57", "Edit59"};
    int i = 0;
    for (const auto& [label, field] : dataFields) {
        TAlignEdit* edit = addEdit(label, names[i++]);
        // The member pointer ties the box to its text in the project in both directions:
        // RefreshViews reads through it to fill the box, and the handler below writes through it
        // when the box changes.
        projectEdits_.push_back({field, edit});
        connect(edit, &TAlignEdit::changed, this,
                [this, field](const QString& text) { SetProjectText(project_, field, text.toStdString()); });
    }
    // The terrain model file, with "Selecionar" beside it.
    edit15_ = new TAlignEdit(page);
    edit15_->setObjectName("Edit15");
    edit15_->setMaxLength(static_cast<int>(kProjectTextLimit));
    auto* button3 = new QPushButton(U("Selecionar"), page);
    button3->setObjectName("Button3");
    auto* terrainRow = new QHBoxLayout;
    terrainRow->addWidget(edit15_, 1);
    terrainRow->addWidget(button3);
    form->addRow(U("Modelo Digital do Terreno"), terrainRow);
    // This text lives in project_.settings and not in Project itself, so it does not fit the list
    // of member pointers above and RefreshViews handles it separately. The new name is stored
    // before Edit15Change is called, which receives just the project and so must find it there.
    connect(edit15_, &TAlignEdit::changed, this, [this](const QString& text) {
        std::string name = text.toStdString();
        if (name == project_.settings.Edit15) return;  // the window showing the project's own value
        project_.settings.Edit15 = std::move(name);
        Edit15Change(project_);
    });
    connect(button3, &QPushButton::clicked, this, [this] { RunProjectCommand([&] { Button3Click(project_, *ui_); }); });
    return page;
}

void TAlinMerivox::BuildPages() {
    PageContext context{project_, *ui_, *this};
    // A window smaller than a page scrolls the page rather than squeeze its boxes.
    pages_ = NewPageControl("PageControl1");
    setCentralWidget(pages_);

    QTabWidget* geral = NewPageControl("pcGeral");
    geral->addTab(BuildDadosProjetoPage(), "Dados do Projeto");
    geral->addTab(MakeConfiguracoesPage(context), U("Configurações"));
    pages_->addTab(ScrollingPage(geral), "Geral");

    auto* stationsPanel = new QWidget;
    auto* stationsLayout = new QVBoxLayout(stationsPanel);
    stationsLayout->setContentsMargins(0, 0, 0, 0);
    stationsLayout->addWidget(BuildStationZoomBar());
    stationsLayout->addWidget(MakeEstaqueamentoPanel(context));
    // The last argument decides whether the view may append rows. It is true for pihgrid, veggrid,
    // sgnivelgeo and pivgrid, and false for the other tables built here.
    pages_->addTab(ScrollingPage(GridPage(project_.estgrid, "estgrid", stationsPanel, false)), U("Projeto Geométrico"));

    QTabWidget* horizontal = NewPageControl("PageControl4");
    horizontal->addTab(GridPage(project_.pihgrid, "pihgrid", MakePihsPanel(context), true), "PIHs");
    // A PIH cell that is no number, or an emptied coordinate, is refused when it is
    // left, the old value kept; a new coordinate rewrites the tangents that meet there.
    StringGridModel* pihModel = gridViews_.back()->Model();
    pihModel->accepts = [this](int col, int, const std::string& text) {
        const std::string problem = PihCellProblem(col, text);
        if (!problem.empty()) ui_->ErrorBox("Valor Inválido", problem);
        return problem.empty();
    };
    // Has to follow GridPage, whose hook it replaces. The two columns are 6 and 7, azimuth and
    // distance, the values kept for the tangent to the next PIH.
    FollowTangents(project_, pihModel, &PihCellEdited, pih::kAzimuth, pih::kDistance);
    horizontal->addTab(MakeCurvasHorizontaisPage(context), "Curvas Horizontais");
    QTabWidget* superelevation = NewPageControl("pcSuperElevacao");
    superelevation->addTab(GridPage(project_.gridelevacao, "gridelevacao", nullptr, false),
                           U("Super Elevação nas Estacas"));
    superelevation->addTab(GridPage(project_.segrid, "segrid", MakeSuperElevacaoPanel(context), false),
                           "Resultado das Curvas");
    horizontal->addTab(superelevation, U("Super Elevação"));
    QTabWidget* widening = NewPageControl("pcSuperLargura");
    widening->addTab(GridPage(project_.gridlargura, "gridlargura", nullptr, false), "Super Largura nas Estacas");
    widening->addTab(GridPage(project_.slgrid, "slgrid", MakeSuperLarguraPanel(context), false),
                     "Resultado das Curvas");
    horizontal->addTab(widening, "Super Largura");
    // Connected after the tabs were added, since adding the first tab already changes the current
    // index from -1 to 0 and would run this during construction.
    connect(horizontal, &QTabWidget::currentChanged, this, [this] {  // PageControl4Change
        UpdateDrawButtons(project_);
        emit projectChanged();
    });
    pages_->addTab(ScrollingPage(horizontal), "Projeto Horizontal");

    QTabWidget* geology = NewPageControl("pcGeologia");
    auto* bcv = new QPushButton(U("Selecionar Área Sem Camada Vegetal"));
    bcv->setObjectName("bcv");
    connect(bcv, &QPushButton::clicked, this, [this] { RunProjectCommand([&] { bcvClick(project_, *ui_); }); });
    geology->addTab(GridPage(project_.veggrid, "veggrid", bcv, true), "CV - DER");
    // Index 0 is the veggrid page added just above. This is why SelectStartPages opens the geology
    // control at index 1.
    geology->setTabEnabled(0, false);
    geology->addTab(GridPage(project_.sgnivelgeo, "sgnivelgeo", nullptr, true), U("Níveis Geológicos"));
    pages_->addTab(ScrollingPage(geology), "Geologia");

    QTabWidget* vertical = NewPageControl("pcVertical");
    vertical->addTab(GridPage(project_.pivgrid, "pivgrid", MakePivsPanel(context), true), "PIVs");
    // A new progressiva or elevation rewrites the grade and length of the tangents that meet there.
    FollowTangents(project_, gridViews_.back()->Model(), &PivCellEdited, piv::kGrade, piv::kGradeLength);
    vertical->addTab(MakeCurvasVerticaisPage(context), "Curvas Verticais");
    pages_->addTab(ScrollingPage(vertical), "Projeto Vertical");

    pages_->addTab(ScrollingPage(GridPage(project_.volgrid, "volgrid", MakeVolumesPanel(context), false)), "Volumes");

    QTabWidget* drawings = NewPageControl("pcDesenhos");
    QTabWidget* planProfile = NewPageControl("pcPlantaPerfil");
    planProfile->addTab(MakeConfiguracaoPerfilPage(context), U("Configuração do Perfil"));
    planProfile->addTab(MakeConfiguracaoPlantaPage(context), U("Configuração da Planta (Traçado)"));
    planProfile->addTab(MakeDesenharPage(context), "Desenhar");
    drawings->addTab(planProfile, "Desenho de Planta e Perfil");
    drawings->addTab(MakeDesenhoSecoesPage(context), U("Desenho das Seções Transversais"));
    drawings->addTab(MakeDesenhosAuxiliaresPage(context), "Desenhos Auxiliares");
    pages_->addTab(ScrollingPage(drawings), "Desenhos");

    QTabWidget* reports = NewPageControl("pcRelatorios");
    reports->addTab(MakeRelatorioAlinhamentosPage(context), U("Relatório de Alinhamentos"));
    reports->addTab(MakeNotaServicoPage(context), U("Nota de Serviço"));
    pages_->addTab(ScrollingPage(reports), U("Relatórios"));

    // Records the eight top pages, indexes 0 to 7, as pages that need an open project. It must
    // stay after the last addTab on pages_, or a page added later would not be switched by
    // ApplyEnabledStates.
    for (int i = 0; i < pages_->count(); ++i) projectPages_.push_back({pages_, i});
    // Of the pages inside "Desenhos", the plan and profile page is switched by itself too; the
    // other two follow their parent page.
    projectPages_.push_back({drawings, 0});

    // The boreholes table tells the window's key handling when it has the focus.
    GridView("sgnivelgeo")->installEventFilter(this);
}

// The controls are found by the names given in BuildPages. Superelevation and widening open at
// index 1, the results per curve, although adding their tabs left them at 0, the values per
// station.
void TAlinMerivox::SelectStartPages() {
    pages_->setCurrentIndex(0);
    PageControl("pcGeral")->setCurrentIndex(0);
    PageControl("PageControl4")->setCurrentIndex(0);
    PageControl("pcVertical")->setCurrentIndex(0);
    PageControl("pcPlantaPerfil")->setCurrentIndex(0);
    PageControl("pcGeologia")->setCurrentIndex(1);
    PageControl("pcSuperElevacao")->setCurrentIndex(1);
    PageControl("pcSuperLargura")->setCurrentIndex(1);
}

// The name is the one given to GridPage. An unknown name yields null, and the callers use the
// result without a test, so a grid's object name must be changed at its lookups as well.
StringGridView* TAlinMerivox::GridView(const QString& gridName) const { return findChild<StringGridView*>(gridName); }

QTabWidget* TAlinMerivox::PageControl(const QString& objectName) const { return findChild<QTabWidget*>(objectName); }

// ---- Menus, speed buttons, status bar ----

QAction* TAlinMerivox::AddCommand(QMenu* menu, const QString& caption, std::function<void()> handler) {
    QAction* action = menu->addAction(caption);
    if (handler) {
        connect(action, &QAction::triggered, this, [handler] { handler(); });
    } else {
        // An empty handler makes a command that stays disabled: later state changes go through
        // SetEnabledIfAvailable, which reads this mark.
        action->setProperty(kUnavailable, true);
        action->setEnabled(false);
    }
    return action;
}

void TAlinMerivox::BuildMenus() {
    QMenu* arquivo = menuBar()->addMenu("Arquivo");
    AddCommand(arquivo, "Novo", [this] {
        // The command passed to RunProjectCommand returns nothing, so the answer of Novo comes out
        // through this variable. If Novo throws or is cancelled it stays false, and the page on
        // view does not change.
        bool started = false;
        RunProjectCommand([&] { started = Novo(project_, *ui_); });
        if (started) pages_->setCurrentIndex(0);
    });
    AddCommand(arquivo, "Abrir", [this] { RunProjectCommand([&] { Abrir(project_, *ui_); }); });
    salvar_ = AddCommand(arquivo, "Salvar", [this] { RunProjectCommand([&] { Salvar(project_, *ui_); }); });
    salvarComo_ =
        AddCommand(arquivo, "Salvar Como", [this] { RunProjectCommand([&] { SalvarComo(project_, *ui_); }); });
    AddCommand(arquivo, "Sair", [this] { close(); });
    recentSeparator_ = arquivo->addSeparator();
    recentSeparator_->setVisible(false);
    // Makes six hidden slots that ApplyRecentProjects fills and shows later. k is captured by
    // value, so the first slot, named MN1, opens recent project 0 and the last, MN6, opens project
    // 5.
    for (int k = 0; k < 6; ++k) {
        QAction* entry = AddCommand(arquivo, QString("%1:").arg(k + 1),
                                    [this, k] { RunProjectCommand([&] { OpenRecentProject(project_, *ui_, k); }); });
        entry->setObjectName(QString("MN%1").arg(k + 1));
        entry->setVisible(false);
        recentEntries_.push_back(entry);
    }
    // The states are computed again just before the menu opens, because the project can change
    // between two refreshes.
    connect(arquivo, &QMenu::aboutToShow, this, &TAlinMerivox::ApplyMenuStates);

    QMenu* visualizar = menuBar()->addMenu("Visualizar");
    autoCad1_ = AddCommand(visualizar, "AutoCad", [this] {  // AutoCad1Click
        // The speed button is the one holder of the state. This entry flips the button and runs
        // the button's handler, which copies the state back to the entry's check mark, so both
        // agree even though Qt has already toggled the entry itself.
        autocad_->setChecked(!autocad_->isChecked());
        autocadClick();
    });
    autoCad1_->setObjectName("AutoCad1");
    autoCad1_->setCheckable(true);
    editorPerfil_ = AddCommand(visualizar, "Editor de Perfil", [this] {  // EditordePerfil1Click
        desperfil_->setChecked(!desperfil_->isChecked());
        desperfilClick();
    });
    editorPerfil_->setCheckable(true);
    // Goes by whether the viewer is visible and not by the entry's check mark, which Qt has
    // already flipped when this runs. ShowSectionViewer then sets the mark to the result.
    secoes_ = AddCommand(visualizar, U("Seções"), [this] { ShowSectionViewer(!vissec_->isVisible()); });
    secoes_->setCheckable(true);
    AddCommand(visualizar, U("Editor de Seção Tipo"), [this] { StartTemplateEditor(); });
    connect(visualizar, &QMenu::aboutToShow, this, &TAlinMerivox::ApplyMenuStates);

    QMenu* utilitarios = menuBar()->addMenu(U("Utilitários"));
    conectarReacao_ = AddCommand(utilitarios, U("Conectar Reação do AutoCAD"),
                                 [this] { RunProjectCommand([&] { ConectarReaodoAutoCAD1Click(project_, *ui_); }); });
    autoDefinirH_ = AddCommand(utilitarios, "Auto Definir Curvas Horizontais", [this] {
        // The dialog gets the project itself and runs outside RunProjectCommand, so the refresh
        // has to be asked for here. It follows exec whatever the dialog's result was.
        Tautohorz dialog(project_, *ui_, this);
        dialog.exec();
        RefreshViews();
    });
    autoDefinirV_ = AddCommand(utilitarios, "Auto Definir Curvas Verticais", [this] {
        Tautovert dialog(project_, *ui_, this);
        dialog.exec();
        RefreshViews();
    });
    criarLocacao_ = AddCommand(utilitarios, U("Criar Arquivo para Locação"), [this] {
        Tptslocacao dialog(project_, *ui_, this);
        dialog.exec();
    });
    connect(utilitarios, &QMenu::aboutToShow, this, &TAlinMerivox::ApplyMenuStates);

    QMenu* desenhos = menuBar()->addMenu("Desenhos");
    AddCommand(desenhos, U("Salvar Configuração Atual como Padrão"),  // SalvaraonfiguraodeAtualcomopadro1Click
               [this] { SaveDrawingConfig(project_, *ui_, 0); });
    AddCommand(desenhos, U("Salvar Configuração como"), [this] { SaveDrawingConfig(project_, *ui_, 1); });
    AddCommand(desenhos, U("Abrir Configuração"), [this] {  // AbrirConfigurao1Click
        LoadDrawingConfig(project_, *ui_, 1);
        RefreshViews();
    });

    QMenu* ajuda = menuBar()->addMenu("Ajuda");
    ajuda->addAction(U("Conteúdo"));
    ajuda->addAction(U("Índice"));
    AddCommand(ajuda, "Sobre", [this] {
        Tsobre about(this);
        about.exec();
    });
    AddCommand(ajuda, U("Histórico"), [this] {
        TaLog history(this);
        history.exec();
    });
}

void TAlinMerivox::BuildToolBar() {
    QToolBar* bar = addToolBar("Barra de Ferramentas");
    bar->setObjectName("SpeedButtons");
    bar->setMovable(false);
    auto add = [&](const char* name, const char* hint, bool toggle, std::function<void()> handler) {
        QAction* action = bar->addAction(U(hint));
        action->setObjectName(name);
        action->setToolTip(U(hint));
        action->setCheckable(toggle);
        // Bound to triggered, which setChecked does not emit. Code can therefore move a button
        // without running its command, and where both are wanted, as in closeEvent, it must call
        // the handler too.
        if (handler)
            connect(action, &QAction::triggered, this, [handler] { handler(); });
        else
            action->setProperty(kUnavailable, true);
        return action;
    };
    autocad_ = add("autocad", "Mostrar AutoCAD", true, [this] { autocadClick(); });
    desperfil_ = add("desperfil", "Seguir Perfil com Mouse", true, [this] { desperfilClick(); });
    vissecao_ = add("vissecao", "Visualizar Seções", true, [this] { ShowSectionViewer(vissecao_->isChecked()); });
    // Buttons in this list are enabled and disabled together with the project pages by
    // ApplyEnabledStates. The ones left out, such as opening a project, do not depend on that
    // state.
    projectButtons_.push_back(vissecao_);
    add("SpeedButton2", "Editar Seção Tipo", false, [this] { StartTemplateEditor(); });
    projectButtons_.push_back(add("SpeedButton3", "Quantitativos", false, [this] { StartQuantities(); }));
    add("btAbrirProjeto", "Abrir Projeto", false, [this] { RunProjectCommand([&] { Abrir(project_, *ui_); }); });
    add("btSalvarProjeto", "Salvar Projeto", false, [this] { RunProjectCommand([&] { Salvar(project_, *ui_); }); });
    // Gives the actions their starting state in one pass and leaves those marked unavailable
    // disabled.
    for (QAction* action : bar->actions()) SetEnabledIfAvailable(action, true);
}

void TAlinMerivox::BuildStatusBar() {
    StatusWidgets widgets;
    widgets.bar = statusBar();
    widgets.bar->setObjectName("st1");
    for (int width : {160, 130, 150, 120}) {
        auto* panel = new QLabel(widgets.bar);
        panel->setMinimumWidth(width);  // and wider when its text needs it
        panel->setFrameShape(QFrame::StyledPanel);
        widgets.bar->addWidget(panel);
        widgets.panels.push_back(panel);
    }
    widgets.progress = new QProgressBar(widgets.bar);
    widgets.progress->setObjectName("pb1");
    widgets.progress->hide();
    widgets.bar->addWidget(widgets.progress, 1);
    // The bar is built in any case, but only the window's QtUi can use its parts. With another
    // kind of Ui the cast gives null and the panels stay empty.
    if (auto* qtUi = dynamic_cast<QtUi*>(ui_)) qtUi->SetStatusWidgets(widgets);
}

void TAlinMerivox::BuildPopups() {
    StringGridView* est = GridView("estgrid");
    // popapagar: "Apagar Estaca" with the station's label, and "Copiar Tudo " (Ctrl+T).
    popapagar_ = new QMenu(this);
    // The row is read when the entry is chosen, not when the menu is built. StationsContextMenu
    // selects the station before it opens the menu, so the top selected row is the one that was
    // clicked.
    apagarEstaca_ = popapagar_->addAction("Apagar Estaca", this, [this, est] {
        RunProjectCommand([&] { RemoveStation(project_, est->TopSelectedGridRow()); });
    });
    popapagar_->addSeparator();
    QAction* copyAll = popapagar_->addAction("Copiar Tudo ", this, [this] {
        QApplication::clipboard()->setText(QString::fromStdString(CopyAllStationsText(project_.estgrid)));
    });
    copyAll->setShortcut(QKeySequence("Ctrl+T"));
    // Limits the shortcut to the table and its children. The volumes table has Ctrl+T as well, and
    // with the default window scope the two would be ambiguous and neither would run.
    copyAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    est->addAction(copyAll);
    poptipo_ = new QMenu(this);
    AddCommand(poptipo_, U("Inserir Seção Tipo"), [this, est] {
        // Read before the picker opens, so the template goes to the station chosen at that moment.
        // The picker runs outside RunProjectCommand, which means that CAD events are not held
        // while the user is choosing.
        const int row = est->TopSelectedGridRow();
        TSectipo picker(project_.settings.esectipo, *ui_, this);
        picker.exec();
        RunProjectCommand([&] { InserirSeo1Click(project_, *ui_, row, picker.Chosen()); });
    });
    // Turns a command that takes a project and a row into a menu handler. The inner lambda copies
    // the function pointer, as the parameter `command` is gone once onStation returns, but looks
    // up the row at each call.
    auto onStation = [this, est](void (*command)(Project&, int)) {
        return [this, est, command] { RunProjectCommand([&] { command(project_, est->TopSelectedGridRow()); }); };
    };
    AddCommand(poptipo_, U("Apagar Seção Tipo"), onStation(&ApagarSeo1Click));
    AddCommand(poptipo_, U("Obra de Arte"), onStation(&ObradeArte1Click));
    popcat1_ = new QMenu(this);
    AddCommand(popcat1_, U("Inserir Bota Fora"), onStation(&BotaFora1Click));
    AddCommand(popcat1_, U("Apagar Bota Fora"), onStation(&ApagarBotaFora1Click));
    connect(est, &StringGridView::contextMenuOnCell, this, &TAlinMerivox::StationsContextMenu);

    // menuvol: the volumes table is read-only, so there is nothing to paste into.
    StringGridView* vol = GridView("volgrid");
    auto* menuvol = new QMenu(this);
    QAction* volAll = menuvol->addAction("Copiar Tudo", this, [this] {
        const StringGrid& g = project_.volgrid;
        QApplication::clipboard()->setText(
            QString::fromStdString(GridText(g, 0, g.ColCount() - 1, 0, g.RowCount() - 1)));
    });
    volAll->setShortcut(QKeySequence("Ctrl+T"));
    volAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    vol->addAction(volAll);
    menuvol->addAction("Copiar ", vol, &StringGridView::CopySelection)->setShortcut(QKeySequence::Copy);
    QAction* paste = menuvol->addAction("Colar", vol, &StringGridView::Paste);
    paste->setShortcut(QKeySequence::Paste);
    paste->setEnabled(false);
    connect(vol, &StringGridView::contextMenuOnCell, menuvol,
            [menuvol](int, int, const QPoint& at) { menuvol->popup(at); });

    StringGridView* piv = GridView("pivgrid");
    auto* poppiv = new QMenu(this);
    poppiv->addAction("Inserir Linha", this,
                      [this, piv] { RunProjectCommand([&] { InsertPivRow(project_, piv->TopSelectedGridRow()); }); });
    poppiv->addAction("Apagar Linha", this,
                      [this, piv] { RunProjectCommand([&] { RemovePivRow(project_, piv->TopSelectedGridRow()); }); });
    poppiv->addSeparator();
    connect(piv, &StringGridView::contextMenuOnCell, poppiv,
            [poppiv](int, int, const QPoint& at) { poppiv->popup(at); });

    StringGridView* boreholes = GridView("sgnivelgeo");
    auto* popapagarng = new QMenu(this);
    popapagarng->addAction(U("Apagar Nível Geológico"), this, [this, boreholes] {
        RunProjectCommand([&] { RemoveBorehole(project_, boreholes->TopSelectedGridRow()); });
    });
    // Only the running number written on selecting repaints: resetting the table here
    // would drop the cell just moved to, so Down on the last row and typing went nowhere.
    connect(boreholes->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, boreholes](const QModelIndex& current) {
                if (!current.isValid()) return;
                // The index counts the rows of the view, while the command and CellChanged want
                // rows of the grid, whose row 0 holds the titles; the model converts between them.
                const int row = boreholes->Model()->GridRow(current.row());
                sgnivelgeoSelectCell(project_, current.column(), row);
                boreholes->Model()->CellChanged(borehole::kIndex, row);
            });
    connect(boreholes, &StringGridView::contextMenuOnCell, popapagarng,
            [popapagarng](int, int, const QPoint& at) { popapagarng->popup(at); });
}

void TAlinMerivox::StationsContextMenu(int col, int row, const QPoint& globalPos) {
    StringGridView* est = GridView("estgrid");
    // A click on the title row counts as a click on the first station, since row 0 holds no
    // station a command could work on.
    if (row <= 0) row = 1;
    // Must happen before the menu opens, because the menu commands find their station through
    // TopSelectedGridRow. Columns 1 to 8 of the row are selected, which also shows the user which
    // station is meant.
    est->SelectGridCells(est::kLabel, est::kTemplate, row);
    // The clicked column picks the menu: column 8 gives the template commands, column 9 the
    // spoil-site commands, and another column the deletion menu, whose caption is rewritten for
    // this station.
    QMenu* menu = col == est::kTemplate ? poptipo_ : col == est::kSpoil ? popcat1_ : popapagar_;
    if (menu == popapagar_) apagarEstaca_->setText(QString::fromStdString(RemoveStationCaption(project_, row)));
    menu->popup(globalPos);
}

void TAlinMerivox::StartQuantities() {
    // Stays false if the saving throws or is cancelled, so the other program starts only after
    // SaveForQuantities agreed. It is given the path of the project file as its one argument.
    bool start = false;
    RunProjectCommand([&] { start = SaveForQuantities(project_, *ui_); });
    if (start) StartProgram("Quantrel.exe", {QString::fromStdString(Trim(project_.ArquivoProjeto))});
}

void TAlinMerivox::StartTemplateEditor() { StartProgram("Tipolar.exe", {}); }

// Starts a program of the program folder without waiting for it; one that is not
// there, or does not start, is told with the file looked for.
void TAlinMerivox::StartProgram(const char* file, const QStringList& arguments) {
    const QString program = QString::fromStdString(ProgramFile(file));
    if (!QFile::exists(program)) {
        ui_->ErrorBox("Programa não encontrado", "O programa não foi encontrado: \"" + program.toStdString() + "\".");
        return;
    }
    // A detached program goes on running when this one ends. The result tells whether it could be
    // started and says nothing of how it ends.
    if (!QProcess::startDetached(program, arguments))
        ui_->ErrorBox("Erro ao iniciar programa",
                      "O programa não pôde ser iniciado: \"" + program.toStdString() + "\".");
}

// ---- State ----

void TAlinMerivox::ApplyMenuStates() {
    // Called at the end of each ApplyEnabledStates and when one of the menus "Arquivo",
    // "Visualizar" and "Utilitários" is about to open.
    const MenuStates m = ComputeMenuStates(project_);
    SetEnabledIfAvailable(salvar_, m.Salvar);
    SetEnabledIfAvailable(salvarComo_, m.SalvarComo);
    SetEnabledIfAvailable(editorPerfil_, m.EditordePerfil);
    SetEnabledIfAvailable(secoes_, m.Secoes);
    SetEnabledIfAvailable(conectarReacao_, m.ConectarReacaoAutoCAD);
    SetEnabledIfAvailable(autoDefinirH_, m.AutoDefinirCurvasHorizontais);
    SetEnabledIfAvailable(autoDefinirV_, m.AutoDefinirCurvasVerticais);
    SetEnabledIfAvailable(criarLocacao_, m.CriarArquivoparaLocacao);
}

void TAlinMerivox::ApplyEnabledStates() {
    const bool enabled = project_.ProjectTabsEnabled;
    // A page control moves off a page that becomes disabled; the pages shown stay.
    std::vector<std::pair<QTabWidget*, int>> shown;
    // Saving, switching and restoring need three separate loops. pages_ stands in the list once
    // for each of its pages, so with one loop a later entry would save the index the control had
    // already jumped to. As it is, the same index is saved and restored several times without
    // harm.
    for (auto [pages, index] : projectPages_) shown.push_back({pages, pages->currentIndex()});
    for (auto [pages, index] : projectPages_) pages->setTabEnabled(index, enabled);
    for (auto [pages, index] : shown) pages->setCurrentIndex(index);
    for (QAction* button : projectButtons_) SetEnabledIfAvailable(button, enabled);
    const DrawCommandStates draw = ComputeDrawCommandStates(project_);
    for (auto [name, on] :
         {std::pair{"bdespih", draw.bdespih}, std::pair{"bdespiv", draw.bdespiv},
          std::pair{"bdestracado", draw.bdestracado}, std::pair{"bdesgreide2", draw.bdesgreide2},
          std::pair{"bdesperfil", draw.bdesperfil}, std::pair{"autocad", draw.autocad},
          std::pair{"desperfil", draw.desperfil}, std::pair{"bselpih", draw.bselpih},
          std::pair{"bselpiv", draw.bselpiv}, std::pair{"bcv", draw.bcv}, std::pair{"dxButton1", draw.dxButton1}}) {
        // The states are matched by object name, to buttons and to actions alike, because some of
        // these commands are page buttons and others speed buttons. A name without a widget
        // matches nothing and is passed over without a message, so a renamed button would quietly
        // stop following its state.
        for (QAbstractButton* button : findChildren<QAbstractButton*>(name)) button->setEnabled(on);
        for (QAction* action : findChildren<QAction*>(name)) SetEnabledIfAvailable(action, on);
    }
    zper_->setEnabled(project_.drawButtons.zper);
    // ConnectStationZoom reads whether the button is down, not whether it is enabled, so a
    // disabled button left down would still ask for the zoom in the profile.
    if (!zper_->isEnabled()) zper_->setChecked(false);
    ApplyMenuStates();
}

void TAlinMerivox::ApplyRecentProjects() {
    const RecentProjectsMenu& menu = project_.recentProjects;
    recentSeparator_->setVisible(menu.separatorVisible);
    // Walks the slots by position, so the project's `paths` and `visible` need an element for each
    // of the six entries made in BuildMenus.
    for (size_t k = 0; k < recentEntries_.size(); ++k) {
        const QString path = QString::fromStdString(menu.paths[k]);
        recentEntries_[k]->setText(path);
        recentEntries_[k]->setToolTip(path);
        recentEntries_[k]->setVisible(menu.visible[k]);
    }
}

// Copies the project to the widgets. projectChanged is emitted last, so the section viewer and
// other listeners run when tables, texts and enabled states of this window already agree with the
// project.
void TAlinMerivox::RefreshViews() {
    for (StringGridView* view : gridViews_) view->Refresh();
    for (auto [field, edit] : projectEdits_) {
        const QString text = QString::fromStdString(project_.*field);
        // Written only on a difference, so a box that already shows the project's text is left
        // alone, also when the refresh comes from its own change.
        if (edit->text() != text) edit->setText(text);
    }
    const QString terrain = QString::fromStdString(project_.settings.Edit15);
    if (edit15_->text() != terrain) edit15_->setText(terrain);
    setWindowTitle(QString::fromStdString(WindowCaption(project_)));
    ApplyRecentProjects();
    ApplyEnabledStates();
    emit projectChanged();
}

// The common path of commands that change the project. The inner block ends before RefreshViews,
// which releases the CAD events first; the refresh then runs after failed and cancelled commands
// too, since they may have changed part of the tables.
void TAlinMerivox::RunProjectCommand(const std::function<void()>& command) {
    {
        // The CAD program's events wait until the command is done.
        std::optional<CadApplication::EventHold> hold;
        // The optional stays empty when no CAD program is connected. A connection made by the
        // command itself is not covered, because the hold is taken before the command starts.
        if (const auto app = project_.AcadParams.App) hold.emplace(app->HoldEvents());
        // Read after the hold is taken and right before the command, so a difference at the end
        // comes from writes made while the command ran.
        const std::uint64_t writesBefore = StringGrid::WriteCount();
        bool cancelled = false;
        const bool completed = RunCommand(*ui_, command, &cancelled);
        CommandEnded(completed, cancelled, writesBefore);
    }
    RefreshViews();
}

void TAlinMerivox::CommandEscaped(const std::exception_ptr& error, std::uint64_t writesBefore) {
    // Throwing the stored error again inside RunCommand gives it the same treatment as one raised
    // within a command, including the distinction between a failure and a cancelled pick. The
    // command it came from did not finish, so CommandEnded is told false whatever RunCommand
    // returns.
    bool cancelled = false;
    RunCommand(
        *ui_, [&] { std::rethrow_exception(error); }, &cancelled);
    CommandEnded(false, cancelled, writesBefore);
    RefreshViews();
}

// A command cut short by an error or by a cancelled pick: what it had already
// changed in the tables is not saved yet, so the project is marked unsaved. After
// an error the CAD event sinks are let go; a cancellation keeps them.
void TAlinMerivox::CommandEnded(bool completed, bool cancelled, std::uint64_t writesBefore) {
    if (completed && !cancelled) return;
    // A command stopped before it wrote to a table leaves the flag as it was: a count of 120
    // before and after changes nothing, while 120 before and 123 after marks the project unsaved.
    if (StringGrid::WriteCount() != writesBefore) project_.ProjetoSalvo = false;
    if (!cancelled) EurekaLog1ExceptionNotify(project_);
}

// ---- Profile tracker ----

namespace {

// The tracker window goes, and says nothing to the main window any more. A start of
// its tracking may still wait in the reference profile's pick (its showing, or the
// section viewer's follow options): the window frees itself when that start returns.
void DropProfileTracker(Trampas*& tracker, QObject* owner) {
    if (!tracker) return;
    // Cut before Drop, so that a closed signal sent while the window goes cannot reach the main
    // window and release `desperfil` just when a new tracker is being made for it.
    tracker->disconnect(owner);
    tracker->Drop();
    // The parameter is a reference to the owner's pointer, so this clears rampas_ itself. The
    // window may live on until its pending start returns, but nobody can reach it through the
    // owner any more.
    tracker = nullptr;
}

void ShowProfileTracker(Trampas* tracker) {
    tracker->show();
    // Showing can start the tracking and wait in its pick, and the window may be dropped
    // meanwhile, so it is raised only if it is still in use.
    if (!tracker->Dropped()) tracker->raise();
}

}  // namespace

// A tracker window, hidden, for the section viewer's follow options.
void TAlinMerivox::NewProfileTracker() {
    // The old tracker goes first, so at most one is connected to this window. Called from the
    // constructor and whenever `desperfil` is pressed.
    DropProfileTracker(rampas_, this);
    rampas_ = new Trampas(project_, *ui_, this);
    connect(rampas_, &Trampas::closed, this, [this] {  // the tracking stopped: the button is released
        const QSignalBlocker blocker(desperfil_);
        desperfil_->setChecked(false);
        editorPerfil_->setChecked(false);
    });
    connect(rampas_, &Trampas::stationUnderCursor, this, [this](int row) {
        // The station under the cursor reaches the viewer only when the viewer is visible and one
        // of its follow options is on; the tracker may also run for its own window alone.
        if (vissec_->isVisible() && viewerFollows_) vissec_->ShowStation(row);
    });
}

// `desperfil` down: a new tracker window, shown on top; up: the window is freed.
void TAlinMerivox::desperfilClick() {
    // Takes the state from the button and not from an argument, so that the button and the menu
    // entry, which flips the button first, can share this handler.
    const bool down = desperfil_->isChecked();
    editorPerfil_->setChecked(down);
    if (down) {
        NewProfileTracker();
        ShowProfileTracker(rampas_);
    } else {
        // Leaves rampas_ null. The other places that use the tracker test for that, and a new one
        // is made at the next press.
        DropProfileTracker(rampas_, this);
    }
}

void TAlinMerivox::ProfileTrackerMessage(int dwData, const QString& text) {
    if (rampas_) rampas_->Message(dwData, text);
}

// ---- Start-up, shut-down, requests of other processes ----

void TAlinMerivox::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt sends a show event again when the window is shown after being hidden, but the start-up
    // may run only once.
    if (shown_) return;
    shown_ = true;
    // After the window is on the screen, as the first showing's message boxes need it.
    QTimer::singleShot(0, this, &TAlinMerivox::RunFormShow);
}

void TAlinMerivox::RunFormShow() {
    // args_ must be set through SetCommandLine before the event loop reaches this call, which the
    // timer in showEvent puts off until the window has been shown.
    RunProjectCommand([this] { FormShow(project_, *ui_, services_, args_); });
    if (project_.AcadParams.IsBricscad) {
        autocad_->setText(U("Mostrar BricsCAD"));
        autocad_->setToolTip(U("Mostrar BricsCAD"));
    }
    // TiDoisMonitores: with more than one monitor the windows are arranged once.
    QTimer::singleShot(500, this, [this] {
        // autocadClick arranges the windows by the button's present state, which this call does
        // not change.
        if (project_.NumMonitores > 1) autocadClick();
    });
    if (loading_) {
        loading_->setWindowTitle("Vialtrix V. " + QString::fromStdString(FileVersionText()));
        loading_->SetStatusLine({});
    }
}

void TAlinMerivox::closeEvent(QCloseEvent* event) {
    // Starts as true, so if FormClose fails with an error that RunCommand reports, the window
    // still closes. It stays open only when FormClose itself answers false.
    bool closes = true;
    RunCommand(*ui_, [&] { closes = FormClose(project_, *ui_, services_); });
    // The CAD window goes back to the whole screen.
    if (closes && project_.AcadParams.App && autocad_->isChecked()) {
        // setChecked alone runs no command, so the handler is called after it to carry out the
        // release. Both happen while the CAD connection is still there.
        autocad_->setChecked(false);
        autocadClick();
    }
    if (closes)
        event->accept();
    else
        event->ignore();
}

void TAlinMerivox::SettingsControlChanged(const QString& name) {
    // Four controls have commands of their own, and RunProjectCommand refreshes after them; a
    // change in another control needs just the refresh.
    if (name == "nccv")
        RunProjectCommand([this] { nccvClick(project_); });
    else if (name == "cbvsarg")
        RunProjectCommand([this] { cbvsargClick(project_, *ui_); });
    else if (name == "checkvolumeinclinado")
        RunProjectCommand([this] { checkvolumeinclinadoClick(project_, *ui_); });
    else if (name == "autobox")
        RunProjectCommand([this] { autoboxClick(project_, *ui_); });
    else
        RefreshViews();
}

void TAlinMerivox::SetLoadingWindow(Tcarregando* window) {
    loading_ = window;
    auto* qtUi = dynamic_cast<QtUi*>(ui_);
    // The pointer is stored before this test because RunFormShow uses it with another kind of Ui
    // as well. Only a QtUi can take the two callbacks below.
    if (!qtUi || !window) return;
    // A QPointer turns null when the window is deleted, so the callbacks kept by the QtUi then do
    // nothing; a plain pointer in them would be left dangling.
    const QPointer<Tcarregando> w = window;
    qtUi->SetLoadingWindow({[w](const QString& status, const QString& file) {
                                if (!w) return;
                                w->SetStatusLine(status);
                                w->SetFileLine(file);
                                w->show();
                                // Paints at once without waiting for the event loop, which does
                                // not run while a long command is busy.
                                w->repaint();
                            },
                            [w] {
                                if (w) w->hide();
                            }});
}

void TAlinMerivox::OpenProjectMessage(const QString& path, int wparam) {
    // A request from another process goes through the same path as a menu command, so its errors
    // are reported and the views follow the project it opens.
    RunProjectCommand([&] { WMOpenProject(project_, *ui_, services_, path.toStdString(), wparam); });
}

// ---- The CAD window beside this one ----

void TAlinMerivox::SetCadWindow(CadWindow* window) { cadWindow_ = window; }

QWidget* TAlinMerivox::BuildStationZoomBar() {
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    auto toggle = [&](const char* name, const char* caption) {
        auto* button = new QToolButton(bar);
        button->setObjectName(name);
        button->setText(U(caption));
        button->setCheckable(true);
        layout->addWidget(button);
        return button;
    };
    zpla_ = toggle("zpla", "Mostrar no Traçado");
    zper_ = toggle("zper", "Mostrar no Perfil");
    layout->addStretch(1);
    // zplaClick, zperClick: at most one of the two is down.
    connect(zpla_, &QToolButton::toggled, this, [this](bool down) {
        // Releasing the other button makes it emit toggled(false), for which its handler does
        // nothing, so the two cannot call each other in a circle. Both may be up, and then neither
        // view is asked for.
        if (down) zper_->setChecked(false);
    });
    connect(zper_, &QToolButton::toggled, this, [this](bool down) {
        if (down) zpla_->setChecked(false);
    });
    return bar;
}

// estgridSelectCell: the CAD view follows the station chosen in the table, by
// mouse or by keys. The station is the current cell just reached: the selection
// itself follows only after the current cell changed. A press on the station
// already chosen zooms to it again (the view may have moved since).
void TAlinMerivox::ConnectStationZoom() {
    StringGridView* est = GridView("estgrid");
    const auto zoom = [this, est](const QModelIndex& index) {
        // The index is invalid when the table has no current cell, for instance after its model
        // was reset.
        if (!index.isValid()) return;
        const int row = est->Model()->GridRow(index.row());
        // RunCommand alone is used here, so moving through the table with the arrow keys does not
        // refresh the whole window at each station. The button states are read at that moment and
        // decide which views are asked for.
        RunCommand(*ui_, [&] {
            ZoomToStation(project_, *ui_, row, zpla_->isChecked(), zper_->isChecked(),
                          rampas_ ? &rampas_->Tracker() : nullptr);
        });
    };
    connect(est->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, zoom](const QModelIndex& now) {
        zoom(now);
        // A click on another station first changes the current cell and then emits pressed; the
        // flag makes the second signal do nothing. The zero timer clears it as soon as the event
        // loop runs again, so a later press on the same station does zoom.
        zoomedThisPress_ = true;  // the press that moved the current cell (if any) zooms no second time
        QTimer::singleShot(0, this, [this] { zoomedThisPress_ = false; });
    });
    QList<QTableView*> views = est->findChildren<QTableView*>();  // the frozen columns' view
    views << est;
    for (QTableView* view : views)
        connect(view, &QAbstractItemView::pressed, this, [this, zoom](const QModelIndex& index) {
            if (!zoomedThisPress_) zoom(index);
        });
}

void TAlinMerivox::ArrangeFloatingWindows(int titleBar, bool showButtons) {
    for (TFloatingWindow* fw : findChildren<TFloatingWindow*>()) {
        fw->SetShowButtons(showButtons);
        fw->SetTamanhoBarra(titleBar);
    }
}

// autocadClick: "Mostrar AutoCAD" puts the CAD window beside this one, or gives
// both the whole screen back when released.
void TAlinMerivox::autocadClick() {
    // Copies the button to the menu entry first, so both agree whichever of them was used and also
    // when closeEvent calls this.
    autoCad1_->setChecked(autocad_->isChecked());
    RunCommand(*ui_, [this] {
        WindowArrangementInput in;
        in.showCad = autocad_->isChecked();
        // The && keeps ConnectCad from being called when the button was released; cadAttached is
        // then false without a connection being tried.
        in.cadAttached = in.showCad && ConnectCad(project_, *ui_);
        in.monitors = project_.NumMonitores;
        in.screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
        in.mainHeight = height();
        WindowArrangement a = ArrangeWindows(in);
        // On release no connection was made above, so one is tried here, and only if the
        // arrangement asks for a regeneration. Without a connection the request is dropped.
        if (!in.showCad && a.regenerate) a.regenerate = ConnectCad(project_, *ui_);
        ApplyArrangement(a);
    });
}

void TAlinMerivox::ApplyArrangement(const WindowArrangement& a) {
    const auto place = [](QWidget* w, const ScreenRect& r) { w->setGeometry(r.left, r.top, r.width, r.height); };
    if (a.maximiseMainOn) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        // Keeps the monitor number within the screens present now: with two screens, a request for
        // number 2 gives min(2, 1) = 1, the last one.
        const int monitor = std::min<int>(*a.maximiseMainOn, static_cast<int>(screens.size()) - 1);
        showMinimized();
        // showMaximized fills the screen the window lies on, so the window has to be moved to the
        // corner of the wanted one before it.
        move(screens[monitor]->geometry().topLeft());
        showMaximized();
    }
    if (a.mainWindow) {
        // The rectangle is meant for a window in its normal state, so a maximised or minimised
        // window is brought back to that first.
        if (isMaximized() || isMinimized()) showNormal();
        place(this, *a.mainWindow);
    }
    if (a.floatingTitleBar) ArrangeFloatingWindows(*a.floatingTitleBar, a.floatingButtons);
    // The CAD window is borrowed from the caller of SetCadWindow and may be null, when the program
    // runs without one; its part of the arrangement is then skipped.
    if (a.cadWindow && cadWindow_) {
        if (cadWindow_->isMaximized() || cadWindow_->isMinimized()) cadWindow_->showNormal();
        place(cadWindow_, *a.cadWindow);
        if (a.cadShownWithoutActivation) {
            // Set just for this one show, so the CAD window appears without taking the focus from
            // the window in use. Cleared afterwards, or later showings would not activate it
            // either.
            cadWindow_->setAttribute(Qt::WA_ShowWithoutActivating);
            cadWindow_->show();
            cadWindow_->setAttribute(Qt::WA_ShowWithoutActivating, false);
        }
    }
    if (a.bringCadToFront) BringCadToFront(project_);
    if (a.regenerate && project_.AcadParams.App) {
        try {
            project_.AcadParams.App->ActiveDocument().Regen(0);
        } catch (const CadError&) {
            // The drawing stays as it is shown.
        }
    }
    // Comes last, after the steps that may leave this window minimised or put the CAD window in
    // front.
    if (a.restoreMainWindow && isMinimized()) showNormal();
}

bool TAlinMerivox::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed in BuildPages on the boreholes view alone, so `watched` is not
    // tested; another object given this filter would also switch the flag. The event is passed on,
    // so the table still handles its focus as usual.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        project_.EditandoNiveisGeologicos = event->type() == QEvent::FocusIn;  // sgnivelgeoEnter, sgnivelgeoExit
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace vialtrix::ui
