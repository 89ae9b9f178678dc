/*
 * Reads a section template through the project's template file cache and keeps the platform's axis
 * and edge points, from which the widths, the axis drop and the crossfall in percent are derived.
 * ReadTemplatePlatform fills the values and the small methods compute on them without reading
 * again. StationTemplateNames separately carries the template names of the stations table down its
 * rows.
 */
#include "core/sections/TemplatePlatform.h"

#include <cmath>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/project/Project.h"
#include "core/sections/StationTemplates.h"

namespace vialtrix {

long double TemplatePlatform::RotationWidth() const { return std::fabs(xL - x0); }
long double TemplatePlatform::AxisDrop() const { return std::fabs(yL - y0); }

// With the axis at (0, 0) and the edge at (-3.5, -0.07) the result is -0.07 / 3.5 * 100 = -2, so
// negative means an edge below the axis. The test for x == x0 also keeps the division from zero.
long double TemplatePlatform::Crossfall(bool left) const {
    const long double x = left ? xL : xR, y = left ? yL : yR;
    if (!read || x == x0 || y == y0) return 0;
    return (y - y0) / std::fabs(x0 - x) * 100;
}

TemplatePlatform ReadTemplatePlatform(Project& project, const std::string& name) {
    TemplatePlatform t;
    if (Trim(name).empty()) return t;
    const std::string file = TemplateFilePath(TemplateStoredPath(project, name));
    TemplateState state;
    try {
        if (!FileExists(file) || !ReadTpoFile(state, project.templateFiles, file)) return t;
    } catch (const FileError&) {
        return t;
    }
    t.read = true;
    const std::vector<TSegs>& el = state.ElementosSecaoTipo;
    t.letter = el[0].Texto6;
    t.halfWidths = TemplateHalfWidths(el);
    for (const TSegs& e : el) {
        if (e.Nome != kPlatformElement) continue;
        bool left = false, axis = false, right = false;
        for (int i = 0; i < std::min(e.NumPontos, kMaxElementPoints); ++i) {
            const auto k = static_cast<size_t>(i);
            const int code = e.Codigos[k];
            if (code == -2 && !left) t.xL = e.X[k], t.yL = e.Y[k], left = true;
            if (code == 0 && !axis) t.x0 = e.X[k], t.y0 = e.Y[k], axis = true;
            if (code == 2 && !right) t.xR = e.X[k], t.yR = e.Y[k], right = true;
        }
        break;
    }
    return t;
}

std::vector<std::string> StationTemplateNames(const Project& project) {
    const int rows = project.estgrid.RowCount();
    std::vector<std::string> names(static_cast<size_t>(std::max(rows, 1)));
    std::string current;
    for (int r = 1; r < rows; ++r) {
        const std::string cell = TemplateCell(project, r);
        // A cell that names no template leaves the last name in force for the rows below.
        if (NamesTemplate(cell)) current = cell;
        names[static_cast<size_t>(r)] = current;
    }
    return names;
}

}  // namespace vialtrix
