/*
 * Builds the pages and button panels of the main window and ties them to the project. A builder
 * takes the project, the Ui and the window from the PageContext, lets its slots keep pointers to
 * them, and returns a widget for the caller to place. Button clicks mostly go through the window's
 * RunProjectCommand, which refreshes the views after the command; the refresh emits
 * projectChanged, and the pages connected to that signal reload from the project. The project, the
 * Ui and the window must therefore outlive the widgets made here. The one table view needed is
 * looked up by object name when it is used, since the grid is built after its panel.
 */
#include "core/drawings/LinkedPolylines.h"
#include "core/drawings/ProfileDrawing.h"
#include "core/drawings/SectionsInPlan.h"
#include "ui/app/PageContents.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QAbstractItemView>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "core/commands/cadlink/PolylineImport.h"
#include "core/commands/curves/Grade.h"
#include "core/commands/stationing/Stationing.h"
#include "core/commands/stationing/StationingFields.h"
#include "core/geometry/terrain/TerrainModel.h"
#include "core/project/EnabledStates.h"
#include "core/project/Project.h"
#include "core/drawings/CrossSectionSheets.h"
#include "core/drawings/ProfileSheets.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/commands/sections/Superelevation.h"
#include "core/commands/sections/SuperelevationDialog.h"
#include "core/commands/sections/TerrainCommands.h"
#include "core/commands/sections/Widening.h"
#include "ui/app/MainWindow.h"
#include "ui/common/AlignEdit.h"
#include "ui/common/StringGridView.h"
#include "ui/drawings/DrawingSettingsPage.h"
#include "ui/geometry/horizontal/HorizontalCurvePage.h"
#include "ui/geometry/stationing/InsertStationsDialog.h"
#include "ui/geometry/stationing/StationEquationsDialog.h"
#include "ui/geometry/vertical/VerticalCurvePage.h"
#include "ui/drawings/ProfileDialogs.h"
#include "ui/project/ProjectSettingsPage.h"
#include "ui/reports/ReportsPages.h"
#include "ui/sections/MassHaulWindow.h"
#include "ui/sections/SuperelevationDialogWindow.h"

