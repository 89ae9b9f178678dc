#pragma once
// The PIH table filled from the vertices of a polyline, as a fresh import of the
// PIH polyline picked in the CAD program fills it.
#include <string>
#include <vector>

#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

class StringGrid;

// Empties `pihgrid` from row 1 on and writes vertex i into row i + 1: the running
// number, the name (its number), an empty description, Norte and Este with 5
// decimals and the elevation "0.000"; on the row each tangent leaves, its azimuth
// (a marked angle text) and its length with 3 decimals. The table then has one row
// per distinct vertex: a vertex that repeats the one before it is dropped first.
void WritePihVertices(StringGrid& pihgrid, const std::vector<PlanPoint>& vertices);

// The fault of a text typed into a cell of `pihgrid`: a Norte, Este, elevation or
// distance that is no number (blank cells are allowed), the column named; empty
// when the text can stand.
std::string PihCellProblem(int col, const std::string& text);

}  // namespace vialtrix
