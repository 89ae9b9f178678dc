#pragma once
// The horizontal curve types: the text stored in column 10 of `pihgrid`, the item
// of the curve-type list, the stationing and the tree summary of each. One table
// serves the stationing driver, the curve tab and the tree rebuild.
#include <span>
#include <string>
#include <string_view>

namespace vialtrix {

class StringGrid;
struct StationingWalk;

// Stations the curve at the walk's PIH row: solves it and appends its rows to
// getc. False when it failed; the reason is then in the process log.
using CurveStationer = bool (*)(StationingWalk& walk);

struct CurveType {
    std::string_view text;                                       // column 10 of pihgrid
    int comboIndex;                                              // item of the curve-type list; -1 when not offered
    std::string_view statusName;                                 // status text after "ª Curva - "
    std::string_view picture;                                    // picture file of the program folder; empty for none
    std::string (*summary)(const StringGrid& pihgrid, int row);  // tree text after the PIH
    // The tree text an apply writes after the PIH's name, where it differs from the
    // rebuilt tree's; nullptr when it is the same.
    std::string (*appliedSummary)(const StringGrid& pihgrid, int row);
    CurveStationer station;  // nullptr: the type cannot be stationed yet
};

std::span<const CurveType> CurveTypes();
// The type whose text is exactly `text`; nullptr when none.
const CurveType* FindCurveType(std::string_view text);
const CurveType* CurveTypeAtComboIndex(int index);
// The tree summary of the curve stored at a pihgrid row; empty for no curve or an
// unknown type.
std::string CurveTreeSummary(const StringGrid& pihgrid, int row);
// The tree summary written when the curve at a pihgrid row has just been applied.
std::string AppliedCurveTreeSummary(const StringGrid& pihgrid, int row);

}  // namespace vialtrix
