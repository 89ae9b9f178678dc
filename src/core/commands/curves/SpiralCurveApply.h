#pragma once
// Editing the clothoid curve types on the "Curvas Horizontais" tab: their fields'
// exit handlers, the apply routines that solve the current PIH's curve and hand it
// to the common frame (tangent fit, minimum radius, store, show, recalculation), and
// the re-solving of a stored curve when its PIH is selected. Fields and result labels
// live in the tab's state under their controls' names.
#include <optional>
#include <string>

namespace vialtrix {

struct Project;
class Ui;

// ---- Transition curve: "rc" Raio Circular, "rafast" Afastamento, "re1" Espiral
// Entrada, "re2" Espiral Saída, "tangent" Tang. Entrada, "tangsai" Tang. Saída ----

void ClearTransitionFields(Project& project);
// Mode "1" also writes the solved tangents into "tangent" and "tangsai".
void ApplyTransitionCurve(Project& project, Ui& ui, const std::string& R, const std::string& Ls1,
                          const std::string& Ls2, const std::string& mode);
// Both spiral lengths are given and, with "Verificar Comprimento de Transição", within
// the admissible lengths or accepted by the designer.
bool ConfirmTransitionLengths(Project& project, Ui& ui);
// Key "E": the external distance into the radius field; otherwise the radius into
// the external-distance field (the transition panel's fields).
void ConvertRadiusExternal(Project& project, const std::string& key, const std::string& value);
// The admissible spiral lengths for the radius, into the tab's LsMinimo, LsMaximo and
// the panel's labels.
void ComputeLsLimits(Project& project, const std::string& radius);
// The equal spiral length whose tangent is T; nothing (logged, process ended) when
// no admissible length gives it.
std::optional<long double> LsFromTangent(Project& project, Ui& ui, long double deflection, long double R,
                                         long double T);
// A key typed into a tangent field: the tangent will give a spiral length and the
// curve is solved again with it.
void TangentKeyPress(Project& project);
// A transition field was left ("re1", "re2", "rc", "rafast", "tangent", "tangsai").
void TransitionFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus);
void ReloadTransitionCurve(Project& project, Ui& ui);

// ---- Circular-spiral curve: "src" Raio Circular, "srafast" Afastamento, "sre2"
// Espiral Saída, "stangsai" Tang. Saída (shown) ----

void ClearCircularSpiralFields(Project& project);
void ApplyCircularSpiral(Project& project, Ui& ui, const std::string& R, const std::string& Ls,
                         const std::string& mode);
bool ConfirmCircularSpiralLength(Project& project, Ui& ui);
// "src", "sre2" or "srafast" was left.
void CircularSpiralFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus);
void ReloadCircularSpiral(Project& project, Ui& ui);

// ---- Inverse transition curve: "edittinvraio", "edittinvent", "edittinvsai" ----

void ApplyInverseTransition(Project& project, Ui& ui, const std::string& R, const std::string& Ls1,
                            const std::string& Ls2);
void InverseTransitionFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus);
void ReloadInverseTransition(Project& project, Ui& ui);

// ---- Spiral-spiral curve: "aeespent", "aeespsai" ----

void ApplySpiralSpiral(Project& project, Ui& ui, const std::string& Ls1, const std::string& Ls2);
void SpiralSpiralFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus);
void ReloadSpiralSpiral(Project& project, Ui& ui);

// ---- Entry spiral ("editcompespent") and exit spiral ("editcompespsai") alone ----

void ApplyEntrySpiral(Project& project, Ui& ui, const std::string& Ls);
void ApplyExitSpiral(Project& project, Ui& ui, const std::string& Ls);
void SingleSpiralFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus);
void ReloadEntrySpiral(Project& project, Ui& ui);
void ReloadExitSpiral(Project& project, Ui& ui);

// ---- Oval clothoid, which a stored project may hold and the list does not offer ----

// Shows the stored oval clothoid of the current PIH in its panels, which take no
// typing: its six values, its centres and key points with their stations. Nothing
// is stored and nothing is recalculated.
void ShowStoredOvalClothoid(Project& project);

}  // namespace vialtrix
