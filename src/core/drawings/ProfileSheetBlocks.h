#pragma once
// The blocks of the plan-and-profile sheets, inserted over the CAD program once
// the drawing is imported: the sheet formats and the culvert symbols.
#include <string>
#include <vector>

#include "core/geometry/PlaneGeometry.h"
#include "core/reports/ReportContent.h"

namespace vialtrix {

struct Project;
struct ProfileSheetSettings;
class DrawingFrame;

struct BlockInsertion {
    tPt point;
    std::string block;  // a path or a block name
    long double scale = 1;
    int sheet = 0;      // a format's sheet number; 0 for a culvert symbol
};

// Formats on the formats layer with their title block (the road's `length`, dated
// `today`), culvert symbols on theirs. A block that cannot be inserted is left out
// and the sheet drawn on.
void InsertBlocks(Project& project, DrawingFrame& frame, const ProfileSheetSettings& c,
                  const std::vector<BlockInsertion>& insertions, const std::string& length, const ReportDate& today);

}  // namespace vialtrix
