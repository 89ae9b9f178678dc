#pragma once
// The PIH table filled from the vertices of a polyline: the fresh import of a
// polyline picked in the CAD program, and the update after the designer edited the
// project's PIH polyline there.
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
// Fewer than two distinct vertices change nothing (false).
bool WritePihVertices(StringGrid& pihgrid, const std::vector<PlanPoint>& vertices);

// The update after an edit of the PIH polyline: the same rows, written so that the
// curve of every PIH (the hidden curve columns of `pihgrid` and its rows of `segrid`
// and `slgrid`, row r of those belonging to the PIH of row r + 1) stays with it.
// - One vertex more or less: an empty row is inserted, or the row removed, where the
//   first PIH differs from its vertex by more than 0.001 (nothing at the end).
// - The same number of vertices: `LinhaPIHAtual` becomes the row of the one vertex
//   moved, or 1 when several or none moved.
// - Two or more vertices more or less: the table is written afresh, curves lost.
// Repeated vertices are dropped before anything is compared. Fewer than two
// distinct vertices change nothing (false). A coordinate cell that is not a number
// throws ConversionError before anything changed.
bool UpdatePihVertices(StringGrid& pihgrid, StringGrid& segrid, StringGrid& slgrid, int& LinhaPIHAtual,
                       const std::vector<PlanPoint>& vertices);

// Columns "Azimute" and "Distância" of `row`: the tangent from its PIH to the next,
// both emptied when there is no next PIH or either lacks a coordinate.
void WritePihTangent(StringGrid& pihgrid, int row);

// After the designer changed cell (col, row) of `pihgrid`: a new Norte or Este
// rewrites the two tangents that meet at that PIH.
void PihCellEdited(StringGrid& pihgrid, int col, int row);

// The fault of a text typed into a cell of `pihgrid`: a Norte, Este, elevation or
// distance that is no number, or an emptied Norte or Este (a blank elevation is
// allowed), the column named; empty when the text can stand.
std::string PihCellProblem(int col, const std::string& text);

}  // namespace vialtrix
