/*
 * Turns the texts of four curve panels into solved curves on the current PIH, in a single flow. A
 * field exit normalises the edited text, derives dependent angles or radii and, once the inputs
 * suffice, calls the type's apply. The apply reads the PIH's surroundings, solves the geometry and
 * collects texts, table columns and end points in a CurveApplication, which the shared frame then
 * carries out; station labels follow last because they need the recalculated stations. A reload
 * refills the inputs from pihgrid and raises ParametroCurvaDigitado, without which an apply
 * returns at once. The reverse curve alone spans two rows, the current PIH and the next.
 */
#include "core/commands/curves/CompoundCurveApply.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/ProcessLog.h"
#include "core/common/Ui.h"
#include "core/common/CellText.h"
#include "core/geometry/horizontal/CompoundCurves.h"
#include "core/commands/curves/HorizontalCurveApply.h"
#include "core/commands/stationing/StationLookups.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {

namespace {

// These names go into the refusal messages. kReverse is also written to the PIH table as the curve
// type, so changing its text changes stored data.
constexpr const char* kCompound2 = "Curva Composta (2 Centros)";
constexpr const char* kCompound3 = "Curva Composta (3 Centros)";
constexpr const char* kAccess = "Curva Composta (acesso-tipo)";
constexpr const char* kReverse = "Curva Reversa";

// The order is shared by the texts given to ReadCompound2Values, the shown[] array of the apply
// and the table columns: index i is stored in column 11 + i. Index 4 is the total deflection,
// which both loops over results and reloads skip.
const std::array<const char*, 7> kCompound2Fields = {"AlignEditr1ccc2", "AlignEditr2ccc2", "AlignEditd1ccc2",
                                                     "AlignEditd2ccc2", "AlignEditdtccc2", "AlignEditt1ccc2",
                                                     "AlignEditt2ccc2"};
// In the order of pihgrid columns 11-16.
const std::array<const char*, 6> kCompound3Fields = {"aer1ccc3", "aer2ccc3", "aer3ccc3",
                                                     "aed1ccc3", "aed2ccc3", "aed3ccc3"};

std::string Shown(long double x) { return CellText(x, 3); }

// No value comes back for a text without a value, one that does not parse, and an infinity or NaN,
// so callers need only one test before doing arithmetic.
std::optional<long double> Number(const std::string& text) {
    long double v = 0;
    if (!HoldsValue(text) || !TryStrToFloatDot(text, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

// What a solver needs to know about the PIH, read once per apply so that the row, the deflection
// and the neighbours belong together.
struct Site {
    int row = 0;
    long double deflection = 0;
    PihNeighbourhood place;
};

// The current PIH, its neighbours and its deflection, taken from the coordinates
// as the stationing takes it (the tab shows it rounded to the second).
std::optional<Site> ReadSite(const Project& project) {
    // Without a readable neighbourhood there is no deflection to compute; the applies then refuse
    // the curve as an invalid value.
    const auto place = ReadPihNeighbourhood(project.pihgrid, project.LinhaPIHAtual);
    if (!place) return std::nullopt;
    return Site{project.LinhaPIHAtual, DeflectionAt(*place), *place};
}

// The message names the curve type and the PIH, taken from the name cell of the current row.
// Callers return right after it, before anything is handed to the frame.
void Refuse(Project& project, Ui& ui, CurveStatus status, const char* curve) {
    RefuseHorizontalCurve(project, ui,
                          {CurveStatusText(status, curve, project.pihgrid.Cell(pih::kName, project.LinhaPIHAtual))});
}

// Writes a key point's Norte and Este labels into the application.
void ShowPoint(CurveApplication& a, const char* nLabel, const char* eLabel, const char* prefix, long double n,
               long double e) {
    // The texts are only queued in the application here. A prefix of ": " gives "Norte: " before
    // the number, a prefix of " " gives "Norte ".
    a.fields.emplace_back(nLabel, std::string("Norte") + prefix + Shown(n));
    a.fields.emplace_back(eLabel, std::string("Este") + prefix + Shown(e));
}

// Runs the shared frame; after the recalculation the station labels get
// "Estaca: " and the station at their point.
void Apply(Project& project, Ui& ui, const CurveApplication& a,
           const std::vector<std::pair<const char*, PlanPoint>>& stations) {
    // If the frame does not apply the curve, the station labels keep their former texts. They
    // cannot travel in a.fields with the rest, since their names are looked up in estgrid after
    // the frame has run.
    if (!ApplyHorizontalCurve(project, ui, a)) return;
    for (const auto& [label, p] : stations)
        project.horizontalCurveTab.fields[label] = "Estaca: " + StationNameAtPoint(project.estgrid, p.N, p.E);
}

// The sign of the deflection given to a magnitude.
long double Signed(long double magnitude, long double deflection) {
    // The sign of the magnitude itself is dropped: 20 with a deflection of -35 gives -20, and -20
    // with a deflection of 35 gives 20. A zero deflection counts as positive.
    return deflection < 0 ? -std::fabs(magnitude) : std::fabs(magnitude);
}

}  // namespace

// ---- Two centres ----

void ApplyCompound2Curve(Project& project, Ui& ui) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    // The reloads set this flag just before calling; with it clear, the call changes nothing and
    // reports nothing.
    if (!tab.ParametroCurvaDigitado) return;
    std::array<std::string, 7> texts;
    for (std::size_t i = 0; i < 7; ++i) texts[i] = tab.Field(kCompound2Fields[i]);
    const auto values = ReadCompound2Values(texts);
    const auto site = ReadSite(project);
    // Unreadable fields and a PIH without usable neighbours share this refusal.
    if (!values || !site) return Refuse(project, ui, CurveStatus::InvalidValue, kCompound2);
    const Compound2Solution s = SolveCompound2Curve(*values, site->deflection, site->place);
    // Negative tangents or radii get a message box in addition to the ordinary refusal: control
    // goes on to the next test, which refuses this status too.
    if (s.status == CurveStatus::NegativeElement)
        ui.ErrorBox("Erro", "Redimensionar Curva !!!\r\nValores de Tangentes e/ou Raios Negativos !!!");
    if (s.status != CurveStatus::Ok) return Refuse(project, ui, s.status, kCompound2);
    const Compound2Elements& e = s.elements;
    CurveApplication a;
    a.t1 = e.T1;
    a.t2 = e.T2;
    // Same order as kCompound2Fields. The solver's partial angles are in radians and the panel's
    // in degrees, hence the conversion. The 0 at index 4 only keeps the positions aligned and is
    // never shown.
    const long double shown[7] = {e.R1, e.R2, RadToDeg(e.D1), RadToDeg(e.D2), 0, e.T1, e.T2};
    for (std::size_t i = 0; i < 7; ++i) {
        if (i != 4) texts[i] = Shown(shown[i]);  // the total stays as the tab shows it
        // Field and column receive the same text, so the table holds the rounded values of the
        // panel and a reload solves from those.
        a.fields.emplace_back(kCompound2Fields[i], texts[i]);
        a.columns.emplace_back(11 + static_cast<int>(i), texts[i]);
    }
    // Centres go to the panel only; they have no table column and come from solving again.
    a.fields.insert(a.fields.end(), {{"centro1norte", Shown(e.Centre1N)},
                                     {"centro1este", Shown(e.Centre1E)},
                                     {"centro2norte", Shown(e.Centre2N)},
                                     {"centro2este", Shown(e.Centre2E)}});
    ShowPoint(a, "lbnpc", "lbepc", ": ", e.PcN, e.PcE);
    ShowPoint(a, "lbnpcc", "lbepcc", ": ", e.PccN, e.PccE);
    ShowPoint(a, "lbnpt", "lbept", ": ", e.PtN, e.PtE);
    // The two ends of the whole curve; the PCC between them is used for labels only.
    a.first = {e.PcN, e.PcE};
    a.last = {e.PtN, e.PtE};
    Apply(project, ui, a, {{"lbestpc", a.first}, {"lbestpcc", {e.PccN, e.PccE}}, {"lbestpt", a.last}});
}

void Compound2FieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    // A reference into the tab's fields, so assigning to text below changes the panel itself.
    std::string& text = tab.fields[field];
    if (!CurveFieldExit(project, text, textAtFocus, 3)) return;
    // A partial angle takes the turning side of the PIH; the other one the rest.
    const bool first = field == "AlignEditd1ccc2";
    if (first || field == "AlignEditd2ccc2") {
        const auto typed = Number(text), total = Number(tab.Field("AlignEditdtccc2"));
        // With a total of -40 and 15 typed, the typed angle becomes -15 and the other one -40 -
        // (-15) = -25. Without a readable total both angles stay as they are.
        if (typed && total) {
            const long double mine = Signed(*typed, *total);
            text = Shown(mine);
            tab.fields[first ? "AlignEditd2ccc2" : "AlignEditd1ccc2"] = Shown(*total - mine);
        }
    }
    std::array<std::string, 7> texts;
    for (std::size_t i = 0; i < 7; ++i) texts[i] = tab.Field(kCompound2Fields[i]);
    const auto values = ReadCompound2Values(texts);
    // Readable but incomplete values wait silently for more input. Unreadable ones are passed on
    // deliberately, because the apply is what reports them as invalid.
    if (!values || IsCompound2Complete(*values)) ApplyCompound2Curve(project, ui);
}

void ReloadCompound2Curve(Project& project, Ui& ui) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    // The total is the PIH's present deflection, which the panel already shows.
    for (std::size_t i = 0; i < 7; ++i)
        if (i != 4)
            tab.fields[kCompound2Fields[i]] =
                project.pihgrid.Cell(pih::kParam1 + static_cast<int>(i), project.LinhaPIHAtual);
    // Needed because the apply returns at once while this flag is clear.
    tab.ParametroCurvaDigitado = true;
    ApplyCompound2Curve(project, ui);
}

