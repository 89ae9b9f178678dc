#pragma once
// The blocks of the plan-and-profile sheets, carried by the drawing batch and placed
// over the CAD program once the drawing is imported: the sheet formats and the
// culvert symbols.
#include <string>
#include <vector>

#include "core/drawings/DrawingXY.h"
#include "core/reports/ReportContent.h"

namespace vialtrix {

struct Project;
struct ProfileSheetSettings;
class DrawingBatch;

struct BlockInsertion {
    tPt point;
    std::string block;  // a path or a block name
    long double scale = 1;
    int sheet = 0;  // a format's sheet number; 0 for a culvert symbol
};

// Formats on the formats layer with their title block (the road's `length`, dated
// `today`), culvert symbols on theirs (none below version 14), into the batch in
// the order of `insertions`. A block that cannot be inserted is left out and the
// sheet drawn on.
void AddSheetBlocks(DrawingBatch& batch, const Project& project, const ProfileSheetSettings& c,
                    const std::vector<BlockInsertion>& insertions, const std::string& length, const ReportDate& today,
                    int majorVersion);

}  // namespace vialtrix
