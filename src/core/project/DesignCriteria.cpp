/*
 * Fills the project settings that depend on a choice of road class, relief or design vehicle, and
 * checks that the vehicle's sizes are complete. The Set... functions store a new choice and run
 * the matching ...Click handler, which reads the choice back from the settings and rewrites the
 * dependent fields. The handlers for cbinter and nmdt keep those two options from being on
 * together and make the ground column of the stations table follow nmdt.
 */
#include "core/project/DesignCriteria.h"

#include <array>

#include "core/common/CellText.h"
#include "core/common/NumberText.h"
#include "core/project/SettingBounds.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

constexpr int kClasses = 6;
constexpr int kReliefs = 3;

// Rows by class ("Classe 0" ... "Classe 4-B"), then relief ("Plano", "Ondulado", "Montanhoso").
constexpr std::array<std::array<DesignCriteriaRow, kReliefs>, kClasses> kCriteria{{
    {{{"120", "540", "3", "102", "50", "7.2"},
      {"100", "345", "4", "58", "36", "7.2"},
      {"80", "210", "5", "29", "24", "7.2"}}},
    {{{"100", "345", "3", "58", "36", "7.2"},
      {"80", "210", "4.5", "29", "24", "7.2"},
      {"60", "115", "6", "14", "15", "7.0"}}},
    {{{"80", "230", "3", "58", "36", "7.2"},
      {"70", "170", "5", "20", "19", "7.0"},
      {"50", "80", "7", "9", "11", "6.6"}}},
    {{{"70", "170", "4", "29", "24", "7.0"},
      {"60", "125", "6", "14", "15", "6.6"},
      {"40", "50", "8", "5", "7", "6.6"}}},
    {{{"60", "125", "4", "14", "15", "6.0"}, {"40", "50", "6", "5", "7", "6.0"}, {"30", "25", "8", "2", "4", "6.0"}}},
    {{{"60", "125", "6", "14", "15", "5.0"}, {"40", "50", "8", "5", "7", "5.0"}, {"30", "25", "10", "2", "4", "5.0"}}},
}};
// Depends on the class alone and is indexed like the outer level of kCriteria.
constexpr std::array<int, kClasses> kMaxSuperelevation{10, 10, 8, 8, 8, 8};

// Stands in for a class or relief outside the table, so the fields show zeros instead of the
// previous choice's values.
constexpr DesignCriteriaRow kNoCriteria{"0", "0", "0", "0", "0", "0"};

struct VehiclePreset {
    const char* largura;
    const char* distanciaEixo;
    const char* balanco;
};
// "Veículos CO", "Veículos SR".
constexpr std::array<VehiclePreset, 2> kVehiclePresets{{{"2.60", "6.10", "1.20"}, {"2.60", "10.00", "1.20"}}};
// The choice right after the presets, whose indices are 0 and 1; another preset would have to move
// it.
constexpr int kDefinirGabarito = 2;

std::string Criterion(const char* value) { return FormatField(value, 8, 0, 2); }

// The ground column ("Cota Terreno") of the stations table is typed only when nothing is
// interpolated; its title shows that in blue.
void ShowGroundColumnEditable(Project& p) {
    const bool typed = p.settings.nmdt;
    p.estgrid.Column(est::kGround).editable = typed;
    p.estgrid.SetCellColor(est::kGround, 0, typed ? 0x0000FFu : 0x000000u);
}

}  // namespace

std::optional<DesignCriteriaRow> DesignCriteriaFor(int classe, int relevo) {
    if (classe < 0 || classe >= kClasses || relevo < 0 || relevo >= kReliefs) return std::nullopt;
    return kCriteria[static_cast<size_t>(classe)][static_cast<size_t>(relevo)];
}

std::optional<int> ClassMaxSuperelevation(int classe) {
    if (classe < 0 || classe >= kClasses) return std::nullopt;
    return kMaxSuperelevation[static_cast<size_t>(classe)];
}

// The two lookups fail separately. Class 2 with relief 3 still sets the superelevation to 8 while
// the other fields become zeros; a class out of range keeps the superelevation already stored.
void ApplyDesignCriteria(Settings& s, int classe, int relevo) {
    if (auto emax = ClassMaxSuperelevation(classe)) s.SuperElevacaoMaxima = *emax;
    const DesignCriteriaRow row = DesignCriteriaFor(classe, relevo).value_or(kNoCriteria);
    s.editvelocdiret = Criterion(row.velocidade);
    s.editraiomin = Criterion(row.raioMinimo);
    s.editrampamax = Criterion(row.rampaMaxima);
    // The K values are copied as they stand in the table, without the two decimals Criterion gives
    // the others.
    s.editkminconvexa = row.kConvexa;
    s.editkminconcava = row.kConcava;
    s.editsuperelevperc = std::to_string(s.SuperElevacaoMaxima);
    s.editlarguratotaldapistapadrao = Criterion(row.larguraPista);
}