// ---- Three centres and the access type ----

namespace {

// Shows a three-arc curve: centres, the key points with `prefix` after "Norte" and
// "Este", and their station labels after the recalculation.
struct Compound3Labels {
    // Norte and Este alternate, for centres 1, 2 and 3 in turn.
    std::array<const char*, 6> centres;
    std::array<const char*, 12> points;  // Norte and Este of PC, PCC1, PCC2, PT
    // One label per key point, in the same order as the points above: PC, PCC1, PCC2, PT.
    std::array<const char*, 4> stations;
    const char* prefix;
};

// Common tail of the three-centre and access types. The application is taken by value: the caller
// has already put its own fields and columns in it, and this copy is completed with tangents,
// centres and key points.
void ApplyCompound3(Project& project, Ui& ui, const Compound3Elements& e, CurveApplication a,
                    const Compound3Labels& l) {
    a.t1 = e.T1;
    a.t2 = e.T2;
    const long double centres[6] = {e.Centre1N, e.Centre1E, e.Centre2N, e.Centre2E, e.Centre3N, e.Centre3E};
    for (std::size_t i = 0; i < 6; ++i) a.fields.emplace_back(l.centres[i], Shown(centres[i]));
    const PlanPoint points[4] = {{e.PcN, e.PcE}, {e.Pcc1N, e.Pcc1E}, {e.Pcc2N, e.Pcc2E}, {e.PtN, e.PtE}};
    std::vector<std::pair<const char*, PlanPoint>> stations;
    for (std::size_t i = 0; i < 4; ++i) {
        // Point i owns labels 2i and 2i + 1; for i = 2, the PCC2, these are entries 4 and 5.
        ShowPoint(a, l.points[2 * i], l.points[2 * i + 1], l.prefix, points[i].N, points[i].E);
        stations.emplace_back(l.stations[i], points[i]);
    }
    a.first = points[0];
    a.last = points[3];
    Apply(project, ui, a, stations);
}

}  // namespace

