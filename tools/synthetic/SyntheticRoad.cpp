// The synthetic road: a PIH polyline whose curves are sized before the PIHs are
// placed (so every curve fits between its neighbours), then the whole design
// driven through the program's own commands, step by step as the window runs them.
#include "tools/synthetic/SyntheticRoad.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/commands/curves/CircularCurveApply.h"
#include "core/commands/curves/CompoundCurveApply.h"
#include "core/commands/stationing/CurveTypes.h"
#include "core/commands/curves/Grade.h"
#include "core/commands/curves/HorizontalCurveTabCommands.h"
#include "core/commands/stationing/InsertedStations.h"
#include "core/geometry/horizontal/PihVertices.h"
#include "core/commands/curves/SpiralCurveApply.h"
#include "core/commands/stationing/StationEquations.h"
#include "core/commands/stationing/Stationing.h"
#include "core/geometry/terrain/TerrainModel.h"
#include "core/commands/curves/VerticalCurveEditor.h"
#include "core/project/DesignCriteria.h"
#include "core/project/Project.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"
#include "core/commands/sections/GroundSections.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/commands/sections/StationTemplates.h"
#include "core/commands/sections/Superelevation.h"
#include "core/commands/sections/TemplateAssignment.h"
#include "core/commands/sections/TerrainCommands.h"
#include "core/commands/sections/Widening.h"
#include "core/tables/InsertedStationColumns.h"

namespace vialtrix::synthetic {

namespace {

// ---------------------------------------------------------------------------
// The curves, planned before the PIHs are placed.

// Numbered as the curve tab's list of types, where a designer picks them.
enum class Kind {
    Circular = 0,
    Transition = 1,
    InverseTransition = 2,
    Compound2 = 3,
    Compound3 = 4,
    Access = 5,
    Reverse = 6,  // the first PIH of a reverse curve
    SpiralSpiral = 7,
    EntrySpiral = 8,
    ExitSpiral = 9,
    CircularSpiral = 10,
    ReversePartner,  // the second PIH of a reverse curve, a circular curve turning the other way
};

// One curve: its size (angles unsigned, in degrees) and the tangents it takes at
// most on either side of its PIH, which size the legs.
struct CurvePlan {
    Kind kind = Kind::Circular;
    long double deflection = 0;  // signed once planned, positive to the right
    long double r1 = 0, r2 = 0, r3 = 0;
    long double ls1 = 0, ls2 = 0;
    long double d1 = 0, d2 = 0;  // partial angles of the compound curves
    long double offset = 0;      // access type: the offset of the middle arc
    long double back = 0, forward = 0;
    long double clearance = 25;  // straight left on each leg beside the curve
};

long double TanHalf(long double degrees) { return std::tan(DegToRad(std::fabs(degrees)) / 2); }

// Upper bounds of the tangents: the circular tangent of the largest radius plus
// the longest spiral (a spiral shifts the arc back by less than its length).
void SizeTangents(CurvePlan& c) {
    const long double t = std::max({c.r1, c.r2, c.r3}) * TanHalf(c.deflection);
    const long double ls = std::max(c.ls1, c.ls2);
    switch (c.kind) {
        case Kind::Circular: c.back = c.forward = t; break;
        case Kind::Reverse: c.back = c.forward = c.r1 * TanHalf(c.deflection); break;
        case Kind::ReversePartner: c.back = c.forward = c.r2 * TanHalf(c.deflection); break;
        case Kind::Transition:
        case Kind::CircularSpiral: c.back = c.forward = t + ls; break;
        case Kind::Compound2:
        case Kind::Compound3:
        case Kind::Access: c.back = c.forward = 1.1L * t; break;
        case Kind::SpiralSpiral: c.back = c.forward = 1.2L * ls; break;
        case Kind::EntrySpiral:
        case Kind::ExitSpiral: c.back = c.forward = ls; break;
        case Kind::InverseTransition:
            // A loop: it starts past its PIH and returns to the forward line before
            // it; long straight legs keep it clear of the curves beside it.
            c.back = c.forward = 0;
            c.clearance = 150;
            break;
    }
}

// Every type the curve tab offers, once, in the order the road meets them. The
// reverse curve takes two PIHs.
std::vector<CurvePlan> ShowcaseCurves() {
    auto c = [](Kind k, long double deflection) {
        CurvePlan p;
        p.kind = k;
        p.deflection = deflection;
        return p;
    };
    std::vector<CurvePlan> v;
    CurvePlan p = c(Kind::Circular, 24);
    p.r1 = 450;
    v.push_back(p);
    p = c(Kind::Transition, 30);
    p.r1 = 380, p.ls1 = p.ls2 = 70;
    v.push_back(p);
    p = c(Kind::Compound2, 32);
    p.r1 = 600, p.r2 = 350, p.d1 = 12;
    v.push_back(p);
    p = c(Kind::Transition, 28);  // unequal spirals
    p.r1 = 420, p.ls1 = 50, p.ls2 = 90;
    v.push_back(p);
    p = c(Kind::Compound3, 34);
    p.r1 = 650, p.r2 = 380, p.r3 = 650, p.d1 = 9, p.d2 = 14;
    v.push_back(p);
    p = c(Kind::SpiralSpiral, 18);
    p.ls1 = p.ls2 = 90;
    v.push_back(p);
    p = c(Kind::Reverse, 22);
    p.r1 = 500;
    v.push_back(p);
    p = c(Kind::ReversePartner, 24);
    p.r2 = 550;
    v.push_back(p);
    p = c(Kind::Access, 40);
    p.r1 = p.r3 = 420, p.r2 = 210, p.offset = 2.5L;
    v.push_back(p);
    p = c(Kind::EntrySpiral, 10);
    p.ls1 = 100;
    v.push_back(p);
    p = c(Kind::ExitSpiral, 10);
    p.ls1 = 100;
    v.push_back(p);
    p = c(Kind::CircularSpiral, 26);
    p.r1 = 400, p.ls2 = 80;
    v.push_back(p);
    p = c(Kind::InverseTransition, 70);  // an access loop
    p.r1 = 70, p.ls1 = p.ls2 = 40;
    v.push_back(p);
    return v;
}

// A deterministic source of numbers in [lo, hi): the engine's raw output, which
// the standard fixes, so every platform lays out the same road.
class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}
    long double Uniform(long double lo, long double hi) {
        return lo + (hi - lo) * static_cast<long double>(engine_() - engine_.min()) /
                        (static_cast<long double>(engine_.max() - engine_.min()) + 1);
    }

private:
    std::mt19937 engine_;
};

