/*
 * Solves and applies the curves made with spirals: transition, circular-spiral, inverse
 * transition, spiral-spiral and a single entry or exit spiral. Leaving a field checks or converts
 * what was typed, then an apply function turns the texts into numbers, calls the solver for the
 * current PIH and packs the result into a CurveApplication for ApplyHorizontalCurve. A reload
 * fills the same fields from pihgrid and takes the same path. ParametroCurvaDigitado must be set
 * before an apply function, which otherwise returns without doing anything. The oval clothoid
 * stands apart: it is solved for display and never stored here.
 */
#include "core/commands/curves/SpiralCurveApply.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/common/Angles.h"
#include "core/common/NumberText.h"
#include "core/common/ProcessLog.h"
#include "core/common/Ui.h"
#include "core/common/CellText.h"
#include "core/commands/curves/HorizontalCurveApply.h"
#include "core/geometry/horizontal/SpiralCurveSolvers.h"
#include "core/commands/stationing/StationLookups.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {

namespace {

const char* const kTransitionAbort = "------> Cálculo da Curva de Transição Abortado. <------";
const char* const kInvalidTransition = "Parâmetros Inválidos da Curva de Transição !!!";

HorizontalCurveTab& Tab(Project& project) { return project.horizontalCurveTab; }
std::string& Field(Project& project, const char* name) { return project.horizontalCurveTab.fields[name]; }

std::string Shown(long double x) { return CellText(x, 3); }

// Infinity and NaN are refused like unreadable text, so neither reaches a solver.
std::optional<long double> Number(const std::string& text) {
    long double v = 0;
    if (!TryStrToFloatDot(text, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A missing value is no error: the callers stop without a message and wait until the panel is
// complete.
bool AllGiven(Project& project, std::initializer_list<const char*> fields) {
    for (const char* f : fields)
        if (!HoldsValue(Field(project, f))) return false;
    return true;
}

// The same text form as the tab's own deflection.
std::string AngleText(long double degrees) { return FormatAngleText(DegToDmsNumber(4, degrees), 1, 15); }

// The solver's inputs: the deflection at the PIH, the numbers of the texts and the
// current PIH with its neighbours. A text that is no number is refused.
template <std::size_t N>
struct Inputs {
    long double deflection = 0;
    std::array<long double, N> values{};
    PihNeighbourhood place;
};

// When nothing is returned the refusal has already been logged and the process ended, so callers
// only return. The texts keep their order in `values`, and each caller indexes them by that order.
template <std::size_t N>
std::optional<Inputs<N>> ReadInputs(Project& project, Ui& ui, const std::array<std::string, N>& texts,
                                    const char* curve) {
    Inputs<N> in;
    const auto place = ReadPihNeighbourhood(project.pihgrid, project.LinhaPIHAtual);
    // A PIH whose neighbourhood cannot be read and a text that is no number end in the same
    // message; the loop stops at the first bad value.
    bool ok = place.has_value();
    for (std::size_t i = 0; ok && i < N; ++i) {
        const auto v = Number(texts[i]);
        ok = v.has_value();
        if (ok) in.values[i] = *v;
    }
    if (!ok) {
        RefuseHorizontalCurve(project, ui, {std::string("Erro -> Valores inválidos da ") + curve + "."});
        return std::nullopt;
    }
    in.deflection = DeflectionAt(*place);
    in.place = *place;
    return in;
}

void RefuseStatus(Project& project, Ui& ui, CurveStatus status, const char* curve) {
    RefuseHorizontalCurve(project, ui,
                          {CurveStatusText(status, curve, project.pihgrid.Cell(pih::kName, project.LinhaPIHAtual))});
}

// Norte and Este result labels of a key point ("lbts" -> "lbtsn", "lbtse"), with a
// prefix ("Norte: ") or without.
void ShowPoint(CurveApplication& a, const std::string& label, const PlanPoint& p, bool prefixed) {
    a.fields.push_back({label + "n", (prefixed ? "Norte: " : "") + Shown(p.N)});
    a.fields.push_back({label + "e", (prefixed ? "Este: " : "") + Shown(p.E)});
}

// A key point's result labels: Norte, Este and, after the recalculation, Estaca.
void ShowKeyPoint(CurveApplication& a, const std::string& label, const PlanPoint& p, bool prefixed) {
    ShowPoint(a, label, p, prefixed);
    // The station name cannot be looked up yet: applying the curve may restation the alignment, so
    // the point is kept and resolved afterwards.
    a.stationLabels.push_back({label + "est", p});
}

// The points must be given in their order along the curve and there must be at least one, since
// the first and last of them frame the zoom.
CurveApplication KeyPoints(std::initializer_list<std::pair<const char*, PlanPoint>> points, bool prefixed) {
    CurveApplication a;
    // Replaces the default prefix, which has two spaces.
    a.stationPrefix = "Estaca: ";
    for (const auto& [label, p] : points) ShowKeyPoint(a, label, p, prefixed);
    a.first = points.begin()->second;
    a.last = (points.end() - 1)->second;
    return a;
}

// The transition's own three lines for spirals that take more than the deflection:
// the panel is emptied and the curve stays to be solved.
bool RefuseNegativeArc(Project& project, Ui& ui, CurveStatus status, void (*clear)(Project&)) {
    // True means the case was dealt with and the caller must stop. Callers test this before the
    // general status, which would otherwise report the negative arc with its own single line.
    // Unlike RefuseHorizontalCurve it leaves ParametroCurvaDigitado set, so corrected values can
    // be solved straight away.
    if (status != CurveStatus::NegativeArc) return false;
    ui.AddLogLine(kInvalidTransition);
    ui.AddLogLine("Desenvolvimento da Curva Circular Negativo !!!");
    ui.AddLogLine(kTransitionAbort);
    EndProcess(ui, true);
    clear(project);
    return true;
}

// The plain circular relation of the tab's deflection, from `key`'s field into the
// other one.
void ConvertRadiusExternalInto(Project& project, const std::string& key, const std::string& value,
                               const char* radiusField, const char* externalField) {
    const auto deflection = CurrentPihDeflection(project);
    const auto v = Number(value);
    // Without a deflection or a number nothing is converted and both fields keep their texts.
    if (!deflection || !v) return;
    // The result goes to the field that was not the source: key "E" writes the radius, any other
    // key the external distance.
    if (const auto out = ConvertRadiusExternalValue(key, *v, *deflection))
        Field(project, key == "E" ? radiusField : externalField) = Shown(*out);
}

// A spiral length within LsMinimo..LsMaximo, or accepted by the designer.
bool ConfirmLengths(Project& project, Ui& ui, std::initializer_list<const char*> fields) {
    // An empty length refuses even when the length check is switched off.
    for (const char* f : fields)
        if (Trim(Field(project, f)).empty()) return false;
    if (!project.settings.checkcomptransicao) return true;
    // At most one question is asked, and its answer stands for all the lengths. With limits 40 to
    // 90, lengths of 30 and 100 raise it once, at 30. Both limits themselves are accepted, and a
    // length that is not a number also asks.
    for (const char* f : fields) {
        const auto ls = Number(Field(project, f));
        if (!ls || *ls < Tab(project).LsMinimo || *ls > Tab(project).LsMaximo)
            return ui.Ask("Confirmação",
                          "Comprimento de Transição Inválido !!!\r\nContinua o Cálculo da Curva de Transição?",
                          Buttons::YesNo) == Answer::Yes;
    }
    return true;
}

// Equal counts as below, the same boundary as in ConfirmMinimumRadius, but nothing is asked. If
// either value cannot be read the answer is false.
bool BelowMinimumRadius(Project& project, const std::string& radius) {
    const auto r = Number(radius), minimum = Number(project.settings.editraiomin);
    return r && minimum && *r <= *minimum;
}

}  // namespace

// ---- Transition curve ----

void ClearTransitionFields(Project& project) {
    for (const char* f : {"rafast", "re1", "re2", "rc", "tangent", "tangsai"}) Field(project, f).clear();
}

void ApplyTransitionCurve(Project& project, Ui& ui, const std::string& R, const std::string& Ls1,
                          const std::string& Ls2, const std::string& mode) {
    if (!Tab(project).ParametroCurvaDigitado) return;
    // Only the two texts go. LsMinimo and LsMaximo keep their numbers for the next length check.
    Field(project, "lsminimo").clear();
    Field(project, "lsmaximo").clear();
    const auto in = ReadInputs<3>(project, ui, {R, Ls1, Ls2}, "Curva de Transição");
    if (!in) return;
    const TransitionSolution s =
        SolveTransitionCurve(in->deflection, in->values[0], in->values[1], in->values[2], in->place);
    if (RefuseNegativeArc(project, ui, s.status, ClearTransitionFields)) return;
    if (s.status != CurveStatus::Ok) return RefuseStatus(project, ui, s.status, "Curva de Transição");
    const TransitionElements& t = s.elements;
    // The entry spiral's first point is where the curve leaves the back tangent and its second
    // where the arc begins; the exit spiral runs from the end of the arc to the forward tangent.
    CurveApplication a = KeyPoints({{"lbcompts", {t.Entry.N1, t.Entry.E1}},
                                    {"lbcompsc", {t.Entry.N2, t.Entry.E2}},
                                    {"lbcompcs", {t.Exit.N1, t.Exit.E1}},
                                    {"lbcompst", {t.Exit.N2, t.Exit.E2}}},
                                   false);
    // The fit takes the solution's own back and forward tangents, while the panel shows those of
    // the two spirals.
    a.t1 = s.backTangent;
    a.t2 = s.forwardTangent;
    a.radius = t.Radius;
    // Mode "2" comes from a tangent the designer typed; leaving the tangent fields alone then
    // keeps that value as entered.
    if (mode == "1")
        a.fields.insert(a.fields.end(), {{"tangent", Shown(t.Entry.Tangent)}, {"tangsai", Shown(t.Exit.Tangent)}});
    a.fields.push_back({"lacl", AngleText(t.CircularAngle)});
    a.fields.push_back({"desencirc", Shown(t.CircularLength) + " m"});
    // The input texts are stored, not solved values, so ReloadTransitionCurve solves from what was
    // entered. Columns 11 to 13 are the ones it reads as kParam1 to kParam3.
    a.columns = {{11, R}, {12, Ls1}, {13, Ls2}};
    ApplyHorizontalCurve(project, ui, a);
}

bool ConfirmTransitionLengths(Project& project, Ui& ui) { return ConfirmLengths(project, ui, {"re1", "re2"}); }

void ConvertRadiusExternal(Project& project, const std::string& key, const std::string& value) {
    ConvertRadiusExternalInto(project, key, value, "rc", "rafast");
}

// Derives the permitted range of spiral lengths from the design speed, the radius and the current
// deflection. Whenever an input is unusable it returns before writing, so the previous limits
// remain in force.
void ComputeLsLimits(Project& project, const std::string& radius) {
    const auto R = Number(radius), deflection = CurrentPihDeflection(project);
    const auto minimum = Number(project.settings.editraiomin), speed = Number(project.settings.editvelocdiret);
    // A radius equal to the minimum still gets limits. An unreadable minimum does not stop the
    // calculation; an unreadable speed does.
    if (!R || !(*R > 0) || !deflection || !speed || (minimum && *R < *minimum)) return;
    const LsLimits l = ComputeLsLimitValues(*speed, *R, *deflection);
    // Both limits are tested before either is stored, so they are replaced as a pair.
    if (!std::isfinite(l.minimum) || !std::isfinite(l.maximum)) return;
    Tab(project).LsMinimo = l.minimum;
    Tab(project).LsMaximo = l.maximum;
    Field(project, "lsminimo") = "Comprimento de Espiral Mínimo: " + FormatField(FormatReal(l.minimum), 10, 0, 3);
    Field(project, "lsmaximo") = "Comprimento de Espiral Máximo: " + FormatField(FormatReal(l.maximum), 10, 0, 3);
}

// Finds the spiral length that produces a given tangent. A failed search writes its lines to the
// log and ends the process, so the caller needs no message of its own.
std::optional<long double> LsFromTangent(Project& project, Ui& ui, long double deflection, long double R,
                                         long double T) {
    const LsSearch found = LsFromTangentValue(deflection, R, T, Number(project.settings.editvelocdiret).value_or(0));
    if (found.Ls) return found.Ls;
    for (const std::string& line : found.logLines) ui.AddLogLine(line);
    EndProcess(ui, true);
    return std::nullopt;
}

// Two flags are needed: TangenteEditada lets TransitionTangentExit act, and ParametroCurvaDigitado
// lets the apply function that follows run.
void TangentKeyPress(Project& project) {
    project.TangenteEditada = true;
    Tab(project).ParametroCurvaDigitado = true;
}

namespace {

// "Apply": the lengths confirmed, the curve solved; refused lengths empty the panel.
void ApplyTransitionFields(Project& project, Ui& ui, const std::string& mode) {
    if (!AllGiven(project, {"rc", "re1", "re2"})) return;
    if (ConfirmTransitionLengths(project, ui)) {
        ApplyTransitionCurve(project, ui, Field(project, "rc"), Field(project, "re1"), Field(project, "re2"), mode);
        return;
    }
    // Refused lengths empty the radius and external distance as well, so all the values must be
    // entered again.
    for (const char* f : {"rafast", "rc", "re1", "re2"}) Field(project, f).clear();
}

// A typed tangent gives the length of the spiral on its side.
void TransitionTangentExit(Project& project, Ui& ui, const std::string& field) {
    if (!project.TangenteEditada) return;
    // Cleared before the checks, so one edit is used once even if a check below stops it.
    project.TangenteEditada = false;
    const auto T = Number(Field(project, field.c_str()));
    const auto R = Number(Field(project, "rc"));
    const auto deflection = CurrentPihDeflection(project);
    // The radius must already be there, because the length depends on it as well as on the tangent
    // and the deflection.
    if (!HoldsValue(Field(project, field.c_str())) || !T || !R || !deflection) return;
    const auto ls = LsFromTangent(project, ui, *deflection, *R, *T);
    if (!ls) return;
    // The entry tangent sets re1 and the exit tangent re2; the spiral on the other side keeps its
    // length.
    Field(project, field == "tangent" ? "re1" : "re2") = Shown(*ls);
    ApplyTransitionFields(project, ui, "2");
}

}  // namespace

// Order matters for a radius: it is converted, held against the minimum, then used for the length
// limits, and only after that is the curve applied, because the length confirmation compares with
// those limits.
void TransitionFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus) {
    std::string& text = Tab(project).fields[field];
    if (!CurveFieldExit(project, text, textAtFocus, 3)) return;
    if (field == "tangent" || field == "tangsai") return TransitionTangentExit(project, ui, field);
    if (field == "rc" || field == "rafast") {
        // An empty radius or distance (or "*") converts to nothing and asks nothing.
        if (!HoldsValue(text)) return;
        const bool fromRadius = field == "rc";
        // After this rc holds the radius whichever of the two fields was typed, and the checks
        // below can rely on it.
        ConvertRadiusExternal(project, fromRadius ? "R" : "E", text);
        const std::string& rc = Field(project, "rc");
        // A typed radius that is too small can be accepted by the designer. One derived from the
        // external distance is not put to the question and simply ends the step.
        if (fromRadius ? !ConfirmMinimumRadius(project, ui, Number(rc).value_or(0))
                       : project.settings.checkraiominimo && BelowMinimumRadius(project, rc))
            return;
        if (HoldsValue(rc) && project.settings.checkcomptransicao) ComputeLsLimits(project, rc);
    }
    // Fields outside these four take no part in solving and stop here.
    if (field == "re1" || field == "re2" || field == "rc" || field == "rafast") ApplyTransitionFields(project, ui, "1");
}

void ReloadTransitionCurve(Project& project, Ui& ui) {
    const int row = project.LinhaPIHAtual;
    Field(project, "rc") = project.pihgrid.Cell(pih::kParam1, row);
    // Nothing stores the external distance, so it is derived from the radius again.
    ConvertRadiusExternal(project, "R", Field(project, "rc"));
    Field(project, "re1") = project.pihgrid.Cell(pih::kParam2, row);
    Field(project, "re2") = project.pihgrid.Cell(pih::kParam3, row);
    // No one typed anything, but the apply function would return at once without this.
    Tab(project).ParametroCurvaDigitado = true;
    // Goes straight to the apply function, past the length confirmation, so selecting a stored
    // curve raises no question about its spirals.
    ApplyTransitionCurve(project, ui, Field(project, "rc"), Field(project, "re1"), Field(project, "re2"), "1");
}

// ---- Circular-spiral curve ----

void ClearCircularSpiralFields(Project& project) {
    for (const char* f : {"srafast", "sre2", "src", "stangsai"}) Field(project, f).clear();
}

// The arc starts at its PC on the back tangent (shown in the "SC" group), its exit
// spiral runs CS -> ST.
void ApplyCircularSpiral(Project& project, Ui& ui, const std::string& R, const std::string& Ls,
                         const std::string& mode) {
    if (!Tab(project).ParametroCurvaDigitado) return;
    Field(project, "lsminimo").clear();
    Field(project, "lsmaximo").clear();
    const auto in = ReadInputs<2>(project, ui, {R, Ls}, "Curva Circular-Espiral");
    if (!in) return;
    const TransitionSolution s = SolveCircularSpiral(in->deflection, in->values[0], in->values[1], in->place);
    if (RefuseNegativeArc(project, ui, s.status, ClearCircularSpiralFields)) return;
    if (s.status != CurveStatus::Ok) return RefuseStatus(project, ui, s.status, "Curva Circular-Espiral");
    const TransitionElements& t = s.elements;
    // Only the exit spiral's two points get station labels. The start of the arc is added below
    // with its coordinates alone.
    CurveApplication a = KeyPoints({{"lbsccs", {t.Exit.N1, t.Exit.E1}}, {"lbscst", {t.Exit.N2, t.Exit.E2}}}, false);
    ShowPoint(a, "lbscsc", {t.Entry.N1, t.Entry.E1}, false);
    // KeyPoints took the end of the arc as the first point; the curve really begins at the arc's
    // start, and the zoom has to include it.
    a.first = {t.Entry.N1, t.Entry.E1};
    a.t1 = s.backTangent;
    a.t2 = s.forwardTangent;
    a.radius = t.Radius;
    if (mode == "1") a.fields.push_back({"stangsai", Shown(t.Exit.Tangent)});
    a.fields.push_back({"slacl", AngleText(t.CircularAngle)});
    a.fields.push_back({"sdesencirc", Shown(t.CircularLength) + " m"});
    // Column 12 would hold an entry spiral, so it gets "0" and the exit length stays in column 13,
    // the same layout as the transition curve.
    a.columns = {{11, R}, {12, "0"}, {13, Ls}};
    ApplyHorizontalCurve(project, ui, a);
}

bool ConfirmCircularSpiralLength(Project& project, Ui& ui) { return ConfirmLengths(project, ui, {"sre2"}); }

// "srafast" gives the radius as the transition panel's external distance does.
void CircularSpiralFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus) {
    std::string& text = Tab(project).fields[field];
    if (!CurveFieldExit(project, text, textAtFocus, 3)) return;
    if (field == "src" || field == "srafast") {
        if (!HoldsValue(text)) return;
        ConvertRadiusExternalInto(project, field == "src" ? "R" : "E", text, "src", "srafast");
        const std::string& src = Field(project, "src");
        // Asked for both fields, so here a radius derived from the external distance can be
        // accepted too, unlike on the transition panel.
        if (!ConfirmMinimumRadius(project, ui, Number(src).value_or(0))) return;
        if (HoldsValue(src) && project.settings.checkcomptransicao) ComputeLsLimits(project, src);
    } else if (field != "sre2") {
        // The exit tangent "stangsai", for example, is only shown here and does not lead back to a
        // length.
        return;
    }
    if (!AllGiven(project, {"src", "sre2"})) return;
    if (ConfirmCircularSpiralLength(project, ui)) {
        ApplyCircularSpiral(project, ui, Field(project, "src"), Field(project, "sre2"), "1");
        return;
    }
    // Reached when the length was refused: the inputs are emptied and nothing is applied.
    for (const char* f : {"srafast", "src", "sre2"}) Field(project, f).clear();
}

void ReloadCircularSpiral(Project& project, Ui& ui) {
    const int row = project.LinhaPIHAtual;
    Field(project, "src") = project.pihgrid.Cell(pih::kParam1, row);
    ConvertRadiusExternalInto(project, "R", Field(project, "src"), "src", "srafast");
    // The exit length is in the third parameter, as the second holds the fixed "0".
    Field(project, "sre2") = project.pihgrid.Cell(pih::kParam3, row);
    Tab(project).ParametroCurvaDigitado = true;
    ApplyCircularSpiral(project, ui, Field(project, "src"), Field(project, "sre2"), "1");
}

// ---- Inverse transition curve ----

// The loop's ends lie beyond the PIH: the tangents it takes from its neighbours are
// signed (negative when it takes none), and they are fitted like any curve's.
void ApplyInverseTransition(Project& project, Ui& ui, const std::string& R, const std::string& Ls1,
                            const std::string& Ls2) {
    // The solver's signed tangents go into the fit unchanged. With t1 = -30, a leg of 100 and a
    // neighbour taking 80, the test is -30 <= 20 and the loop fits.
    if (!Tab(project).ParametroCurvaDigitado) return;
    const auto in = ReadInputs<3>(project, ui, {R, Ls1, Ls2}, "Curva de Transição Inversa");
    if (!in) return;
    const TransitionSolution s =
        SolveInverseTransition(in->deflection, in->values[0], in->values[1], in->values[2], in->place);
    if (s.status != CurveStatus::Ok) return RefuseStatus(project, ui, s.status, "Curva de Transição Inversa");
    const TransitionElements& t = s.elements;
    CurveApplication a = KeyPoints({{"lbinvts", {t.Entry.N1, t.Entry.E1}},
                                    {"lbinvsc", {t.Entry.N2, t.Entry.E2}},
                                    {"lbinvcs", {t.Exit.N1, t.Exit.E1}},
                                    {"lbinvst", {t.Exit.N2, t.Exit.E2}}},
                                   true);
    // No radius is handed over, so the minimum-radius question is not asked for this type.
    a.t1 = s.backTangent;
    a.t2 = s.forwardTangent;
    a.fields.push_back({"edittinvtangent", Shown(t.Entry.Tangent) + " m"});
    a.fields.push_back({"edittinvtangsai", Shown(t.Exit.Tangent) + " m"});
    a.columns = {{11, R}, {12, Ls1}, {13, Ls2}};
    ApplyHorizontalCurve(project, ui, a);
}

void InverseTransitionFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus) {
    if (!CurveFieldExit(project, Tab(project).fields[field], textAtFocus, 3)) return;
    // This panel has no length limits: the curve is applied as soon as all three values are there.
    if (AllGiven(project, {"edittinvraio", "edittinvent", "edittinvsai"}))
        ApplyInverseTransition(project, ui, Field(project, "edittinvraio"), Field(project, "edittinvent"),
                               Field(project, "edittinvsai"));
}