void ApplyCompound3Curve(Project& project, Ui& ui) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    if (!tab.ParametroCurvaDigitado) return;
    std::array<long double, 6> v{};
    const auto site = ReadSite(project);
    bool readable = site.has_value();
    // The zero put in for an unreadable field never reaches the solver, since a single such field
    // makes the whole curve refused below.
    for (std::size_t i = 0; i < 6; ++i) {
        const auto x = Number(tab.Field(kCompound3Fields[i]));
        readable = readable && x;
        v[i] = x.value_or(0);
    }
    if (!readable) return Refuse(project, ui, CurveStatus::InvalidValue, kCompound3);
    // The fields hold radii first and then angles, while the solver takes the angles first. All
    // six are plain numbers, so a swapped order would compile unnoticed.
    const auto [R1, R2, R3, D1, D2, D3] = v;
    const Compound3Solution s = SolveCompound3Curve(D1, D2, D3, R1, R2, R3, site->deflection, site->place);
    if (s.status != CurveStatus::Ok) return Refuse(project, ui, s.status, kCompound3);
    const Compound3Elements& e = s.elements;
    CurveApplication a;
    // The angles are shown as the solver returns them, with no conversion from radians, unlike the
    // two-centre curve.
    const long double shown[6] = {e.R1, e.R2, e.R3, e.D1, e.D2, e.D3};
    for (std::size_t i = 0; i < 6; ++i) {
        a.fields.emplace_back(kCompound3Fields[i], Shown(shown[i]));
        a.columns.emplace_back(11 + static_cast<int>(i), Shown(shown[i]));
    }
    // The total deflection is stored as the tab shows it, after the six solved values in columns
    // 11 to 16.
    a.columns.emplace_back(17, tab.Field("aedtccc3"));
    a.fields.insert(a.fields.end(), {{"Label332", Shown(e.T1) + " m"}, {"Label333", Shown(e.T2) + " m"}});
    ApplyCompound3(project, ui, e, a,
                   {{"aec1n", "aec1e", "aec2n", "aec2e", "aec3n", "aec3e"},
                    {"lbpcn", "lbpce", "lbpcc1n", "lbpcc1e", "lbpcc2n", "lbpcc2e", "lbptn", "lbpte"},
                    {"lbpcest", "lbpcc1est", "lbpcc2est", "lbptest"},
                    " "});
}

