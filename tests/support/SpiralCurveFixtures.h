#pragma once
// Alignments with one clothoid curve of each type, and the curve as the oracle
// sees it: its curvature from its first key point and the lengths of its key points.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/geometry/PlaneGeometry.h"
#include "core/project/Project.h"
#include "support/CurvatureWalk.h"

namespace vialtrix::test {

// A curve at PIH P2 of the alignment P1 -> P2 -> P3, P1 700 m back along the back
// tangent, P3 700 m on along the forward one.
struct CurveCase {
    std::string name;
    const char* type;
    std::vector<std::string> parameters;  // pihgrid columns 11, 12, ...
    long double azimuthIn, deflection;
    PlanPoint pih;
    std::vector<PathPiece> pieces;                          // the curve as its curvature, from its first key point
    std::vector<std::pair<const char*, long double>> keys;  // label and length from the first key point
};

inline void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

// A project with the alignment of the case, stationed every 20 m from 0.
Project AlignmentWith(const CurveCase& c);

// One case of each type (both turning sides of the oval), every spiral within
// theta 0.35 rad.
std::vector<CurveCase> SpiralCurveCases();

// Signed curvature at s metres along the pieces; whether s lies inside a clothoid.
long double CurvatureAt(const std::vector<PathPiece>& pieces, long double s);
bool IsSpiralPiece(const std::vector<PathPiece>& pieces, long double s);

}  // namespace vialtrix::test
