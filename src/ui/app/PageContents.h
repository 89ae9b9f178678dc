#pragma once
// The content of the main window's pages that the program's parts provide. Each
// function gives the widget of one page, or of the controls beside a table; a
// part that is built replaces its placeholder here with its own widget, and
// connects to TAlinMerivox::projectChanged to follow the project.
#include <QString>
#include <QStringList>

class QWidget;

namespace vialtrix {
struct Project;
class Ui;
}  // namespace vialtrix

namespace vialtrix::ui {

class TAlinMerivox;

struct PageContext {
    Project& project;
    Ui& ui;
    TAlinMerivox& window;
};

// "Geral"
QWidget* MakeConfiguracoesPage(PageContext& c);  // "Configurações" with its sub-pages
// "Projeto Geométrico": stationing settings and commands beside the stations table.
QWidget* MakeEstaqueamentoPanel(PageContext& c);
// "Projeto Horizontal"
QWidget* MakePihsPanel(PageContext& c);  // "Selecionar PIHs", "Desenhar PIHs"
QWidget* MakeCurvasHorizontaisPage(PageContext& c);
QWidget* MakeSuperElevacaoPanel(PageContext& c);
QWidget* MakeSuperLarguraPanel(PageContext& c);
// "Projeto Vertical"
QWidget* MakePivsPanel(PageContext& c);  // "Selecionar PIVs", "Desenhar PIVs"
QWidget* MakeCurvasVerticaisPage(PageContext& c);
// "Volumes"
QWidget* MakeVolumesPanel(PageContext& c);  // "Calcular Volume", "Diagrama de Bruckner"
// "Desenhos"
QWidget* MakeConfiguracaoPerfilPage(PageContext& c);
QWidget* MakeConfiguracaoPlantaPage(PageContext& c);
QWidget* MakeDesenharPage(PageContext& c);
QWidget* MakeDesenhoSecoesPage(PageContext& c);
QWidget* MakeDesenhosAuxiliaresPage(PageContext& c);
// "Relatórios"
QWidget* MakeRelatorioAlinhamentosPage(PageContext& c);
QWidget* MakeNotaServicoPage(PageContext& c);

// Command buttons whose part is not built yet: shown, disabled.
QWidget* UnavailableButtons(const QStringList& captions);

}  // namespace vialtrix::ui