// The curves after the showcase: circular and transition curves in turn.
CurvePlan FillerCurve(int index, Dice& dice) {
    CurvePlan p;
    p.deflection = dice.Uniform(10, 26);
    if (index % 2 == 0) {
        p.kind = Kind::Circular;
        p.r1 = std::round(dice.Uniform(250, 650) / 10) * 10;
    } else {
        p.kind = Kind::Transition;
        p.r1 = std::round(dice.Uniform(250, 600) / 10) * 10;
        p.ls1 = std::round(dice.Uniform(40, 100) / 10) * 10;
        p.ls2 = index % 4 == 1 ? p.ls1 : std::round(dice.Uniform(40, 100) / 10) * 10;
        // The spirals turn (Ls1 + Ls2) / 2R; the arc keeps a fifth of the deflection.
        p.deflection = std::max(p.deflection, RadToDeg((p.ls1 + p.ls2) / (2 * p.r1)) / 0.8L);
    }
    return p;
}

constexpr long double kBaseAzimuth = 60;  // the road's general direction
constexpr PlanPoint kOrigin{7420000, 610000};

// The curves of the interior PIHs with their signs: the road winds about its
// general direction, turning back towards it once it strays.
std::vector<CurvePlan> PlanCurves(const RoadSpec& spec) {
    std::vector<CurvePlan> curves = spec.everyCurveType ? ShowcaseCurves() : std::vector<CurvePlan>{};
    const int interior = std::max(spec.pihCount - 2, std::max(static_cast<int>(curves.size()), 1));
    Dice dice(spec.seed);
    for (int i = static_cast<int>(curves.size()); i < interior; ++i) curves.push_back(FillerCurve(i, dice));
    long double heading = kBaseAzimuth, sign = 1;
    for (CurvePlan& c : curves) {
        if (c.kind == Kind::ReversePartner)
            sign = -sign;
        else if (heading - kBaseAzimuth > 8)
            sign = -1;
        else if (heading - kBaseAzimuth < -8)
            sign = 1;
        else
            sign = -sign;
        c.deflection = sign * std::fabs(c.deflection);
        heading += c.deflection;
        SizeTangents(c);
    }
    return curves;
}

// Leg k joins PIH k to PIH k + 1 (the start point is PIH 0): the tangents of the
// curves at both ends and their clearance, then an even share of what is left of
// the length asked for. The leg inside a reverse curve is exactly its two
// tangents: the second radius follows from it.
std::vector<long double> LegLengths(const RoadSpec& spec, const std::vector<CurvePlan>& curves) {
    const std::size_t n = curves.size() + 1;
    std::vector<long double> legs(n, 0);
    std::vector<bool> stretchable(n, true);
    for (std::size_t k = 0; k < n; ++k) {
        const CurvePlan* before = k > 0 ? &curves[k - 1] : nullptr;
        const CurvePlan* after = k < curves.size() ? &curves[k] : nullptr;
        if (before && before->kind == Kind::Reverse) {
            legs[k] = before->back + after->back;
            stretchable[k] = false;
            continue;
        }
        const long double clear = std::max(before ? before->clearance : 25, after ? after->clearance : 25);
        legs[k] = (before ? before->forward : 0) + (after ? after->back : 0) + clear;
    }
    long double total = 0;
    int shares = 0;
    for (std::size_t k = 0; k < n; ++k) {
        total += legs[k];
        shares += stretchable[k] ? 1 : 0;
    }
    const long double extra = std::max<long double>(0, spec.length - total) / std::max(shares, 1);
    for (std::size_t k = 0; k < n; ++k)
        if (stretchable[k]) legs[k] = std::round(legs[k] + extra);
    return legs;
}