namespace vialtrix::ui {

// The stretch added last keeps the buttons at the left. With an empty list the bar holds nothing
// but that stretch, and CommandButtons and MakeVolumesPanel start from such a bar, inserting their
// own live buttons in front of it.
QWidget* UnavailableButtons(const QStringList& captions) {
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const QString& caption : captions) {
        auto* button = new QPushButton(caption, bar);
        button->setEnabled(false);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return bar;
}

namespace {
QString U(const char* text) { return QString::fromUtf8(text); }
}  // namespace

// Wired both ways: the page reloads after a project change, and a changed control is handed to the
// window, whose handlers reach beyond the settings.
QWidget* MakeConfiguracoesPage(PageContext& c) {
    auto* page = new ProjectSettingsPage(c.project, c.ui);
    QObject::connect(&c.window, &TAlinMerivox::projectChanged, page, &ProjectSettingsPage::refresh);
    QObject::connect(page, &ProjectSettingsPage::controlChanged, &c.window, &TAlinMerivox::SettingsControlChanged);
    return page;
}

QWidget* MakeEstaqueamentoPanel(PageContext& c) {
    auto* bar = new QWidget;
    // Two rows, so that every caption shows whole in a window of 1100 pixels: the
    // stationing, then the grade, the sections and the profile.
    auto* rows = new QVBoxLayout(bar);
    // No margins of its own, so the panel lines up with whatever it is placed in.
    rows->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QHBoxLayout;
    rows->addLayout(layout);
    // The context lives only while the window is built: the slots keep its parts.
    Project* project = &c.project;
    Ui* ui = &c.ui;
    TAlinMerivox* window = &c.window;
    // Captures by reference, `layout` included: a button goes to the row that `layout` points to
    // at the time of the call. This is sound because `add` is called only while the panel is
    // built; the slot inside copies the command and the pointers, so it can run long after this
    // function has returned.
    auto add = [&](const char* caption, void (*command)(Project&, Ui&)) {
        auto* button = new QPushButton(U(caption), bar);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, window,
                         [=] { window->RunProjectCommand([=] { command(*project, *ui); }); });
        return button;
    };
    // The station interval and the first station: leaving either with a new text
    // restations the alignment.
    std::vector<std::pair<TAlignEdit*, std::string Settings::*>> fields;
    for (auto [name, caption, field, entrada, exit] :
         {std::tuple{"incremento", "Distância entre Estacas", &Settings::incremento, Tentrada::enDistancia,
                     &incrementoExit},
          std::tuple{"estinicio", "Estaca Inicial", &Settings::estinicio, Tentrada::enString, &estinicioExit}}) {
        layout->addWidget(new QLabel(U(caption), bar));
        auto* edit = new TAlignEdit(bar);
        edit->setObjectName(name);
        edit->SetEntrada(entrada);
        edit->setMaximumWidth(90);
        layout->addWidget(edit);
        // Remembered with its settings member, so that `follow` below can write the stored value
        // back into the edit.
        fields.push_back({edit, field});
        // The new text is stored before the command runs, so the exit handler finds the new value
        // in the settings and gets the old one as `before`. Changing the interval from 20 to 10
        // calls incrementoExit with 10 in settings.incremento and "20" in `before`. Swapping the
        // two steps would make the handler work with the old interval.
        QObject::connect(edit, &TAlignEdit::exited, window, [=] {
            project->settings.*field = edit->text().toStdString();
            const std::string before = edit->TextOnEntry().toStdString();
            window->RunProjectCommand([=] { exit(*project, *ui, before); });
        });
    }
    add("Calcular Estaqueamento", bcalcestClick);
    // The designer's stations and the station equations, each through its dialog.
    for (auto [name, caption, run] :
         {std::tuple{"beditest", "Editar Estaqueamento",
                     std::function<void()>([=] { RunInsertStations(window, *project, *ui); })},
          std::tuple{"bigualest", "Igualdade de Estacas",
                     std::function<void()>([=] { RunStationEquations(window, *project, *ui, true); })}}) {
        auto* button = new QPushButton(U(caption), bar);
        button->setObjectName(name);
        layout->addWidget(button);
        // `run` is a std::function because the two lambdas have different types, while the list
        // the loop walks needs tuples of one type. The slot keeps its own copy.
        QObject::connect(button, &QPushButton::clicked, window, [=] { window->RunProjectCommand(run); });
    }
    layout->addStretch(1);
    // From here `layout` is the second row, for `add` as well, which sees the variable and not the
    // row it first pointed to.
    layout = new QHBoxLayout;
    rows->addLayout(layout);
    // These two buttons are kept because `follow` switches them with the state of the project.
    auto* greide = add("Calcular Greide", bcalcgreideClick);
    auto* interpola = add("Interpolar Estaqueamento e Seções", ReinterpolateStationsAndSections);
    // The profile: drawn through its dialog, or its ground line updated in place.
    // Speed buttons: a short caption, the command in the hint.
    auto* desperfil = new QToolButton(bar);
    desperfil->setText(U("Perfil"));
    desperfil->setObjectName("bdesperfil");
    desperfil->setToolTip(U("Desenhar Perfil"));
    layout->addWidget(desperfil);
    QObject::connect(desperfil, &QToolButton::clicked, window, [=] {
        // Cleared before the dialog opens, whatever the user then does in it.
        project->ProjetoSalvo = false;
        // The dialog gets a runner instead of calling commands directly, so what it runs through
        // it has the same error box and refresh as a button of the window. It lives on the stack:
        // exec returns when it is closed.
        Tfdesperfil dialog(
            *project, *ui, [=](const std::function<void()>& run) { window->RunProjectCommand(run); }, window);
        dialog.exec();
    });
    auto* redperf = new QToolButton(bar);
    redperf->setText(U("Atualizar"));
    redperf->setObjectName("redperf");
    redperf->setToolTip(U("Atualizar Perfil do Terreno"));
    layout->addWidget(redperf);
    QObject::connect(redperf, &QToolButton::clicked, window,
                     [=] { window->RunProjectCommand([=] { redperfClick(*project, *ui); }); });
    layout->addStretch(1);
    // The page's buttons follow the project as the page shows it.
    auto follow = [project, greide, interpola, fields] {
        // A field being typed in is left alone: with the focus in it and its text modified, a
        // refresh would otherwise replace the half-typed value with the stored one. A field that
        // has the focus but is unmodified is still updated.
        for (auto [edit, field] : fields)
            if (!(edit->hasFocus() && edit->isModified()))
                edit->setText(QString::fromStdString(project->settings.*field));
        const StationingPageButtons states = ComputeStationingPageButtons(*project);
        greide->setEnabled(states.bcalcgreide);
        interpola->setEnabled(states.binterpolaest);
    };
    // With `bar` as the context object the connection ends with the panel, so `follow` is not
    // called on deleted edits and buttons.
    QObject::connect(window, &TAlinMerivox::projectChanged, bar, follow);
    // Run once by hand, so that the fields and enabled states are right before the first
    // projectChanged.
    follow();
    return bar;
}
QWidget* MakeCurvasHorizontaisPage(PageContext& c) {
    auto* page = new HorizontalCurvePage(c.project, c.ui);
    QObject::connect(&c.window, &TAlinMerivox::projectChanged, page, &HorizontalCurvePage::refresh);
    return page;
}
// A bar of buttons, each running a command over the project.
QWidget* CommandButtons(PageContext& c,
                        std::initializer_list<std::tuple<const char*, const char*, std::function<void()>>> buttons) {
    QWidget* bar = UnavailableButtons({});
    // The cast holds because UnavailableButtons gives its bar a QHBoxLayout; changing the layout
    // there breaks this line and the same one in MakeVolumesPanel.
    auto* layout = static_cast<QHBoxLayout*>(bar->layout());
    TAlinMerivox* window = &c.window;
    int at = 0;
    for (const auto& [name, caption, command] : buttons) {
        auto* button = new QPushButton(U(caption), bar);
        button->setObjectName(name);
        // Copies the command: the list passed in is gone once the panel is built.
        QObject::connect(button, &QPushButton::clicked, window, [=] { window->RunProjectCommand(command); });
        // Inserted at 0, 1, 2 and so on, which keeps the order of the list and leaves the stretch
        // last.
        layout->insertWidget(at++, button);
    }
    return bar;
}

