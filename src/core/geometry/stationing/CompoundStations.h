#pragma once
// Station generators of the compound curves: each arc is walked around its own
// centre by the circular-arc generator, and the rows where arcs meet are labelled
// PCC (two centres) or PCC1 and PCC2 (three centres). Both start on the PC row,
// the last row of getc, and leave the PT row last; they return the PT's
// progressiva.
#include "core/geometry/horizontal/CurveElements.h"

namespace vialtrix {

class StringGrid;

long double StationsOnCompound2(StringGrid& getc, const Compound2Elements& c, int pih, long double p0,
                                long double interval);
long double StationsOnCompound3(StringGrid& getc, const Compound3Elements& c, int pih, long double p0,
                                long double interval);

}  // namespace vialtrix