// Choice 1 fills in 2.60, 10.00 and 1.20, while choice 2 empties the fields for typing. Any other
// index leaves them as they are.
void ApplyVehiclePreset(Settings& s) {
    if (s.radiogabarito == kDefinirGabarito) {
        s.editlargurafisica.clear();
        s.editdistanciaeixo.clear();
        s.editbalancodireito.clear();
    } else if (s.radiogabarito >= 0 && s.radiogabarito < static_cast<int>(kVehiclePresets.size())) {
        const VehiclePreset& v = kVehiclePresets[static_cast<size_t>(s.radiogabarito)];
        s.editlargurafisica = v.largura;
        s.editdistanciaeixo = v.distanciaEixo;
        s.editbalancodireito = v.balanco;
    }
}

bool VehicleFieldsEnabled(const Settings& s) { return s.radiogabarito == kDefinirGabarito; }

std::vector<std::string> EmptyVehicleFields(const Settings& s) {
    std::vector<std::string> empty;
    for (std::string Settings::*field :
         {&Settings::editlargurafisica, &Settings::editdistanciaeixo, &Settings::editbalancodireito})
        if (!HoldsValue(s.*field)) empty.emplace_back(BoundOf(field)->caption);
    return empty;
}

// Joins one caption as "A", two as "A e B" and three as "A, B e C"; an empty list gives an empty
// text.
std::string CaptionList(const std::vector<std::string>& captions) {
    std::string list;
    for (size_t i = 0; i < captions.size(); ++i) {
        if (i > 0) list += i + 1 == captions.size() ? " e " : ", ";
        list += captions[i];
    }
    return list;
}

// Looks only at the three fields, whichever vehicle is chosen.
std::optional<std::string> IncompleteVehicleProblem(const Settings& s) {
    const std::vector<std::string> empty = EmptyVehicleFields(s);
    if (empty.empty()) return std::nullopt;
    return "O gabarito do veículo do projeto está incompleto: preencha " + CaptionList(empty) +
           " em Configurações, \"Cálculo de Super Elevação e Super Largura\".";
}

// Returns the page to show: the requested one, or the superelevation page as long as the vehicle
// is user-defined and one of its fields is empty.
int PageControl8Change(const Settings& s, int page) {
    return s.radiogabarito == kDefinirGabarito && !EmptyVehicleFields(s).empty() ? kPageSuperElevacao : page;
}

void groupclasseClick(Project& p) {
    ApplyDesignCriteria(p.settings, p.settings.groupclasse, p.settings.grouprelevo);
    p.ProjetoSalvo = false;
}

// The criteria need class and relief together, so either choice recomputes the same fields.
void grouprelevoClick(Project& p) { groupclasseClick(p); }

void radiogabaritoClick(Project& p) { ApplyVehiclePreset(p.settings); }

void cbinterClick(Project& p) {
    // Only ticking cbinter while nmdt is on needs work; unticking it does not turn nmdt back on.
    if (!p.settings.cbinter || !p.settings.nmdt) return;
    p.settings.nmdt = false;
    // The ground column follows nmdt, so it is not left typed after the untick.
    ShowGroundColumnEditable(p);
}

void nmdtClick(Project& p) {
    if (p.settings.nmdt) p.settings.cbinter = false;
    // Needed both ways: ticking opens the ground column for typing and unticking closes it.
    ShowGroundColumnEditable(p);
}

void SetGroupClasse(Project& p, int index) {
    // Choosing the same class again must not overwrite criteria edited since, nor mark the project
    // as unsaved.
    if (p.settings.groupclasse == index) return;
    p.settings.groupclasse = index;
    groupclasseClick(p);
}

void SetGroupRelevo(Project& p, int index) {
    if (p.settings.grouprelevo == index) return;
    // Stored before the handler runs, because the handler takes the index from the settings.
    p.settings.grouprelevo = index;
    grouprelevoClick(p);
}

void SetRadioGabarito(Project& p, int index) {
    // Without this, choosing the user-defined vehicle again would empty the sizes already typed.
    if (p.settings.radiogabarito == index) return;
    p.settings.radiogabarito = index;
    radiogabaritoClick(p);
}

void SetEsectipo(Project& p, const std::string& text) {
    if (p.settings.esectipo == text) return;
    p.settings.esectipo = text;
    p.ProjetoSalvo = false;
}

}  // namespace vialtrix