// A table's "Selecionar ..." (a polyline picked in the CAD program) and its
// "Desenhar ..." of the drawings.
QWidget* PolylinePickPanel(PageContext& c, const char* name, const char* caption, void (*command)(Project&, Ui&),
                           const char* drawName, const char* drawCaption, void (*draw)(Project&, Ui&)) {
    // Taken out of the context here, because the lambdas below run at a click, when `c` may no
    // longer exist.
    Project* project = &c.project;
    Ui* ui = &c.ui;
    return CommandButtons(
        c, {{name, caption, [=] { command(*project, *ui); }}, {drawName, drawCaption, [=] { draw(*project, *ui); }}});
}

QWidget* MakePihsPanel(PageContext& c) {
    return PolylinePickPanel(c, "bselpih", "Selecionar PIHs", bselpihClick, "bdespih", "Desenhar PIHs", DrawPihs);
}

QWidget* MakeSuperElevacaoPanel(PageContext& c) {
    Project* project = &c.project;
    Ui* ui = &c.ui;
    TAlinMerivox* window = &c.window;
    // The dialog of the top selected curve row; also opened by a double click on segrid.
    auto edit = [=] {
        // Looked up at each use, as the grid does not exist yet when this panel is built.
        auto* view = window->findChild<StringGridView*>("segrid");
        const int row = view ? view->TopSelectedGridRow() : 0;
        // Row 0 stands for no view and is refused along with anything past the end: with a
        // RowCount of 5, rows 1 to 4 open the dialog. The count is that of the project's grid,
        // which EditSuperelevation reads by the same row number.
        if (row < 1 || row >= project->segrid.RowCount()) return;
        TfrmSupElev dialog(EditSuperelevation(*project, row), window);
        dialog.exec();
    };
    QWidget* bar =
        CommandButtons(c, {{"btncalcular", "Calcular Super Elevação", [=] { btncalcularClick(*project, *ui); }},
                           {"dxButton2", "Editar Super Elevação Selecionada", edit}});
    // The grid is built after its panel: reach it once the window is up.
    QTimer::singleShot(0, bar, [=] {
        // A zero timer fires once control is back in the event loop, and not at all if `bar` is
        // deleted first. The double click runs the same `edit`, which goes by the top selected row
        // and not by the cell clicked.
        if (auto* view = window->findChild<StringGridView*>("segrid"))
            QObject::connect(view, &QAbstractItemView::doubleClicked, bar, edit);
    });
    return bar;
}
QWidget* MakeSuperLarguraPanel(PageContext& c) {
    Project* project = &c.project;
    Ui* ui = &c.ui;
    return CommandButtons(c,
                          {{"btncalclargura", "Calcular Super Largura", [=] { btncalclarguraClick(*project, *ui); }}});
}
QWidget* MakePivsPanel(PageContext& c) {
    return PolylinePickPanel(c, "bselpiv", "Selecionar PIVs", bselpivClick, "bdespiv", "Desenhar PIVs", DrawPivs);
}
QWidget* MakeCurvasVerticaisPage(PageContext& c) {
    auto* page = new VerticalCurvePage(c.project, c.ui);
    QObject::connect(&c.window, &TAlinMerivox::projectChanged, page, &VerticalCurvePage::refresh);
    // The way back: a change made on the page refreshes the whole window, which emits the window's
    // projectChanged and so calls this page's refresh. That refresh must not emit the page's own
    // projectChanged, or the two would call each other without end.
    QObject::connect(page, &VerticalCurvePage::projectChanged, &c.window, &TAlinMerivox::RefreshViews);
    return page;
}
QWidget* MakeVolumesPanel(PageContext& c) {
    QWidget* bar = UnavailableButtons({});
    auto* layout = static_cast<QHBoxLayout*>(bar->layout());
    Project* project = &c.project;
    Ui* ui = &c.ui;
    TAlinMerivox* window = &c.window;
    // "Diagrama de Bruckner": the range dialog lives with the window and keeps its choices.
    auto* range = new TFDefEstaqBruck(*project, *ui, window);
    // A diagram is tied to the window's projectChanged as it opens, so it is rebuilt after later
    // changes. Qt drops the connection when the diagram is deleted.
    QObject::connect(range, &TFDefEstaqBruck::diagramOpened, window, [window](Tbruckner* diagram) {
        QObject::connect(window, &TAlinMerivox::projectChanged, diagram, &Tbruckner::Rebuild);
    });
    auto* bb = new QPushButton(U("Diagrama de Bruckner"), bar);
    bb->setObjectName("bb");
    bb->setToolTip(U("Diagrama de Bruckner"));
    // Runs outside RunProjectCommand: opening the range dialog does not by itself refresh the
    // views.
    QObject::connect(bb, &QPushButton::clicked, range, [range] { range->exec(); });
    layout->insertWidget(0, bb);
    int at = 0;
    for (auto [name, caption, command] : {std::tuple{"bcalcproj", "Calcular Projeto", &bcalcprojClick},
                                          std::tuple{"SpeedButton4", "Calcular Volume", &SpeedButton4Click}}) {
        auto* button = new QPushButton(U(caption), bar);
        button->setObjectName(name);
        button->setToolTip(U(caption));
        QObject::connect(button, &QPushButton::clicked, window,
                         [=] { window->RunProjectCommand([=] { command(*project, *ui); }); });
        // `at` starts at 0 again, so these two go in front of the Bruckner button inserted above:
        // bcalcproj ends at 0, SpeedButton4 at 1 and bb at 2, followed by the stretch.
        layout->insertWidget(at++, button);
    }
    return bar;
}
namespace {
// Shared by the drawing pages; `which` selects the group of settings that the page shows.
QWidget* DrawingPageOf(PageContext& c, DrawingPage which) {
    auto* page = new DrawingSettingsPage(c.project, which);
    QObject::connect(&c.window, &TAlinMerivox::projectChanged, page, &DrawingSettingsPage::refresh);
    return page;
}
}  // namespace
QWidget* MakeConfiguracaoPerfilPage(PageContext& c) { return DrawingPageOf(c, DrawingPage::Perfil); }
QWidget* MakeConfiguracaoPlantaPage(PageContext& c) { return DrawingPageOf(c, DrawingPage::Planta); }
namespace {
// A drawing page with its command button above the settings.
QWidget* DrawingPageWithCommand(PageContext& c, DrawingPage which, const char* name, const char* caption,
                                void (*command)(Project&, Ui&, const ReportClock&)) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(U(caption));
    button->setObjectName(name);
    Project* project = &c.project;
    Ui* ui = &c.ui;
    TAlinMerivox* window = &c.window;
    // The clock is asked for inside the slot, at the click, and not when the page is built.
    QObject::connect(button, &QPushButton::clicked, window,
                     [=] { window->RunProjectCommand([=] { command(*project, *ui, SystemReportClock()); }); });
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addStretch(1);
    layout->addLayout(row);
    QWidget* page = DrawingPageOf(c, which);
    // The stretch factor gives the spare height to the settings; the button row keeps its own
    // height.
    layout->addWidget(page, 1);
    return holder;
}
}  // namespace
QWidget* MakeDesenharPage(PageContext& c) {
    // The helper returns the holder and not the page inside it, so the page is fetched with
    // findChild, which also searches nested children.
    QWidget* holder = DrawingPageWithCommand(c, DrawingPage::Desenhar, "dpp", "Desenhar Planta e Perfil", &dppClick);
    // The scales, the text size and the format keep "Altura Total" and "Comprimento Total".
    auto* page = holder->findChild<DrawingSettingsPage*>();
    Project* project = &c.project;
    Ui* ui = &c.ui;
    page->setTextEdited([=](const std::string& name) {
        // Edits of other fields leave the totals as they are.
        if (name != "dehp" && name != "devp" && name != "cbfp" && name != "dcbbp") return;
        SizeProfileWindow(*project, *ui);
        // Reloads this page alone, to show the totals just computed; the other views are not
        // refreshed here.
        page->refresh();
    });
    return holder;
}
QWidget* MakeDesenhoSecoesPage(PageContext& c) {
    return DrawingPageWithCommand(c, DrawingPage::Secoes, "bdst", "Desenhar Seções Transversais", &bdstClick);
}
QWidget* MakeDesenhosAuxiliaresPage(PageContext& c) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Unlike DrawingPageWithCommand, the settings come first here and the button stands below
    // them.
    layout->addWidget(DrawingPageOf(c, DrawingPage::Auxiliares), 1);
    Project* project = &c.project;
    Ui* ui = &c.ui;
    layout->addWidget(
        CommandButtons(c, {{"Button4", "Desenhar Seções na Planimetria", [=] { DrawSectionsInPlan(*project, *ui); }}}));
    return page;
}
QWidget* MakeRelatorioAlinhamentosPage(PageContext& c) {
    TAlinMerivox* window = &c.window;
    // The reports page takes a runner in place of the window, so its commands still get the
    // window's error handling and refresh. The lambda keeps the window pointer and not `c`, which
    // is gone by then.
    return MakeAlignmentReportsPage(
        c.project, c.ui, [window](const std::function<void()>& command) { window->RunProjectCommand(command); });
}
QWidget* MakeNotaServicoPage(PageContext& c) {
    TAlinMerivox* window = &c.window;
    return MakeServiceNotesPage(c.project, c.ui,
                                [window](const std::function<void()>& command) { window->RunProjectCommand(command); });
}

}  // namespace vialtrix::ui
