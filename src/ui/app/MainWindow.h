#pragma once
// The main window "Módulo de Vialtrix <version>": a view over the Project with
// its pages, tables, menus, speed buttons and status bar. Handlers call core
// commands and refresh the views.
#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/cadlink/WindowArrangement.h"
#include "core/project/Project.h"
#include "core/commands/project/Startup.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QTabWidget;
class QToolButton;

namespace vialtrix::ui {

class StringGridView;
class TAlignEdit;
class Tvissec;
class Tcarregando;
class Trampas;
class CadWindow;

class TAlinMerivox : public QMainWindow {
    Q_OBJECT
public:
    // `ui`: where core commands report (the window's own Qt Ui when null).
    explicit TAlinMerivox(Ui* ui = nullptr, StartupServices services = DefaultStartupServices(),
                          QWidget* parent = nullptr);
    ~TAlinMerivox() override;

    Project& project() { return project_; }
    Ui& ui() { return *ui_; }

    // Arguments after the program name; read at the first showing.
    void SetCommandLine(std::vector<std::string> args) { args_ = std::move(args); }
    // The loading window, also shown while a project file is read or written.
    void SetLoadingWindow(Tcarregando* window);

    // Runs a core command (an error it raises becomes an error box), then refreshes.
    void RunProjectCommand(const std::function<void()>& command);
    // An error that escaped the handler of an event: told, logged, and the command
    // it ended treated as any failed command.
    void CommandEscaped(const std::exception_ptr& error, std::uint64_t writesBefore);
    // After the project changed: tables, fields, caption and enabled states.
    void RefreshViews();
    // The open-project request of another process.
    void OpenProjectMessage(const QString& path, int wparam);
    // A text for the profile tracker's status panels, or its closing (dwData 3).
    void ProfileTrackerMessage(int dwData, const QString& text);
    // The profile tracker window while one exists.
    Trampas* ProfileTrackerWindow() const { return rampas_; }

    // A settings control of "Configurações" changed: its handlers that reach
    // beyond the settings run here.
    void SettingsControlChanged(const QString& name);

    StringGridView* GridView(const QString& gridName) const;
    // The section viewer "Visualizar Seções" (created with the window, shown by `vissecao`).
    Tvissec* SectionViewer() const { return vissec_; }
    // `vissecaoClick`: shows the viewer while the button is down, hides it when released.
    void ShowSectionViewer(bool show);
    QTabWidget* PageControl(const QString& objectName) const;

    // The CAD program's window beside this one (none when the program runs without
    // it): arranged by "Mostrar AutoCAD".
    void SetCadWindow(CadWindow* window);
    // The handler of the speed button `autocad` (and of the menu entry "AutoCad").
    void autocadClick();
    void ArrangeFloatingWindows(int titleBar, bool showButtons);

signals:
    // Emitted by RefreshViews: pages of other parts follow the project here.
    void projectChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildDadosProjetoPage();
    QWidget* GridPage(StringGrid& grid, const char* name, QWidget* panel, bool appendRows);
    void BuildPages();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildPopups();
    QAction* AddCommand(QMenu* menu, const QString& caption, std::function<void()> handler);
    void ApplyEnabledStates();
    void ApplyMenuStates();
    void SelectStartPages();
    void StationsContextMenu(int col, int row, const QPoint& globalPos);
    void StartTemplateEditor();
    void StartQuantities();
    void StartProgram(const char* file, const QStringList& arguments);
    void RunFormShow();
    void NewProfileTracker();
    void desperfilClick();
    QWidget* BuildStationZoomBar();
    void ConnectStationZoom();
    void ApplyArrangement(const WindowArrangement& arrangement);

    Project project_;
    StartupServices services_;
    std::unique_ptr<Ui> ownUi_;
    Ui* ui_ = nullptr;
    std::vector<std::string> args_;
    Tcarregando* loading_ = nullptr;
    bool shown_ = false;
    bool zoomedThisPress_ = false;  // the current station cell changed in the event being handled

    QTabWidget* pages_ = nullptr;
    std::vector<StringGridView*> gridViews_;
    std::vector<std::pair<std::string Project::*, TAlignEdit*>> projectEdits_;
    TAlignEdit* edit15_ = nullptr;
    // Pages that EnableProjectTabs switches: (page control, index).
    std::vector<std::pair<QTabWidget*, int>> projectPages_;
    std::vector<QAction*> projectButtons_;  // speed buttons enabled with the project pages

    void ApplyRecentProjects();
    void CommandEnded(bool completed, bool cancelled, std::uint64_t writesBefore);

    QAction* recentSeparator_ = nullptr;   // MN0
    std::vector<QAction*> recentEntries_;  // MN1 .. MN6
    QAction* salvar_ = nullptr;
    QAction* salvarComo_ = nullptr;
    QAction* editorPerfil_ = nullptr;
    QAction* secoes_ = nullptr;  // Sees1
    QAction* vissecao_ = nullptr;
    Tvissec* vissec_ = nullptr;
    QAction* conectarReacao_ = nullptr;
    QAction* desperfil_ = nullptr;
    Trampas* rampas_ = nullptr;
    bool viewerFollows_ = false;  // the section viewer's "Acompanhar Mouse" options
    QAction* autoDefinirH_ = nullptr;
    QAction* autoDefinirV_ = nullptr;
    QAction* criarLocacao_ = nullptr;
    QAction* autocad_ = nullptr;
    QAction* autoCad1_ = nullptr;
    QToolButton* zpla_ = nullptr;
    QToolButton* zper_ = nullptr;
    CadWindow* cadWindow_ = nullptr;

    QMenu* popapagar_ = nullptr;
    QAction* apagarEstaca_ = nullptr;
    QMenu* poptipo_ = nullptr;
    QMenu* popcat1_ = nullptr;
};

}  // namespace vialtrix::ui