void Compound3FieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    // Remembered before CurveFieldExit runs, so that the mark can be put back if the edit turns
    // out to have only emptied an angle.
    const bool pending = tab.CurvaHorizontalAlterada;
    std::string& text = tab.fields[field];
    if (!CurveFieldExit(project, text, textAtFocus, 3)) return;
    // Each row starts with the angle being left, followed by the other two. A radius matches no
    // row and goes straight to the completeness test.
    static const std::array<std::array<const char*, 3>, 3> kOrders = {{{"aed1ccc3", "aed2ccc3", "aed3ccc3"},
                                                                       {"aed2ccc3", "aed1ccc3", "aed3ccc3"},
                                                                       {"aed3ccc3", "aed1ccc3", "aed2ccc3"}}};
    for (const auto& order : kOrders) {
        if (field != order[0]) continue;
        const auto total = Number(tab.Field("aedtccc3"));
        if (!HoldsValue(text)) {
            tab.CurvaHorizontalAlterada = pending;  // nothing to derive or apply
            return;
        }
        // Every known angle takes the turning side of the PIH; one unknown angle
        // takes the rest of the deflection.
        if (total) {
            // d follows the row's order, not the panel's: d[0] is always the angle just edited.
            std::array<std::optional<long double>, 3> d;
            for (std::size_t i = 0; i < 3; ++i) d[i] = Number(tab.Field(order[i]));
            for (std::size_t i = 0; i < 3; ++i)
                if (d[i]) tab.fields[order[i]] = Shown(Signed(*d[i], *total));
            // The two passes try each of the other angles as the known one. With a total of -60,
            // 20 typed and 15 known, the third is 60 - 20 - 15 = 25, signed to -25. At most one
            // pass fills an angle; if all three are known, none is recomputed.
            for (auto [known, unknown] : {std::pair<std::size_t, std::size_t>{1, 2}, {2, 1}})
                if (d[0] && d[known] && !d[unknown]) {
                    d[unknown] = Signed(std::fabs(*total) - std::fabs(*d[0]) - std::fabs(*d[known]), *total);
                    tab.fields[order[unknown]] = Shown(*d[unknown]);
                }
        }
    }
    // The test is only that all six fields hold something. A text that is no number still reaches
    // the apply, which refuses it.
    bool complete = true;
    for (const char* f : kCompound3Fields) complete = complete && HoldsValue(tab.Field(f));
    if (complete) ApplyCompound3Curve(project, ui);
}

