/*
 * Handles leaving the station interval and initial station fields: unchanged text does nothing,
 * bad text is refused and put back, and good text marks the project unsaved and restations the
 * alignment if that is switched on.
 */
#include "core/geometry/stationing/StationingFields.h"

#include "core/common/NumberText.h"
#include "core/common/ProcessLog.h"
#include "core/common/Ui.h"
#include "core/geometry/stationing/StationLabels.h"
#include "core/geometry/stationing/Stationing.h"
#include "core/project/Project.h"
#include "core/sections/Geology.h"
#include "core/sections/GroundSections.h"

namespace vialtrix {

namespace {

bool Refuse(Ui& ui, std::string& text, const std::string& textOnEntry, const std::string& message) {
    // The message quotes the rejected text, so it is shown before the text is replaced.
    ui.ErrorBox("Valor Inválido", message + " \"" + text + "\".\r\nO separador decimal é o ponto (.).");
    text = textOnEntry;
    return false;
}

}  // namespace

bool incrementoExit(Project& project, Ui& ui, const std::string& textOnEntry) {
    Settings& s = project.settings;
    if (s.incremento == textOnEntry) return true;
    if (!StationInterval(s)) return Refuse(ui, s.incremento, textOnEntry, "Distância entre estacas inválida:");
    project.ProjetoSalvo = false;
    // A title row and fewer than two stations leave nothing to restation.
    if (!s.estbox || project.estgrid.RowCount() <= 2) return true;
    CalculateStationing(project, ui);
    // Geology goes before the interpolation, as in FollowUps.
    CalculateGeologicalLevels(project, ui);
    InterpolateSections(project, ui, true, 0, 0);
    EndProcess(ui, true);
    return true;
}

bool estinicioExit(Project& project, Ui& ui, const std::string& textOnEntry) {
    Settings& s = project.settings;
    if (s.estinicio == textOnEntry) return true;
    try {
        // Parsed only as a check; the result is dropped. With an unusable interval, 20 stands in
        // for it.
        ParseStationLabel(s.estinicio, StationInterval(s).value_or(20), s.rgNotacaoEstaca);
    } catch (const ConversionError&) {
        return Refuse(ui, s.estinicio, textOnEntry, "Estaca inicial inválida:");
    }
    project.ProjetoSalvo = false;
    if (!s.estbox) return true;
    CalculateStationing(project, ui);
    EndProcess(ui, true);
    return true;
}

}  // namespace vialtrix