void ReloadInverseTransition(Project& project, Ui& ui) {
    const int row = project.LinhaPIHAtual;
    Field(project, "edittinvraio") = project.pihgrid.Cell(pih::kParam1, row);
    Field(project, "edittinvent") = project.pihgrid.Cell(pih::kParam2, row);
    Field(project, "edittinvsai") = project.pihgrid.Cell(pih::kParam3, row);
    Tab(project).ParametroCurvaDigitado = true;
    ApplyInverseTransition(project, ui, Field(project, "edittinvraio"), Field(project, "edittinvent"),
                           Field(project, "edittinvsai"));
}

// ---- Spiral-spiral curve ----

void ApplySpiralSpiral(Project& project, Ui& ui, const std::string& Ls1, const std::string& Ls2) {
    if (!Tab(project).ParametroCurvaDigitado) return;
    const auto in = ReadInputs<2>(project, ui, {Ls1, Ls2}, "Curva Espiral-Espiral");
    if (!in) return;
    const SpiralSpiralSolution s = SolveSpiralSpiral(in->deflection, in->values[0], in->values[1], in->place);
    if (s.status != CurveStatus::Ok) return RefuseStatus(project, ui, s.status, "Curva Espiral-Espiral");
    const SpiralSpiralElements& e = s.elements;
    // There is no arc between the spirals, so three points describe the curve; the middle one is
    // taken from the end of the first spiral.
    CurveApplication a = KeyPoints({{"lbeets", {e.First.N1, e.First.E1}},
                                    {"lbeess", {e.First.N2, e.First.E2}},
                                    {"lbeest", {e.Second.N2, e.Second.E2}}},
                                   true);
    a.t1 = e.First.Tangent;
    a.t2 = e.Second.Tangent;
    a.fields.push_back({"lbtang1", "Distância TS - PI: " + Shown(e.First.Tangent)});
    a.fields.push_back({"lbtang2", "Distância PI - ST: " + Shown(e.Second.Tangent)});
    // The lengths are inputs and the radii are results. ReloadSpiralSpiral reads back only the two
    // lengths and lets the solver find the radii again.
    a.columns = {{11, Ls1}, {12, Ls2}, {13, FormatReal(e.Radius1)}, {14, FormatReal(e.Radius2)}};
    ApplyHorizontalCurve(project, ui, a);
}

void SpiralSpiralFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus) {
    if (!CurveFieldExit(project, Tab(project).fields[field], textAtFocus, 3)) return;
    if (AllGiven(project, {"aeespent", "aeespsai"}))
        ApplySpiralSpiral(project, ui, Field(project, "aeespent"), Field(project, "aeespsai"));
}

void ReloadSpiralSpiral(Project& project, Ui& ui) {
    const int row = project.LinhaPIHAtual;
    Field(project, "aeespent") = project.pihgrid.Cell(pih::kParam1, row);
    Field(project, "aeespsai") = project.pihgrid.Cell(pih::kParam2, row);
    Tab(project).ParametroCurvaDigitado = true;
    ApplySpiralSpiral(project, ui, Field(project, "aeespent"), Field(project, "aeespsai"));
}

// ---- Entry and exit spirals alone ----

namespace {

// Entry and exit spirals differ only in the solver, the labels and the name used in messages, so
// one function serves both.
void ApplySingleSpiral(Project& project, Ui& ui, const std::string& Ls, bool entry) {
    if (!Tab(project).ParametroCurvaDigitado) return;
    const char* curve = entry ? "Espiral de Entrada" : "Espiral de Saída";
    const auto in = ReadInputs<1>(project, ui, {Ls}, curve);
    if (!in) return;
    const SingleSpiralSolution s = entry ? SolveEntrySpiral(in->deflection, in->values[0], in->place)
                                         : SolveExitSpiral(in->deflection, in->values[0], in->place);
    if (s.status != CurveStatus::Ok) return RefuseStatus(project, ui, s.status, curve);
    const SpiralBlock& b = s.elements.Spiral;
    CurveApplication a = KeyPoints(
        {{entry ? "lbtsespent" : "lbtses", {b.N1, b.E1}}, {entry ? "lbstespent" : "lbstes", {b.N2, b.E2}}}, true);
    // For either kind the back tangent is the spiral's own, while the forward one is given
    // separately by the solution.
    a.t1 = b.Tangent;
    a.t2 = s.elements.ForwardTangent;
    // One length defines the curve, so only the first parameter column is written, and with no
    // radius set the minimum-radius question is skipped.
    a.columns = {{11, Ls}};
    ApplyHorizontalCurve(project, ui, a);
}

void ReloadSingleSpiral(Project& project, Ui& ui, bool entry) {
    const char* field = entry ? "editcompespent" : "editcompespsai";
    Field(project, field) = project.pihgrid.Cell(pih::kParam1, project.LinhaPIHAtual);
    Tab(project).ParametroCurvaDigitado = true;
    ApplySingleSpiral(project, ui, Field(project, field), entry);
}

}  // namespace