void ReloadCompound3Curve(Project& project, Ui& ui) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    for (std::size_t i = 0; i < 6; ++i)
        tab.fields[kCompound3Fields[i]] =
            project.pihgrid.Cell(pih::kParam1 + static_cast<int>(i), project.LinhaPIHAtual);
    // Opens the gate at the top of the apply, as in the other reloads.
    tab.ParametroCurvaDigitado = true;
    ApplyCompound3Curve(project, ui);
}

void ApplyAccessCurve(Project& project, Ui& ui) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    if (!tab.ParametroCurvaDigitado) return;
    const auto site = ReadSite(project);
    const auto p = Number(tab.Field("editc3afast")), R1 = Number(tab.Field("editc3raio1")),
               R2 = Number(tab.Field("editc3raio2"));
    // The third radius is not an input: the solver gets the offset field and two radii, and
    // editc3raio3 merely mirrors the first.
    if (!site || !p || !R1 || !R2) return Refuse(project, ui, CurveStatus::InvalidValue, kAccess);
    const Compound3Solution s = SolveAccessCurve(site->deflection, *p, *R1, *R2, site->place);
    if (s.status != CurveStatus::Ok) return Refuse(project, ui, s.status, kAccess);
    const Compound3Elements& e = s.elements;
    CurveApplication a;
    // Angles and first tangent are results here, shown in labels with their units and not stored.
    a.fields = {{"Label328", Shown(e.D1) + "°"},
                {"Label329", Shown(e.D2) + "°"},
                {"Label330", Shown(e.D3) + "°"},
                {"Label331", Shown(e.T1) + " m"}};
    // The inputs are stored as typed in the tab, radii before editc3afast, although the solver
    // takes editc3afast first. ReloadAccessCurve reads them in this stored order.
    a.columns = {{11, tab.Field("editc3raio1")}, {12, tab.Field("editc3raio2")}, {13, tab.Field("editc3afast")}};
    ApplyCompound3(project, ui, e, a,
                   {{"editcen1n", "editcen1e", "editcen2n", "editcen2e", "editcen3n", "editcen3e"},
                    {"lbpc3n", "lbpc3e", "lbpcc13n", "lbpcc13e", "lbpcc23n", "lbpcc23e", "lbpt3n", "lbpt3e"},
                    {"lbpc3est", "lbpcc13est", "lbpcc23est", "lbpt3est"},
                    ": "});
}

void AccessFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    std::string& text = tab.fields[field];
    if (!CurveFieldExit(project, text, textAtFocus, 3)) return;
    // Keeps the displayed third radius equal to the first, even while the other inputs are still
    // missing.
    if (field == "editc3raio1") tab.fields["editc3raio3"] = text;
    bool complete = true;
    for (const char* f : {"editc3afast", "editc3raio1", "editc3raio2"}) complete = complete && HoldsValue(tab.Field(f));
    if (complete) ApplyAccessCurve(project, ui);
}

