#pragma once
// The PIV table filled from the vertices of a polyline drawn over the profile:
// the fresh import of a picked polyline and the update after the designer edited
// the project's PIV polyline in the CAD program.
#include <functional>
#include <vector>

namespace vialtrix {

class StringGrid;

// A vertex of the PIV polyline in profile terms.
struct ProfileVertex {
    long double progressiva = 0;
    long double elevation = 0;
};

enum class PivImport {
    Written,
    TooFewVertices,  // fewer than two PIVs at distinct progressivas: nothing changed
    GradeRefused,    // the designer refused a grade: nothing changed
};

// Writes vertex i into row i + 1 of `pivgrid`: running number, name (its number),
// empty description, progressiva and elevation with 3 decimals; each row but the
// last holds the grade (%, 2 decimals) and the sloped length (3 decimals) of the
// tangent that leaves it. A vertex at the progressiva (as written) of the one before
// it is dropped first. `acceptGrade` is asked about every grade written; when it
// says no the table stays as it was.
// The update (`update` true) keeps the vertical curves (cells beyond column 6) with
// their PIVs: with one vertex more or less an empty row is inserted, or the row
// removed, where the first PIV differs from its vertex by more than 0.001, and
// `LinhaPIVAtual` becomes that row; with as many vertices as rows `LinhaPIVAtual`
// becomes the row of the one vertex moved (1 when several or none moved); any other
// count writes the table afresh. A progressiva or elevation cell that is not a
// number throws ConversionError before anything changed.
PivImport WritePivVertices(StringGrid& pivgrid, int& LinhaPIVAtual, const std::vector<ProfileVertex>& vertices,
                           bool update, const std::function<bool(long double grade)>& acceptGrade);

// Columns "Rampa %" (2 decimals) and "Distância Rampa" (sloped, 3 decimals) of
// `row`: the tangent from its PIV to the next, both emptied when there is no next
// PIV, either lacks a number or both stand at one progressiva.
void WritePivTangent(StringGrid& pivgrid, int row);

// After the designer changed cell (col, row) of `pivgrid`: a new progressiva or
// elevation rewrites the two tangents that meet at that PIV.
void PivCellEdited(StringGrid& pivgrid, int col, int row);

}  // namespace vialtrix
