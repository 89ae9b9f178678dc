#pragma once
// The radius that decides a curve's superelevation and widening: the smallest real
// radius of the curve's own elements, whatever its type keeps in the PIH table.
namespace vialtrix {

class StringGrid;

// The smallest radius (m) of the curve at pihgrid row `row`, whose signed deflection
// is `deflection` degrees: the circular radii of circular, transition, compound,
// reverse and oval curves; for curves made of spirals only, the radius where the
// spiral ends, Ls / (2θ) with θ the deflection the spiral takes. 0 when the row holds
// no curve or no readable radius.
long double SmallestCurveRadius(const StringGrid& pihgrid, int row, long double deflection);

}  // namespace vialtrix