void ReloadAccessCurve(Project& project, Ui& ui) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    const StringGrid& g = project.pihgrid;
    const int row = project.LinhaPIHAtual;
    // One stored radius fills both end fields, matching what the field exit does.
    tab.fields["editc3raio1"] = tab.fields["editc3raio3"] = g.Cell(pih::kParam1, row);
    tab.fields["editc3raio2"] = g.Cell(pih::kParam2, row);
    tab.fields["editc3afast"] = g.Cell(pih::kParam3, row);
    tab.ParametroCurvaDigitado = true;
    ApplyAccessCurve(project, ui);
}

// ---- Reverse curve ----

namespace {

// Pairs each edit of the first arc with the key that tells the solver which element was given. The
// edits of the second arc are absent because its values are only results.
constexpr std::pair<const char*, const char*> kReverseKeys[] = {{"aeraiorev1", "RAIO"},
                                                                {"aetangrev1", "DIST"},
                                                                {"aeafastrev1", "AFAST"},
                                                                {"aemeiarev1", "MORD"},
                                                                {"aedesenrev1", "DESENV"}};

// The five values and the centre of one circular curve into the edits ending in
// `suffix` ("rev1", "rev2") and the centre edits.
void ShowCircular(CurveApplication& a, const CircularElements& c, const char* suffix, const char* cN, const char* cE) {
    // Must stay in step with names below: "aeraio" with the suffix "rev1" forms "aeraiorev1",
    // which receives the radius.
    const long double values[5] = {c.Radius, c.Tangent, c.External, c.MiddleOrdinate, c.ArcLength};
    const char* names[5] = {"aeraio", "aetang", "aeafast", "aemeia", "aedesen"};
    for (std::size_t i = 0; i < 5; ++i) a.fields.emplace_back(std::string(names[i]) + suffix, Shown(values[i]));
    a.fields.emplace_back(cN, Shown(c.CentreN));
    a.fields.emplace_back(cE, Shown(c.CentreE));
}

}  // namespace