// The PIHs to the millimetre, as the project file keeps them: a reopened project
// stations exactly as the one that was saved.
long double Millimetre(long double x) { return std::round(x * 1000) / 1000; }

std::vector<PlanPoint> PlacePihs(const std::vector<CurvePlan>& curves, const std::vector<long double>& legs) {
    std::vector<PlanPoint> points = {kOrigin};
    long double heading = kBaseAzimuth;
    for (std::size_t k = 0; k < legs.size(); ++k) {
        const PlanPoint next = PointAlong(points.back().N, points.back().E, legs[k], heading);
        points.push_back({Millimetre(next.N), Millimetre(next.E)});
        if (k < curves.size()) heading += curves[k].deflection;
    }
    return points;
}

// ---------------------------------------------------------------------------
// Running the program's commands.

// The Ui the commands of one build talk to: status and progress go on to the
// caller's Ui; messages, questions and process log lines are kept, and a step
// that produced any of them fails. The CAD program is absent on purpose: its
// error box is expected and ignored.
class StepUi : public TestUi {
public:
    explicit StepUi(Ui& outer) : outer_(outer) {}

    Answer ErrorBox(const std::string& caption, const std::string& text) override {
        if (caption.find("AutoCAD") == std::string::npos) TestUi::ErrorBox(caption, text);
        return Answer::Ok;
    }
    void SetStatusText(int panel, const std::string& text) override {
        TestUi::SetStatusText(panel, text);
        outer_.SetStatusText(panel, text);
    }
    void SetProgress(int position, int maximum) override { outer_.SetProgress(position, maximum); }
    void ProcessEvents() override { outer_.ProcessEvents(); }

    // Throws naming `step` when anything was reported since the last check, apart
    // from the warning about curves whose tangent is too short for the superelevation
    // to pass from one to the other (the road's reverse curve has no tangent at all).
    void Check(const std::string& step) {
        std::string report;
        for (const Box& b : errors) report += " [" + b.caption + ": " + b.text + "]";
        for (const Box& b : questions) report += " [" + b.caption + ": " + b.text + "]";
        auto add = [&](const std::string& line) {
            if (!line.starts_with("Aviso -> Tangente curta") && !line.starts_with("------> PIH "))
                report += " [" + line + "]";
        };
        for (const LogShow& s : logShows)
            for (const std::string& line : s.lines) add(line);
        for (const std::string& line : Log().Lines()) add(line);
        errors.clear();
        questions.clear();
        logShows.clear();
        Log().Clear();
        if (!report.empty()) throw std::runtime_error(step + " failed:" + report);
    }
    void Status(const std::string& text) { outer_.SetStatusText(0, text); }

private:
    Ui& outer_;
};

void Require(bool condition, const std::string& step) {
    if (!condition) throw std::runtime_error(step + " failed");
}

std::string Fixed(long double x, int decimals) { return FormatField(FormatReal(x), 15, 0, decimals); }

// ---- Horizontal curves, through the curve tab ----

using FieldExit = void (*)(Project&, Ui&, const std::string&, const std::string&);

// A value typed into a field of the curve tab and the field left.
void Type(Project& p, Ui& ui, FieldExit exit, const char* field, const std::string& text) {
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    const std::string before = tab.Field(field);
    tab.ParametroCurvaDigitado = true;
    tab.fields[field] = text;
    exit(p, ui, field, before);
}

void ReverseExit(Project& p, Ui& ui, const std::string& field, const std::string& before) {
    ReverseFieldExit(p, ui, field, before);
}

// The text of the type in the curve tab's list.
std::string TypeText(Kind k) {
    const CurveType* type = CurveTypeAtComboIndex(k == Kind::ReversePartner ? 0 : static_cast<int>(k));
    return type ? std::string(type->text) : std::string();
}

