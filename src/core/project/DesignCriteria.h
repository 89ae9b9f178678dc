#pragma once
// Design criteria of the road class and relief, the design-vehicle presets, and
// the handlers of the settings controls that drive them. Setters set an edit or
// a radio group as a user would: the control's handler runs when the value
// changes. Tick boxes are plain fields of Settings; setting them runs nothing.
#include <optional>
#include <string>
#include <vector>

#include "core/project/Project.h"

namespace vialtrix {

// One row of the criteria table; numbers as the table gives them.
struct DesignCriteriaRow {
    const char* velocidade;    // design speed V (km/h)
    const char* raioMinimo;    // minimum radius R (m)
    const char* rampaMaxima;   // maximum grade G (%)
    const char* kConvexa;      // minimum K of crest curves
    const char* kConcava;      // minimum K of sag curves
    const char* larguraPista;  // total carriageway width W (m)
};

// The criteria of class 0-5 and relief 0-2; nothing outside the table.
std::optional<DesignCriteriaRow> DesignCriteriaFor(int classe, int relevo);
// The maximum superelevation (%) of class 0-5; nothing for another index.
std::optional<int> ClassMaxSuperelevation(int classe);

// Writes the seven criteria fields and SuperElevacaoMaxima for a class and relief.
void ApplyDesignCriteria(Settings& s, int classe, int relevo);
// Sets the vehicle fields from radiogabarito.
void ApplyVehiclePreset(Settings& s);
// The vehicle fields are typed only for "Definir Gabarito".
bool VehicleFieldsEnabled(const Settings& s);
// The vehicle fields that hold no value (empty, as "Definir Gabarito" leaves them, or
// a run of "*" read from a file), by their captions on the settings page.
std::vector<std::string> EmptyVehicleFields(const Settings& s);
// The captions joined as a sentence names them: "A", "A e B", "A, B e C".
std::string CaptionList(const std::vector<std::string>& captions);
// Why the widening cannot be calculated for the design vehicle: the fields to fill,
// named, and where; nothing when the vehicle is complete.
std::optional<std::string> IncompleteVehicleProblem(const Settings& s);

// Sub-pages of "Configurações".
enum SettingsPage { kPageGeral = 0, kPageDadosRodovia, kPageProcessos, kPageSuperElevacao, kPageVolume };
// The sub-page to show when the user chooses `page`: an incomplete user-defined
// vehicle keeps the user on the superelevation page (EmptyVehicleFields says why).
int PageControl8Change(const Settings& s, int page);

// Handlers.
void groupclasseClick(Project& p);
void grouprelevoClick(Project& p);
void radiogabaritoClick(Project& p);
void cbinterClick(Project& p);
void nmdtClick(Project& p);

// Setters that run the control's handler on a change.
void SetGroupClasse(Project& p, int index);
void SetGroupRelevo(Project& p, int index);
void SetRadioGabarito(Project& p, int index);
void SetEsectipo(Project& p, const std::string& text);

}  // namespace vialtrix
