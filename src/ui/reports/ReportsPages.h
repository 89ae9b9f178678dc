#pragma once
// The "Relatórios" pages of the main window: "Relatório de Alinhamentos" with the
// curve and alignment reports, and "Nota de Serviço" with the setting-out notes.
#include <functional>

class QWidget;

namespace vialtrix {
struct Project;
class Ui;
}  // namespace vialtrix

namespace vialtrix::ui {

// Runs a command of the user over the project (errors to an error box) and
// refreshes the views after it.
using ProjectCommandRunner = std::function<void(const std::function<void()>&)>;

// "Curvas Horizontais (PIHs)", "Curvas Verticais (PIVs)", "Alinhamento Horizontal":
// each lays its report out and shows it in the modal preview.
QWidget* MakeAlignmentReportsPage(Project& project, Ui& ui, ProjectCommandRunner run);

// "Nota de Serviço": the template path, "Imprimir" to the chosen destination
// ("Impressora", "Visualizar", "Arquivo": a text file with a PDF beside it) and
// "Editar", which opens the template in the editor with its preview.
QWidget* MakeServiceNotesPage(Project& project, Ui& ui, ProjectCommandRunner run);

}  // namespace vialtrix::ui