// Selects the PIH of `row` in the tree, chooses the curve's type in the list and
// enters its values as a designer would.
void ApplyCurve(Project& p, StepUi& ui, int row, const CurvePlan& c) {
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    tab.selectedNode = row - 1;
    LoadSelectedPihCurve(p, ui);
    cb1Change(p, ui, TypeText(c.kind));
    tab.ParametroCurvaDigitado = true;
    const std::string sign = c.deflection < 0 ? "-" : "";
    switch (c.kind) {
        case Kind::Circular: Type(p, ui, CircularFieldExit, "rcc", Fixed(c.r1, 3)); break;
        case Kind::Transition:
            ApplyTransitionCurve(p, ui, Fixed(c.r1, 3), Fixed(c.ls1, 3), Fixed(c.ls2, 3), "1");
            break;
        case Kind::CircularSpiral: ApplyCircularSpiral(p, ui, Fixed(c.r1, 3), Fixed(c.ls2, 3), "1"); break;
        case Kind::InverseTransition:
            ApplyInverseTransition(p, ui, Fixed(c.r1, 3), Fixed(c.ls1, 3), Fixed(c.ls2, 3));
            break;
        case Kind::SpiralSpiral: ApplySpiralSpiral(p, ui, Fixed(c.ls1, 3), Fixed(c.ls2, 3)); break;
        case Kind::EntrySpiral: ApplyEntrySpiral(p, ui, Fixed(c.ls1, 3)); break;
        case Kind::ExitSpiral: ApplyExitSpiral(p, ui, Fixed(c.ls1, 3)); break;
        case Kind::Compound2:
            // The tangents are left to the solver; the second angle follows from the first.
            for (const char* f : {"AlignEditt1ccc2", "AlignEditt2ccc2"}) Type(p, ui, Compound2FieldExit, f, "*");
            Type(p, ui, Compound2FieldExit, "AlignEditr1ccc2", Fixed(c.r1, 3));
            Type(p, ui, Compound2FieldExit, "AlignEditr2ccc2", Fixed(c.r2, 3));
            Type(p, ui, Compound2FieldExit, "AlignEditd1ccc2", sign + Fixed(c.d1, 3));
            break;
        case Kind::Compound3:
            Type(p, ui, Compound3FieldExit, "aer1ccc3", Fixed(c.r1, 3));
            Type(p, ui, Compound3FieldExit, "aer2ccc3", Fixed(c.r2, 3));
            Type(p, ui, Compound3FieldExit, "aer3ccc3", Fixed(c.r3, 3));
            Type(p, ui, Compound3FieldExit, "aed1ccc3", sign + Fixed(c.d1, 3));
            Type(p, ui, Compound3FieldExit, "aed3ccc3", "*");
            Type(p, ui, Compound3FieldExit, "aed2ccc3", sign + Fixed(c.d2, 3));
            break;
        case Kind::Access:
            Type(p, ui, AccessFieldExit, "editc3raio1", Fixed(c.r1, 3));
            Type(p, ui, AccessFieldExit, "editc3raio2", Fixed(c.r2, 3));
            Type(p, ui, AccessFieldExit, "editc3afast", Fixed(c.offset, 3));
            break;
        case Kind::Reverse: Type(p, ui, ReverseExit, "aeraiorev1", Fixed(c.r1, 3)); break;
        case Kind::ReversePartner: return;  // stored with the first PIH of the pair
    }
    const std::string pih = "PIH " + p.pihgrid.Cell(1, row) + " (" + TypeText(c.kind) + ")";
    ui.Check("Curva horizontal do " + pih);
    Require(p.pihgrid.Cell(10, row) == TypeText(c.kind), "Curva horizontal do " + pih);
}

void EnterPihsAndCurves(Project& p, StepUi& ui, const std::vector<PlanPoint>& pihs,
                        const std::vector<CurvePlan>& curves) {
    ui.Status("Gerando PIHs e curvas horizontais ...");
    WritePihVertices(p.pihgrid, pihs);
    Require(p.pihgrid.RowCount() == static_cast<int>(pihs.size()) + 1, "Tabela de PIHs");
    p.TangentesPIH.assign(static_cast<std::size_t>(2 * (p.pihgrid.RowCount() - 3)), 0);
    FillPihTree(p);
    for (std::size_t i = 0; i < curves.size(); ++i) ApplyCurve(p, ui, static_cast<int>(i) + 2, curves[i]);
}

// ---- Stations ----

int LastStationRow(const Project& p) { return p.estgrid.RowCount() - 1; }

long double Progressiva(const Project& p, int row) {
    long double x = 0;
    Require(TryStrToFloatDot(p.estgrid.Cell(3, row), x), "Progressiva da estaca " + std::to_string(row));
    return x;
}

