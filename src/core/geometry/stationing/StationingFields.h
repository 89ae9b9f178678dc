#pragma once
// The two stationing fields of the "Projeto Geométrico" page: "Distância entre
// Estacas" (`incremento`) and "Estaca Inicial" (`estinicio`). Leaving either with a
// new text restations the alignment when "Estaqueamento" is ticked.
#include <string>

namespace vialtrix {

struct Project;
class Ui;

// The field was left; its new text is in the settings. A value that cannot serve
// (an interval that is no positive number, a label that is no station) is refused
// with a message and the text on entry put back. False when refused.
bool incrementoExit(Project& project, Ui& ui, const std::string& textOnEntry);
bool estinicioExit(Project& project, Ui& ui, const std::string& textOnEntry);

}  // namespace vialtrix
