/*
 * When constructed, reads the stations table into arrays by row, so later lookups need no cell
 * parsing: the progressivas, the key points of each PIH and the template in force. Templates are
 * held as indexes into a list of distinct names, and Platform reads a template's platform from the
 * project on first request. Lookups out of range answer with NaN, -1 or an empty default instead
 * of failing.
 */
#include "core/sections/CurveStations.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/common/NumberText.h"
#include "core/project/Project.h"
#include "core/sections/StationTemplates.h"

namespace vialtrix {

CurveStations::CurveStations(Project& project) : project_(project) {
    const int rows = project.estgrid.RowCount();
    // Row 0 and cells holding no number stay NaN.
    progressivas_.assign(static_cast<size_t>(std::max(rows, 1)), std::nanl(""));
    for (int r = 1; r < rows; ++r) {
        long double p = 0;
        if (TryStrToFloatDot(project.estgrid.Cell(3, r), p)) progressivas_[static_cast<size_t>(r)] = p;
    }
    keys_ = IndexCurveKeyPoints(project.estgrid, project.pihgrid.RowCount(), &progressivas_);
    templateAt_.assign(static_cast<size_t>(std::max(rows, 1)), -1);
    int current = -1;
    for (int r = 1; r < rows; ++r) {
        const std::string_view cell = TrimView(project.estgrid.Cell(8, r));
        // A blank or kObraDeArte cell keeps the template above it, and rows before the first name
        // stay at -1. Cells A, blank, B, A give 0, 0, 1, 0.
        if (!cell.empty() && cell != kObraDeArte && (current < 0 || cell != names_[static_cast<size_t>(current)])) {
            const auto known = std::find(names_.begin(), names_.end(), cell);
            current = static_cast<int>(known - names_.begin());
            if (known == names_.end()) names_.emplace_back(cell);
        }
        templateAt_[static_cast<size_t>(r)] = current;
    }
    platforms_.resize(names_.size());
}

long double CurveStations::Progressiva(int row) const {
    return row >= 0 && row < static_cast<int>(progressivas_.size()) ? progressivas_[static_cast<size_t>(row)]
                                                                     : std::nanl("");
}

const CurveKeyPoints& CurveStations::KeysOf(int pih) const {
    static const CurveKeyPoints none;
    return pih >= 0 && pih < static_cast<int>(keys_.size()) ? keys_[static_cast<size_t>(pih)] : none;
}

int CurveStations::TemplateAt(int row) const {
    return row >= 0 && row < static_cast<int>(templateAt_.size()) ? templateAt_[static_cast<size_t>(row)] : -1;
}

const std::string& CurveStations::TemplateName(int index) const {
    static const std::string none;
    return index >= 0 && index < TemplateCount() ? names_[static_cast<size_t>(index)] : none;
}

// The platform read first is kept, so later changes to the project's templates don't show here.
const TemplatePlatform& CurveStations::Platform(int index) {
    static const TemplatePlatform none;
    if (index < 0 || index >= TemplateCount()) return none;
    std::optional<TemplatePlatform>& platform = platforms_[static_cast<size_t>(index)];
    if (!platform) platform = ReadTemplatePlatform(project_, names_[static_cast<size_t>(index)]);
    return *platform;
}

}  // namespace vialtrix