// The row of the first station at or after progressiva x.
int RowAtOrAfter(const Project& p, long double x) {
    int lo = 1, hi = LastStationRow(p);
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (Progressiva(p, mid) < x)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The first whole station (a label of its own, no equation) at or after x.
int WholeStationRow(const Project& p, long double x) {
    for (int r = RowAtOrAfter(p, x); r < LastStationRow(p); ++r) {
        const std::string& label = p.estgrid.Cell(1, r);
        if (label.find_first_of("+= ") == std::string::npos && Trim(p.estgrid.Cell(2, r)).empty()) return r;
    }
    throw std::runtime_error("Nenhuma estaca inteira após a progressiva " + Fixed(x, 3));
}

void InsertStations(Project& p, StepUi& ui, long double length) {
    ShowInsertedStations(p);
    const std::pair<long double, const char*> stations[] = {
        {0.13L * length + 7.3L, "Bueiro"}, {0.47L * length + 3.1L, "Acesso"}, {0.81L * length + 11.9L, "Mata-burro"}};
    int row = 1;
    for (const auto& [x, description] : stations) {
        if (p.estf.RowCount() <= row) p.estf.SetRowCount(row + 1);
        p.estf.SetCell(inserted::kIndex, row, std::to_string(row));
        p.estf.SetCell(inserted::kProgressiva, row, Fixed(x, 3));
        estfAfterEdit(p, ui, inserted::kProgressiva, row);
        p.estf.SetCell(inserted::kDescription, row, description);
        ++row;
    }
    ui.Check("Inserir Estacas");
}

void EnterStationEquation(Project& p, StepUi& ui, long double length) {
    StringGrid g = StationEquationGrid(p);
    const int from = WholeStationRow(p, 0.35L * length), to = WholeStationRow(p, 0.55L * length);
    const long double interval = StrToFloatDot(p.settings.incremento);
    // The stretch takes a numbering 100 m ahead, as where two contracts meet.
    g.SetCell(kEqOld, 1, p.estgrid.Cell(1, from));
    g.SetCell(kEqNew, 1, DistanceToLabel(Progressiva(p, from) + 100, interval));
    estacasAfterEdit(p, g, kEqOld, 1, ui);
    g.SetCell(kEqOld, 2, p.estgrid.Cell(1, to));
    estacasAfterEdit(p, g, kEqOld, 2, ui);
    Require(StationEquationRowsComplete(g), "Igualdade de Estacas");
    EnterStationEquations(p, ui, &g);
    ui.Check("Igualdade de Estacas");
}

void Station(Project& p, StepUi& ui) {
    bcalcestClick(p, ui);
    ui.Check("Calcular Estaqueamento");
    Require(LastStationRow(p) > 2, "Calcular Estaqueamento (nenhuma estaca)");
}

// ---- Vertical alignment ----

struct Piv {
    long double x = 0, z = 0;
};

// PIVs about every 300 m at the ground's mean elevation around them, grades held
// within 7 %.
std::vector<Piv> PlanPivs(const Project& p) {
    const int last = LastStationRow(p);
    const long double length = Progressiva(p, last);
    const int count = std::max(3, static_cast<int>(std::lround(length / 300)) + 1);
    std::vector<Piv> pivs;
    for (int k = 0; k < count; ++k) {
        const long double x = length * k / (count - 1);
        long double sum = 0;
        int n = 0;
        for (int r = RowAtOrAfter(p, x - 60); r <= last && Progressiva(p, r) <= x + 60; ++r) {
            sum += GroundElevation(static_cast<double>(StrToFloatDot(p.estgrid.Cell(5, r))),
                                   static_cast<double>(StrToFloatDot(p.estgrid.Cell(4, r))));
            ++n;
        }
        pivs.push_back({x, std::round(sum / std::max(n, 1) * 1000) / 1000});
    }
    for (std::size_t k = 1; k < pivs.size(); ++k) {
        const long double rise = 0.07L * (pivs[k].x - pivs[k - 1].x);
        pivs[k].z = std::clamp(pivs[k].z, pivs[k - 1].z - rise, pivs[k - 1].z + rise);
    }
    return pivs;
}

// The PIV table as the PIV import fills it: number, name, description,
// progressiva, elevation, and the grade and length of the tangent each row leaves.
void WritePivRows(Project& p, const std::vector<Piv>& pivs) {
    StringGrid& g = p.pivgrid;
    ClearGrid(g, 1);
    g.SetRowCount(static_cast<int>(pivs.size()) + 1);
    for (std::size_t k = 0; k < pivs.size(); ++k) {
        const int r = static_cast<int>(k) + 1;
        g.SetCell(0, r, std::to_string(r));
        g.SetCell(1, r, std::to_string(r));
        g.SetCell(3, r, Fixed(pivs[k].x, 3));
        g.SetCell(4, r, Fixed(pivs[k].z, 3));
        if (k + 1 == pivs.size()) continue;
        const Piv& next = pivs[k + 1];
        g.SetCell(5, r, Fixed((next.z - pivs[k].z) / (next.x - pivs[k].x) * 100, 2));
        g.SetCell(6, r, Fixed(std::hypot(next.x - pivs[k].x, next.z - pivs[k].z), 3));
    }
    p.TangentesPIV.assign(static_cast<std::size_t>(2 * std::max<int>(static_cast<int>(pivs.size()) - 2, 0)), 0);
}

// A parabola at every interior PIV, 50 m per percent of grade change, kept
// within 45 % of the tangents on either side.
void EnterVerticalCurves(Project& p, StepUi& ui, const std::vector<Piv>& pivs) {
    PivPanel panel;
    FillPivTree(p, panel);
    for (std::size_t k = 1; k + 1 < pivs.size(); ++k) {
        const long double g1 = (pivs[k].z - pivs[k - 1].z) / (pivs[k].x - pivs[k - 1].x) * 100;
        const long double g2 = (pivs[k + 1].z - pivs[k].z) / (pivs[k + 1].x - pivs[k].x) * 100;
        const long double room = 0.9L * std::min(pivs[k].x - pivs[k - 1].x, pivs[k + 1].x - pivs[k].x);
        const long double l = std::floor(std::clamp<long double>(50 * std::fabs(g2 - g1), 60, room) / 10) * 10;
        panel.selected = static_cast<int>(k);
        LoadSelectedPivCurve(p, panel, ui);
        panel.cb2 = kParabolaCurve;
        cb2Change(p, panel, ui);
        ParabolaFieldKeyPress(panel);
        panel.dtl = Fixed(l, 3);
        ParabolaFieldExit(p, panel, ui, ParabolaField::dtl);
        const std::string step = "Curva vertical do PIV " + std::to_string(k + 1);
        ui.Check(step);
        Require(p.pivgrid.Cell(10, static_cast<int>(k) + 1) == kParabolaCurve, step);
    }
}

// ---- Terrain, geology, sections ----

void EnterBoreholes(Project& p, long double length) {
    StringGrid& g = p.sgnivelgeo;
    const int count = std::max(2, static_cast<int>(length / 2000) + 1);
    g.SetRowCount(count + 1);
    for (int k = 0; k < count; ++k) {
        const int r = k + 1;
        const long double t = static_cast<long double>(k) / (count - 1);
        const int station = k == 0 ? 1 : WholeStationRow(p, std::min(t * length, length - 60));
        // Depths below the ground, each bottom below the one above it.
        const long double topsoil = 0.2L + 0.1L * (k % 3);
        const long double first = topsoil + 1.3L + 0.5L * (k % 4);
        const long double second = first + 1.0L + 0.5L * (k % 3);
        const long double depths[4] = {topsoil, first, second, second + 2.0L + 0.5L * (k % 2)};
        g.SetCell(0, r, std::to_string(r));
        g.SetCell(1, r, p.estgrid.Cell(1, station));
        for (int c = 0; c < 4; ++c) g.SetCell(2 + c, r, Fixed(depths[c], 3));
        for (int c = 6; c <= 8; ++c) g.SetCell(c, r, "0.000");
    }
}

// The farthest the axis strays from the PIH polyline's points, so the terrain
// reaches every section.
long double AxisReach(const Project& p, const std::vector<PlanPoint>& pihs) {
    long double reach = 0;
    std::size_t k = 0;
    for (int r = 1; r <= LastStationRow(p); ++r) {
        const PlanPoint a{StrToFloatDot(p.estgrid.Cell(4, r)), StrToFloatDot(p.estgrid.Cell(5, r))};
        // The nearest of the legs around the last one found: the axis runs along them in order.
        long double best = 1e30L;
        for (std::size_t j = (k > 2 ? k - 2 : 0); j + 1 < pihs.size() && j < k + 4; ++j) {
            const PlanPoint &s = pihs[j], &e = pihs[j + 1];
            const long double dn = e.N - s.N, de = e.E - s.E, len2 = dn * dn + de * de;
            const long double t = std::clamp(((a.N - s.N) * dn + (a.E - s.E) * de) / len2, 0.0L, 1.0L);
            const long double d = std::hypot(a.N - s.N - t * dn, a.E - s.E - t * de);
            if (d < best) best = d, k = j;
        }
        reach = std::max(reach, best);
    }
    return reach;
}

void BuildTerrain(Project& p, StepUi& ui, const RoadSpec& spec, const std::string& folder,
                  const std::vector<PlanPoint>& pihs) {
    ui.Status("Gerando o modelo digital do terreno ...");
    CorridorSpec corridor = spec.terrain;
    const long double sectionWidth = std::max(StrToFloatDot(p.settings.Edit31), StrToFloatDot(p.settings.Edit32)) + 30;
    // Whole 5 m, so that the terrain does not move with every fraction of a millimetre
    // of the axis.
    corridor.halfWidth = std::max(corridor.halfWidth, 5 * std::ceil((AxisReach(p, pihs) + sectionWidth) / 5));
    const std::string name = spec.name + ".mdt";
    Require(WriteCorridorTerrain(corridor, pihs, folder + "/" + name) > 0, "Modelo digital do terreno");
    p.settings.Edit15 = name;
    Edit15Change(p);
}

void Interpolate(Project& p, StepUi& ui) {
    ReinterpolateStationsAndSections(p, ui);
    ui.Check("Interpolar Estaqueamento e Seções");
    for (int r = 1; r <= LastStationRow(p); ++r)
        Require(p.SecoesPrimitivo[static_cast<std::size_t>(r)].NumPontos >= 2,
                "Seção do terreno da estaca " + p.estgrid.Cell(1, r));
}

// ---- Templates ----

// The two-lane template shipped in the program folder's template folder (the
// default "Diretório das Secoes Tipo"); the folder is a setting of the program,
// not of the project file, so the example finds it wherever it lies.
constexpr const char* kTemplate = "Pista Simples";

long double Height(const Project& p, int row) {
    long double grade = 0, ground = 0;
    if (!TryStrToFloatDot(p.estgrid.Cell(7, row), grade) || !TryStrToFloatDot(p.estgrid.Cell(6, row), ground)) return 0;
    return grade - ground;
}

// The template on the first station, and a bridge ("Obra de Arte") where the grade
// runs highest above the ground: the stations within 40 m of that point.
void AssignTemplates(Project& p, StepUi& ui, bool bridge) {
    InserirSeo1Click(p, ui, 1, kTemplate);
    ui.Check("Inserir Seção Tipo");
    Require(TemplateCell(p, 1) == kTemplate, "Inserir Seção Tipo");
    if (!bridge) return;
    const int last = LastStationRow(p);
    int top = 2;
    for (int r = 2; r < last; ++r)
        if (Height(p, r) > Height(p, top)) top = r;
    const long double x = Progressiva(p, top);
    const int first = std::max(2, RowAtOrAfter(p, x - 40)), after = std::min(last, RowAtOrAfter(p, x + 40) + 1);
    ObradeArte1Click(p, first);
    InserirSeo1Click(p, ui, after, kTemplate);
    ui.Check("Obra de Arte");
}

// ---- Superelevation and widening ----

// The design criteria of a Class 2 road on level ground (80 km/h, minimum radius
// 230 m, 8 %), which the curves of the road are sized for, and the CO vehicle;
// then "Super Elevação" and "Super Largura" ticked and calculated, so that
// "Calcular Projeto" turns and widens the platform in every curve.
void EnterSuperelevationAndWidening(Project& p, StepUi& ui) {
    ui.Status("Calculando Super Elevação e Super Largura ...");
    SetGroupClasse(p, 2);
    SetGroupRelevo(p, 0);
    p.settings.radiogabarito = 0;  // "Veículos CO"
    radiogabaritoClick(p);
    p.settings.checkelevacao = p.settings.checklargura = true;
    FillSuperelevationCurveGrid(p);
    btncalcularClick(p, ui);
    ui.Check("Calcular Super Elevação");
    Require(p.SuperElevacaoCalculada, "Calcular Super Elevação");
    btncalclarguraClick(p, ui);
    ui.Check("Calcular Super Largura");
    Require(p.SuperLarguraCalculada, "Calcular Super Largura");
}

// ---- Checks of the result ----

int CountVolumeRows(const Project& p) {
    int n = 0;
    for (int r = 1; r < p.volgrid.RowCount(); ++r) {
        long double v = 0;
        for (int c = 1; c < kVolumeBaseColumns; ++c)
            if (TryStrToFloatDot(p.volgrid.Cell(c, r), v) && v != 0) {
                ++n;
                break;
            }
    }
    return n;
}

// A cell as the project file gives it back: a starred cell ("no value") comes back empty.
std::string Stored(const std::string& cell) { return cell.starts_with('*') ? std::string() : cell; }

void CheckReopened(const Project& built, const std::string& path, StepUi& ui) {
    Project reopened;
    const bool read = OpenProject(reopened, ui, path);
    ui.Check("Abrir " + path);
    Require(read, "Abrir " + path);
    for (int r = 0; r < built.estgrid.RowCount(); ++r)
        for (int c : {1, 3, 4, 5, 6, 7, 8})
            Require(Stored(reopened.estgrid.Cell(c, r)) == Stored(built.estgrid.Cell(c, r)),
                    "Reabrir: estaca " + built.estgrid.Cell(1, r));
    Require(reopened.estgrid.RowCount() == built.estgrid.RowCount(), "Reabrir: estacas");
    Require(reopened.volgrid.RowCount() == built.volgrid.RowCount() && CountVolumeRows(reopened) > 0,
            "Reabrir: volumes");
    for (int r = 1; r < built.volgrid.RowCount(); ++r)
        Require(Stored(reopened.volgrid.Cell(kVolumeBaseColumns - 1, r)) ==
                    Stored(built.volgrid.Cell(kVolumeBaseColumns - 1, r)),
                "Reabrir: volumes da linha " + std::to_string(r));
}

}  // namespace