void ApplyReverseCurve(Project& project, Ui& ui, const std::string& key, const std::string& value) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    if (!tab.ParametroCurvaDigitado) return;
    const auto site = ReadSite(project);
    const auto number = Number(value);
    if (!site || !number) return Refuse(project, ui, CurveStatus::InvalidValue, kReverse);
    const int row = site->row;
    // The second arc sits at the next PIH, which therefore needs neighbours of its own; the last
    // interior PIH cannot start a reverse curve.
    const auto next = ReadPihNeighbourhood(project.pihgrid, row + 1);
    if (!next) return Refuse(project, ui, CurveStatus::NoSecondPih, kReverse);
    const ReverseSolution s = SolveReverseCurve(key, site->deflection, *number, site->place, *next);
    if (s.status != CurveStatus::Ok) return Refuse(project, ui, s.status, kReverse);
    const CircularElements &one = s.elements.First, &two = s.elements.Second;
    // The two PIHs are checked as the pair they become: the second arc starts
    // where the first ends, with no tangent between them to fit. A stored pair
    // shown again on its selection is neither fitted nor stored again.
    const bool storing = !tab.ShowingStoredCurve;
    StringGrid& g = project.pihgrid;
    // Both types are saved before being overwritten, so that a failed tangent check or a declined
    // radius can leave the two rows as they were.
    const std::string typeHere = g.Cell(pih::kCurveType, row), typeNext = g.Cell(pih::kCurveType, row + 1);
    auto restore = [&] {
        g.SetCell(pih::kCurveType, row, typeHere);
        g.SetCell(pih::kCurveType, row + 1, typeNext);
    };
    if (storing) {
        g.SetCell(pih::kCurveType, row, kReverse);
        g.SetCell(pih::kCurveType, row + 1, "Curva Circular");
        // A circular arc has equal tangents on both sides, so each one is passed twice.
        if (!CheckHorizontalTangents(project, row, one.Tangent, one.Tangent) ||
            !CheckHorizontalTangents(project, row + 1, two.Tangent, two.Tangent)) {
            restore();
            return RefuseHorizontalCurve(project, ui, {"Tangente Inválida !!!"});
        }
    }
    // Both radii are checked here because the second is always derived, and the first is too when
    // another element was typed. Declining either puts the types back, clears the flag and ends
    // the process without applying.
    if (!ConfirmMinimumRadius(project, ui, one.Radius) || !ConfirmMinimumRadius(project, ui, two.Radius)) {
        if (storing) restore();
        tab.ParametroCurvaDigitado = false;
        EndProcess(ui, true);
        return;
    }
    CurveApplication a;
    // These are the tangents at the current PIH, so only the first arc counts.
    a.t1 = a.t2 = one.Tangent;
    ShowCircular(a, one, "rev1", "aecen1n", "aecen1e");
    ShowCircular(a, two, "rev2", "aecen2n", "aecen2e");
    ShowPoint(a, "lbpcnrev1", "lbpcerev1", ": ", one.PcN, one.PcE);
    // The PT of the first arc is also the PC of the second, so one label pair serves both.
    ShowPoint(a, "lbptpcn", "lbptpce", ": ", one.PtN, one.PtE);
    ShowPoint(a, "lbptnrev2", "lbpterev2", ": ", two.PtN, two.PtE);
    const std::string r1 = Shown(one.Radius), r2 = Shown(two.Radius);
    // The current PIH keeps both radii. When storing, the next row also gets the second radius,
    // together with the word "Reversa".
    a.columns = {{11, r1}, {12, r2}};
    // The applied stretch covers both arcs, from the PC of the first to the PT of the second.
    a.first = {one.PcN, one.PcE};
    a.last = {two.PtN, two.PtE};
    // The next PIH holds the second arc before the recalculation stations both.
    if (storing) {
        g.SetCell(pih::kParam1, row + 1, r2);
        g.SetCell(pih::kParam2, row + 1, "Reversa");
    }
    Apply(project, ui, a, {{"lbpcestrev1", a.first}, {"lbptpcest", {one.PtN, one.PtE}}, {"lbptestrev2", a.last}});
}

bool ReverseFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    std::string& text = tab.fields[field];
    // An unchanged text is neither checked nor solved again, and the focus may leave.
    if (text == textAtFocus) return true;
    for (auto [name, key] : kReverseKeys) {
        if (field != name) continue;
        if (field == "aeraiorev1") {
            // The radius is checked before anything is changed: a text that is no
            // number keeps the focus with a message.
            const auto radius = Number(text);
            if (!radius || *radius <= 0) {
                ui.ErrorBox("Erro", "Raio inválido: \"" + Trim(text) + "\".");
                return false;
            }
            if (!ConfirmMinimumRadius(project, ui, *radius)) return false;
        }
        // The result is not needed, since the text is already known to have changed. It must run
        // before the apply, which receives the text as this call leaves it.
        CurveFieldExit(project, text, textAtFocus, 3);
        ApplyReverseCurve(project, ui, key, text);
    }
    // Focus is released even if the apply refused the curve; only the radius checks above hold it.
    return true;
}

void ReloadReverseCurve(Project& project, Ui& ui) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    // The first radius is enough: the second arc is solved again from the geometry.
    // ShowingStoredCurve is not set here, and while it is clear the apply writes the pair to the
    // table again.
    tab.fields["aeraiorev1"] = project.pihgrid.Cell(pih::kParam1, project.LinhaPIHAtual);
    tab.ParametroCurvaDigitado = true;
    ApplyReverseCurve(project, ui, "RAIO", tab.fields["aeraiorev1"]);
}

}  // namespace vialtrix
