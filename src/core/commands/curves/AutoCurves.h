#pragma once
// Automatic curve definition: a circular curve for every interior PIH and a
// parabola for every interior PIV, from rules by deflection or grade difference
// instead of values typed curve by curve. Planning is pure over the tables and
// reads every value before anything is written; applying writes the tables and
// the tangent arrays and returns the rows that changed.
#include <optional>
#include <string>
#include <vector>

namespace vialtrix {

struct Project;
class StringGrid;
class Ui;

// ---- Horizontal curves ("Auto Definição de Curvas Horizontais") ----

// The dialog's fields as typed: angles as angle texts, distances in metres.
struct AutoHorizontalFields {
    std::string edm{};                // "Deflexão Mínima"
    std::string df1{}, rm1{}, am1{};  // class 1: "Até Deflexão", "Raio das Curvas", "Afastamento Máximo"
    std::string df2{}, rm2{}, am2{};  // class 2
};

// One deflection class: the PIHs up to `upTo` (exclusive), their radius and the
// largest external distance. Nothing means "not given" (no limit, no radius).
struct CircularCurveClass {
    std::optional<long double> upTo;         // decimal degrees
    std::optional<long double> radius;       // m
    std::optional<long double> maxExternal;  // m
};

struct AutoHorizontalRules {
    long double minDeflection = 0;  // decimal degrees
    CircularCurveClass classes[2];
};

// The angle fields of the dialog: on entering, a marked angle text becomes its
// D.MMSS number to edit; on leaving, the number becomes the marked text again. An
// empty field stays empty.
std::string AngleFieldEntered(const std::string& text);
std::string AngleFieldLeft(const std::string& text);

// The rules of the fields; nothing when "Deflexão Mínima" is not given (nothing to
// do). A field that is not an angle or a length, a negative length or an external
// distance of 0 throws ConversionError naming the field.
std::optional<AutoHorizontalRules> ReadAutoHorizontalRules(const AutoHorizontalFields& fields);

// A circular curve given to the PIH of pihgrid row `row`: its radius as its cell
// holds it (5 decimals) and the tangent of that radius.
struct AutoCircularCurve {
    int row = 0;
    long double radius = 0;
    long double tangent = 0;
};

// The curves the rules give; PIHs below the minimum deflection, in no class, in a
// class with neither radius nor external distance, or in line keep what they have.
// A tangent is capped at half the shorter leg and at what a neighbour that keeps
// its curve leaves of the leg (its tangent in TangentesPIH); a leg is the shorter
// of its distance cell and the distance between its points, and a capped radius is
// rounded so that its tangent stays within the cap.
// `errors` holds the "Erro -> " lines of unreadable cells and unsolvable curves;
// when it is not empty nothing is to be written.
struct AutoHorizontalPlan {
    std::vector<AutoCircularCurve> curves;
    std::vector<std::string> errors;
};
AutoHorizontalPlan PlanAutoHorizontalCurves(const Project& project, const AutoHorizontalRules& rules);

// Writes the curves into pihgrid (type and radius, the row's other curve cells
// emptied) and TangentesPIH. A reverse curve of which only one half gets a curve
// is split: the other half stays a simple circular curve of its own radius.
// Returns the rows whose curve changed. Clears ProjetoSalvo when any did.
std::vector<int> ApplyAutoHorizontalCurves(Project& project, const std::vector<AutoCircularCurve>& curves);

// "Aplicar": reads the rules (a bad field: an error box, nothing changed, false:
// the dialog stays open), plans and applies the curves, rebuilds the PIH tree and,
// with "Estaqueamento" ticked, restations and redraws the alignment. Errors go to
// the process log and the process ends. True when the dialog is to close.
bool AutoDefineHorizontalCurves(Project& project, Ui& ui, const AutoHorizontalFields& fields);

// ---- Vertical curves ("Auto Definição das Curvas Verticais") ----

struct AutoVerticalFields {
    std::string rm{};         // "Diferença Mínima entre Rampas" (%)
    std::string l1{}, rm1{};  // class 1: "L das Curvas" (m), "Até Dif. Rampa" (%)
    std::string l2{}, rm2{};  // class 2
    bool apc = true;          // "Apagar Todas as Curvas Verticais"
};

struct AutoVerticalRules {
    std::optional<long double> minDifference;  // nothing: every PIV gets a curve
    long double length1 = 0;                   // L of class 1
    std::optional<long double> classLimit;     // "Até Dif. Rampa" of class 1; nothing: no limit
    std::optional<long double> length2;        // L of class 2; nothing: not given
    bool removeAll = true;
};

// The rules of the fields; nothing when "Diferença Mínima entre Rampas" or the
// first "L das Curvas" is empty (nothing to do). A value that is not a number or a
// length not above 0 throws ConversionError naming the field.
std::optional<AutoVerticalRules> ReadAutoVerticalRules(const AutoVerticalFields& fields);

// A parabola given to the PIV of pivgrid row `row`: branches L1 = L2 = `branch`.
struct AutoParabola {
    int row = 0;
    long double branch = 0;
};

// The parabolas the rules give to the interior PIVs. Every progressiva and grade
// is read first: `errors` holds the "Erro -> " lines of cells that are not numbers,
// of PIVs out of order and of a second class without its length; when it is not
// empty nothing is to be written.
struct AutoVerticalPlan {
    std::vector<AutoParabola> curves;
    std::vector<std::string> errors;
};
AutoVerticalPlan PlanAutoVerticalCurves(const StringGrid& pivgrid, const AutoVerticalRules& rules);

// Writes the parabolas into pivgrid (columns 10-12) and TangentesPIV, first
// removing every other curve when `removeAll`; returns the rows whose curve
// changed. Clears ProjetoSalvo when any did.
std::vector<int> ApplyAutoVerticalCurves(Project& project, const std::vector<AutoParabola>& curves, bool removeAll);

// "Aplicar": every value is read and checked before any curve is removed (a bad
// field: an error box, nothing changed, false); then the curves are applied and,
// as ticked, the stationing and the grade with its drawing run. Errors go to the
// process log and the process ends. True when the dialog is to close.
bool AutoDefineVerticalCurves(Project& project, Ui& ui, const AutoVerticalFields& fields);

}  // namespace vialtrix