std::vector<PlanPoint> LayOutPihs(const RoadSpec& spec) {
    const std::vector<CurvePlan> curves = PlanCurves(spec);
    return PlacePihs(curves, LegLengths(spec, curves));
}

// The culvert report beside the project (same name, ".rpr"), as the drainage
// design hands it over: one "SGDR" line per station row, the label in characters
// 6-20, the first culvert type's count in 70-79 and the second's in 85-94 (always
// written: an empty second count ends the report). A cell culvert of 1.00 m at the
// inserted station "Bueiro", a pipe of 0.80 m at the lowest ground of every stretch
// of 600 m under a fill of 1 m or more.
void WriteCulvertReport(const Project& p, const std::string& path) {
    const int last = LastStationRow(p);
    std::vector<long double> ground(static_cast<std::size_t>(last) + 1, 1e30L), grade = ground;
    for (int r = 1; r <= last; ++r) {
        long double g = 0, z = 0;
        if (TryStrToFloatDot(Trim(p.estgrid.Cell(6, r)), g)) ground[static_cast<std::size_t>(r)] = g;
        if (TryStrToFloatDot(Trim(p.estgrid.Cell(7, r)), z)) grade[static_cast<std::size_t>(r)] = z;
    }
    const auto lowest = [&](int r) {
        const long double g = ground[static_cast<std::size_t>(r)];
        if (g >= 1e29L || grade[static_cast<std::size_t>(r)] >= 1e29L || grade[static_cast<std::size_t>(r)] - g < 1)
            return false;
        for (int k = std::max(1, r - 15); k <= std::min(last, r + 15); ++k)
            if (ground[static_cast<std::size_t>(k)] < g || (ground[static_cast<std::size_t>(k)] == g && k < r))
                return false;
        return true;
    };
    std::vector<std::string> lines;
    for (int r = 1; r <= last; ++r) {
        std::string label, first = "0", second = "0";
        if (Trim(p.estgrid.Cell(2, r)) == "Bueiro") {
            label = "BSCC 1.00x1.00", second = "1";
        } else if (lowest(r)) {
            label = "BSTC D=0.80", first = "1";
        }
        char line[128];
        std::snprintf(line, sizeof line, "SGDR %-15.15s%49s%-10s%5s%-10s", label.c_str(), "", first.c_str(), "",
                      second.c_str());
        lines.emplace_back(line);
    }
    WriteTextLines(path, lines);
}

