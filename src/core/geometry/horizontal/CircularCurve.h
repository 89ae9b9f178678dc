#pragma once
// The simple circular curve: one arc joining the two tangents of a PIH, given by
// any one of radius, tangent, external distance, middle ordinate or arc length.
#include <optional>
#include <string>
#include <string_view>

#include "core/geometry/horizontal/CurveElements.h"
#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

class StringGrid;

// A PIH with its two neighbours, where a curve is placed.
struct PihNeighbourhood {
    PlanPoint previous;
    PlanPoint pih;
    PlanPoint next;
};

// The PIH of `pihgrid` row `row` and its neighbours; nothing when a coordinate
// cannot be read or the row has no neighbour on either side.
std::optional<PihNeighbourhood> ReadPihNeighbourhood(const StringGrid& pihgrid, int row);

// The deflection at the PIH from the coordinates (signed degrees), as the
// stationing takes it: not the angle text the curve tab shows, rounded to the second.
long double DeflectionAt(const PihNeighbourhood& place);

// How a curve solver ended.
enum class CurveStatus {
    Ok,
    ZeroDeflection,  // the tangents are in line: only a radius has a (null) curve
    InvalidValue,    // the given element is zero or not a number
    NoSolution,      // the elements are not finite (a deflection of 180 degrees)
    UnknownKey,
    NoTurn,       // a spiral curve at a PIH in line (or turning back): it does not exist
    NegativeArc,  // the spirals take more than the deflection
    RadiiOrder,   // the oval clothoid's first radius is not greater than its second
    NoCurve,      // no curve exists for these values
    // Compound and reverse curves.
    IncompleteValues,    // the given values decide no curve
    DeflectionMismatch,  // the partial angles do not add up to the PIH's deflection
    ZeroAngleSum,        // no deflection to turn: the tangents are undefined
    NegativeElement,     // a tangent or a radius came out (or was given) negative
    NegativeAngle,       // a partial central angle came out below zero
    EqualRadii,          // the radii must differ for these values
    ArccosDomain,        // an arc cosine of a value outside -1 ... 1
    NoTangentLeft,       // the first curve takes the whole distance to the next PIH
    NoSecondPih,         // a reverse curve needs the next PIH, marked as its second half
};

// The process-log line of a failed status ("Erro -> ...").
std::string CurveStatusText(CurveStatus status, std::string_view curveName, std::string_view pihName);

struct CircularSolution {
    CircularElements elements;
    CurveStatus status = CurveStatus::Ok;
};

// Keys: "RAIO", "DIST", "AFAST", "MORD", "DESENV". The deflection is signed degrees;
// the value is taken by its magnitude. Without a place the centre, PC and PT are 0.
CircularSolution SolveCircularCurve(std::string_view key, long double deflection, long double value,
                                    const std::optional<PihNeighbourhood>& place);

}  // namespace vialtrix
