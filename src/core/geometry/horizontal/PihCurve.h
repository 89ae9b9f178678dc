#pragma once
// The curve at a PIH solved by the type its row names, from the row's parameter
// cells: the one reading of each curve type's parameter columns for what shows a
// curve's elements or key points (the curve data in plan, the curve reports).
#include <functional>
#include <optional>
#include <variant>

#include "core/geometry/horizontal/CircularCurve.h"
#include "core/geometry/horizontal/CompoundCurves.h"
#include "core/geometry/horizontal/SpiralCurveSolvers.h"

namespace vialtrix {

class StringGrid;

// The arc and exit spiral of a "Curva Circular-Espiral", solved as a transition
// curve that starts on its arc.
struct CircularSpiralSolution {
    TransitionSolution curve;
};

// The solution of each curve type: a spiral-arc-spiral for both transition curves,
// the three-centre one for the access curve too, the single spiral for the entry
// and the exit spiral. `std::monostate`: a type without a solver here, or a reverse
// curve without the PIH of its second arc.
using PihCurveSolution =
    std::variant<std::monostate, CircularSolution, TransitionSolution, CircularSpiralSolution, Compound2Solution,
                 Compound3Solution, ReverseSolution, SpiralSpiralSolution, SingleSpiralSolution, OvalClothoidSolution>;

// The number in a pihgrid column of the PIH's row; nothing when it holds none.
using PihParameterReader = std::function<std::optional<long double>(int column)>;

// The curve at interior pihgrid row `row`, whose signed deflection is `deflection`
// degrees and whose PIHs around it are `place`, solved by its type. Its parameters
// are read by `read`, in the order of their columns. Nothing when one cannot be read
// (or the seven cells of the two-centre compound curve do not make one).
std::optional<PihCurveSolution> SolvePihCurve(const StringGrid& pihgrid, int row, long double deflection,
                                              const PihNeighbourhood& place, const PihParameterReader& read);

}  // namespace vialtrix