void ApplyEntrySpiral(Project& project, Ui& ui, const std::string& Ls) { ApplySingleSpiral(project, ui, Ls, true); }
void ApplyExitSpiral(Project& project, Ui& ui, const std::string& Ls) { ApplySingleSpiral(project, ui, Ls, false); }

void SingleSpiralFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus) {
    // Both list entries share this handler, and the field's name decides which spiral is solved.
    // Any other name returns before CurveFieldExit can mark the project as changed.
    const bool entry = field == "editcompespent";
    if (!entry && field != "editcompespsai") return;
    std::string& text = Tab(project).fields[field];
    if (CurveFieldExit(project, text, textAtFocus, 3) && HoldsValue(text)) ApplySingleSpiral(project, ui, text, entry);
}

void ReloadEntrySpiral(Project& project, Ui& ui) { ReloadSingleSpiral(project, ui, true); }
void ReloadExitSpiral(Project& project, Ui& ui) { ReloadSingleSpiral(project, ui, false); }

// ---- Oval clothoid ----

void ShowStoredOvalClothoid(Project& project) {
    HorizontalCurveTab& tab = Tab(project);
    const int row = project.LinhaPIHAtual;
    tab.visiblePanels = kOvalPanels;
    tab.picture.clear();
    // In the order of pihgrid columns 11-16.
    static const std::array<const char*, 6> kInputs = {"editovtang",  "editovparament", "editovraio1",
                                                       "editovparam", "editovraio2",    "editovparamsai"};
    static const std::array<const char*, 6> kPoints = {"lbovts", "lbovsc", "lbovco", "lbovoc", "lbovcs", "lbovst"};
    std::array<std::optional<long double>, 6> v;
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string& cell = project.pihgrid.Cell(pih::kParam1 + static_cast<int>(i), row);
        v[i] = Number(cell);
        // A cell that is not a number is shown as it stands, so the designer can see what keeps
        // the curve from being solved.
        Field(project, kInputs[i]) = v[i] ? Shown(*v[i]) : cell;
    }
    // Cleared before the early returns below; otherwise the results of the PIH shown before would
    // stay beside this one's inputs.
    for (const char* p : kPoints)
        for (const char* suffix : {"est", "n", "e"}) Field(project, (std::string(p) + suffix).c_str()).clear();
    for (const char* c : {"ovcen1n", "ovcen1e", "ovcen2n", "ovcen2e"}) Field(project, c).clear();
    const auto place = ReadPihNeighbourhood(project.pihgrid, row);
    for (const auto& x : v)
        if (!x || !place) return;
    const PihNeighbourhood& p = *place;
    // The solver wants another order than the grid: column 11, the radii of columns 13 and 15,
    // then columns 14, 12 and 16. Swapping two of these would still compile and give a different
    // curve.
    const OvalClothoidSolution s = SolveOvalClothoid(DeflectionAt(p), {*v[0], *v[2], *v[4], *v[3], *v[1], *v[5]}, p);
    if (s.status != CurveStatus::Ok) return;
    const OvalClothoidElements& o = s.elements;
    // Must follow the order of kPoints, because the loop below pairs the two arrays by index.
    const PlanPoint points[6] = {{o.Entry.N1, o.Entry.E1}, {o.Entry.N2, o.Entry.E2}, {o.Arc1.PtN, o.Arc1.PtE},
                                 {o.Arc2.PcN, o.Arc2.PcE}, {o.Exit.N1, o.Exit.E1},   {o.Exit.N2, o.Exit.E2}};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string label = kPoints[i];
        Field(project, (label + "n").c_str()) = "Norte: " + Shown(points[i].N);
        Field(project, (label + "e").c_str()) = "Este: " + Shown(points[i].E);
        // The station can be looked up at once here, since showing the curve does not change the
        // stationing.
        Field(project, (label + "est").c_str()) =
            "Estaca: " + StationNameAtPoint(project.estgrid, points[i].N, points[i].E);
    }
    Field(project, "ovcen1n") = Shown(o.Arc1.CentreN);
    Field(project, "ovcen1e") = Shown(o.Arc1.CentreE);
    Field(project, "ovcen2n") = Shown(o.Arc2.CentreN);
    Field(project, "ovcen2e") = Shown(o.Arc2.CentreE);
}

}  // namespace vialtrix
