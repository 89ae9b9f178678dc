#pragma once
// The setting-out notes ("Nota de Serviço"): every point of every design section
// with its label, coordinates, offset, design and ground elevations and, at the
// axis, the red elevation, printed through a report template of the program folder.
#include <optional>
#include <string>
#include <vector>

#include "core/reports/NotesTemplate.h"

namespace vialtrix {

struct Project;
class Ui;

inline constexpr const char* kNotesTemplateName = "Relatório de Nota de Serviço.rtm";
inline constexpr const char* kNotesErrorCaption = "Erro na Impressão";

// The shipped template's path in the program folder.
std::string DefaultNotesTemplatePath();

// The points of the notes in order: station row and point number (1 .. NumPontos).
struct NotePoint {
    int Linha = 0;
    int Ponto = 0;
};
std::vector<NotePoint> IndicePontosNota(const Project& project);

// "Cabecalho" (one record) and "Detalhes" (one per point) of the notes.
TemplateData ServiceNotesData(const Project& project);

// The notes laid out through the template at `templatePath`. Nothing, after an
// error box, when the project is not calculated, the template is missing or it is
// not a template. Status panel 0 shows the loading text meanwhile.
std::optional<ReportDocument> ServiceNotesReport(const Project& project, const std::string& templatePath,
                                                 const ReportClock& clock, Ui& ui);

}  // namespace vialtrix
