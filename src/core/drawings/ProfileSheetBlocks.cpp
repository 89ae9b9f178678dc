/*
 * Turns each planned insertion into a block queued in the batch, its sheet number alone choosing
 * between a format with title block texts and a bare symbol.
 */
#include "core/drawings/ProfileSheetBlocks.h"

#include "core/drawings/DrawingFrame.h"
#include "core/drawings/ProfileSheetSettings.h"
#include "core/drawings/SheetFormat.h"

namespace vialtrix {

namespace {

constexpr const char* kContent = "PLANTA E PERFIL";

}  // namespace

void AddSheetBlocks(DrawingBatch& batch, const Project& project, const ProfileSheetSettings& c,
                    const std::vector<BlockInsertion>& insertions, const std::string& length, const ReportDate& today,
                    int majorVersion) {
    // Built once, since every format in the loop shares the same project data.
    const TitleBlockProject title = TitleBlockProjectOf(project);
    for (const BlockInsertion& b : insertions) {
        const CadPoint at = MakeCadPoint(static_cast<double>(b.point.X), static_cast<double>(b.point.Y), 0);
        // Zero or a negative number falls through to the symbol branch; the version test sits
        // there only, so formats are queued at any version.
        if (b.sheet > 0) {
            BlockInsert format = SheetFormatBlock(at, b.block, {std::to_string(b.sheet), c.scaleText, kContent, length},
                                                  b.scale, title, today);
            // The layer is set here because the call above is not given one.
            format.layer = c.formatLayer.name;
            batch.AddBlock(std::move(format));
        } else if (majorVersion >= 14) {
            // A missing symbol leaves the culvert with its label only.
            batch.AddBlock({c.culvertLayer.name, at, b.block, static_cast<double>(b.scale)});
        }
    }
}

}  // namespace vialtrix
