#pragma once
// Templates assigned to stations (column 8 of the stations table) through the
// pop-up menu of the stations table.
#include <optional>
#include <string>

namespace vialtrix {

struct Project;
class Ui;

// "Inserir Seção Tipo": `chosen` is the template picked (nothing when the picker
// was closed without one). The station's template is then read and checked: an
// outdated or unreadable file, or a platform without the points of codes -2, 0 and
// 2, is refused with an error box and the cell emptied. Sets the second-axis flags.
void InserirSeo1Click(Project& project, Ui& ui, int row, const std::optional<std::string>& chosen);
// "Apagar Seção Tipo".
void ApagarSeo1Click(Project& project, int row);
// "Obra de Arte".
void ObradeArte1Click(Project& project, int row);

}  // namespace vialtrix
