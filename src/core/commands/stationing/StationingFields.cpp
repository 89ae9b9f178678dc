/*
 * Checks the texts of the station interval and the first station when their fields are left, and
 * restations the alignment if the text changed and `estbox` is set. The two problem functions
 * return a message, or an empty string for a usable text; Stationing.cpp uses them as well. The
 * exit handlers work on the setting itself, so refusing a value or failing to station means
 * writing the text on entry back into it.
 */
#include "core/commands/stationing/StationingFields.h"

#include "core/common/NumberText.h"
#include "core/common/ProcessLog.h"
#include "core/common/Ui.h"
#include "core/common/PhysicalRange.h"
#include "core/commands/stationing/StationLabels.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/Project.h"
#include "core/commands/sections/Geology.h"
#include "core/commands/sections/GroundSections.h"

namespace vialtrix {

namespace {

constexpr const char* kSeparatorHint = "\r\nO separador decimal é o ponto (.).";

// `text` is a reference to the setting, so the assignment restores the project's value.
bool Refuse(Ui& ui, std::string& text, const std::string& textOnEntry, const std::string& message) {
    ui.ErrorBox("Valor Inválido", message);
    text = textOnEntry;
    return false;
}

// The stationing did not go through (aborted, or declined by the designer): the
// table stands as it was, and so does the field it was made with.
bool KeepOldStationing(Ui& ui, std::string& text, const std::string& textOnEntry) {
    text = textOnEntry;
    EndProcess(ui, true);
    return false;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\"."; }

}  // namespace

std::string StationIntervalProblem(const std::string& text) {
    long double v = 0;
    if (!TryStrToFloatDot(text, v)) return "Distância entre estacas inválida: " + Quoted(text) + kSeparatorHint;
    // Written as a negated range test so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(v >= kMinStationInterval && v <= kMaxStationInterval))
        return "Distância entre estacas fora do intervalo aceito (de 1 a 1000 m): " + Quoted(text);
    return "";
}

std::string StartStationProblem(const std::string& label, long double interval, int notation) {
    long double p = 0;
    try {
        p = ParseStationLabel(label, interval, notation);
    } catch (const ConversionError&) {
        return "Estaca inicial inválida: " + Quoted(label) + kSeparatorHint;
    }
    if (!WithinCoordinateLimit(p))
        return std::string("Estaca inicial fora do intervalo aceito (a progressiva deve ter ") + kCoordinateLimitText +
               "): " + Quoted(label);
    return "";
}

bool incrementoExit(Project& project, Ui& ui, const std::string& textOnEntry) {
    Settings& s = project.settings;
    if (s.incremento == textOnEntry) return true;
    if (const std::string problem = StationIntervalProblem(s.incremento); !problem.empty())
        return Refuse(ui, s.incremento, textOnEntry, problem);
    project.ProjetoSalvo = false;
    // Row 0 is the header, so two rows or fewer mean at most one station; the new interval is then
    // kept without restationing.
    if (!s.estbox || project.estgrid.RowCount() <= 2) return true;
    if (!CalculateStationing(project, ui)) return KeepOldStationing(ui, s.incremento, textOnEntry);
    // Both steps work after the table has been rebuilt, so they run only once the stationing
    // succeeded.
    CalculateGeologicalLevels(project, ui);
    InterpolateSections(project, ui, true, 0, 0);
    EndProcess(ui, true);
    return true;
}

bool estinicioExit(Project& project, Ui& ui, const std::string& textOnEntry) {
    Settings& s = project.settings;
    if (s.estinicio == textOnEntry) return true;
    // If the interval text is unusable the label is checked against 20 m instead.
    // CalculateStationing examines the interval again before it uses it.
    if (const std::string problem =
            StartStationProblem(s.estinicio, StationInterval(s).value_or(20), s.rgNotacaoEstaca);
        !problem.empty())
        return Refuse(ui, s.estinicio, textOnEntry, problem);
    project.ProjetoSalvo = false;
    if (!s.estbox) return true;
    if (!CalculateStationing(project, ui)) return KeepOldStationing(ui, s.estinicio, textOnEntry);
    EndProcess(ui, true);
    return true;
}

}  // namespace vialtrix