std::string BuildRoadProject(const RoadSpec& spec, const std::string& folder, Ui& outerUi, Project& project) {
    StepUi ui(outerUi);
    Project& p = project;
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + spec.name + ".prj";
    p.ArquivoProjeto = path;
    p.settings.estbox = false;  // every step below is run once, in order
    p.settings.Greidebox = false;
    p.settings.autobox = false;
    p.settings.cbinter = false;
    p.settings.Edit31 = p.settings.Edit32 = "40";  // sections wide enough for the slopes
    p.Edit1 = "Departamento de Estradas de Rodagem";
    p.Edit2 = "Projeto Geométrico da Rodovia " + spec.name;
    p.Edit3 = "Serra Verde";
    p.Edit4 = "Entr. BR-101 - Serra Verde";
    p.Edit57 = "Região serrana";

    const std::vector<CurvePlan> curves = PlanCurves(spec);
    const std::vector<PlanPoint> pihs = PlacePihs(curves, LegLengths(spec, curves));
    EnterPihsAndCurves(p, ui, pihs, curves);
    const long double length = spec.length;
    if (spec.designExtras) InsertStations(p, ui, length);
    ui.Status("Calculando o estaqueamento ...");
    Station(p, ui);
    const long double axisLength = Progressiva(p, LastStationRow(p));
    if (spec.designExtras) EnterStationEquation(p, ui, axisLength);

    ui.Status("Gerando PIVs e curvas verticais ...");
    const std::vector<Piv> pivs = PlanPivs(p);
    WritePivRows(p, pivs);
    EnterVerticalCurves(p, ui, pivs);
    Station(p, ui);  // the PCV and PTV stations

    BuildTerrain(p, ui, spec, folder, pihs);
    if (spec.designExtras) EnterBoreholes(p, axisLength);
    Interpolate(p, ui);  // the geological levels first, then the sections
    Require(!spec.designExtras || p.PerfisGeologicos.size() == static_cast<std::size_t>(LastStationRow(p)),
            "Níveis geológicos");
    Require(CalculateGrade(p, ui), "Calcular Greide");
    ui.Check("Calcular Greide");

    AssignTemplates(p, ui, spec.designExtras);
    if (spec.superelevation) EnterSuperelevationAndWidening(p, ui);
    ui.Status("Calculando o projeto ...");
    p.settings.volbox = true;
    bcalcprojClick(p, ui);
    ui.Check("Calcular Projeto");
    Require(CountVolumeRows(p) > 0, "Calcular Projeto (volumes)");

    // What a designer opening the example finds ticked: a changed curve restations,
    // interpolates, grades and recalculates the project (and redraws it, when asked).
    p.settings.estbox = p.settings.Greidebox = p.settings.cbinter = true;
    p.settings.autobox = spec.drawAutomatically;
    if (spec.designExtras) WriteCulvertReport(p, folder + "/" + spec.name + ".rpr");
    ui.Status("Salvando o projeto ...");
    Require(WriteProjectFile(p, ui), "Salvar " + path);
    ui.Check("Salvar " + path);
    CheckReopened(p, path, ui);
    ui.Status("");
    return path;
}

}  // namespace vialtrix::synthetic
