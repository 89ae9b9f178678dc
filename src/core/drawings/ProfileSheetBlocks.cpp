#include "core/drawings/ProfileSheetBlocks.h"

#include "core/drawings/DrawingFrame.h"
#include "core/drawings/ProfileSheetSettings.h"
#include "core/drawings/SheetFormat.h"
#include "core/project/Project.h"

namespace vialtrix {

namespace {

constexpr const char* kContent = "PLANTA E PERFIL";

}  // namespace

void InsertBlocks(Project& project, DrawingFrame& frame, const ProfileSheetSettings& c,
                  const std::vector<BlockInsertion>& insertions, const std::string& length, const ReportDate& today) {
    CadDocument& document = frame.Document();
    const int major = frame.MajorVersion();
    const TitleBlockProject title{project.Edit1, project.Edit2, project.Edit3, project.Edit57, project.Edit4,
                                  project.ArquivoProjeto};
    for (const BlockInsertion& b : insertions) {
        const CadPoint at = MakeCadPoint(static_cast<double>(b.point.X), static_cast<double>(b.point.Y), 0);
        if (b.sheet > 0) {
            document.SetActiveLayer(c.formatLayer.name);
            InsertSheetFormatBlock(document, major, at, b.block, {std::to_string(b.sheet), c.scaleText, kContent, length},
                                   b.scale, title, today);
            continue;
        }
        if (major < 14) continue;
        document.SetActiveLayer(c.culvertLayer.name);
        try {
            const double s = static_cast<double>(b.scale);
            document.ModelSpace().InsertBlock(at, b.block, s, s, major == 14 ? 1.0 : s, 0);
        } catch (const std::exception&) {
            // A missing symbol leaves the culvert with its label only.
        }
    }
}

}  // namespace vialtrix
