/*
 * Reduces a template to the few platform points that superelevation and widening need.
 * ReadTemplatePlatform loads a file into a local state and hands its elements to PlatformOf, which
 * also serves elements already in memory. PlatformOf takes edges and axis from the first platform
 * element, and FindTurningPoint adds the pair of points behind RotationWidth and AxisDrop.
 * StationTemplateNames separately tells which template rules at each station row.
 */
#include "core/commands/sections/TemplatePlatform.h"

#include <cmath>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/project/Project.h"
#include "core/commands/sections/StationTemplates.h"

namespace vialtrix {

long double TemplatePlatform::RotationWidth() const { return std::fabs(xTurnLeft - xTurn); }
long double TemplatePlatform::AxisDrop() const { return std::fabs(yTurnLeft - yTurn); }

namespace {

// The left edge and the turning point, read point by point from the platform element
// on: a left edge (code -2) is kept; an axis point (code 0) is taken and ends the read
// when it lies apart from the left edge; a right edge (code 2) takes the axis point's
// place and ends the read when the left edge has the axis offset or height.
void FindTurningPoint(const std::vector<TSegs>& elements, size_t platform, TemplatePlatform& t) {
    // Later elements are read too when the platform element does not settle the point. The order
    // of points matters, since each one is compared with what was read before it.
    for (size_t s = platform; s < elements.size(); ++s) {
        const TSegs& e = elements[s];
        for (int i = 0; i < std::min(e.NumPontos, kMaxElementPoints); ++i) {
            const auto k = static_cast<size_t>(i);
            const int code = e.Codigos[k];
            if (code == -2) t.xTurnLeft = e.X[k], t.yTurnLeft = e.Y[k];
            if (code == 0) {
                t.xTurn = e.X[k], t.yTurn = e.Y[k];
                if (t.xTurnLeft != t.xTurn || t.yTurnLeft != t.yTurn) return;
            }
            // With the left edge and axis both at (0, 0) and the right edge at (7, -0.14), the
            // axis does not end the read and the right edge is taken: the rotation width is 7 and
            // the drop 0.14.
            if (code == 2 && (t.xTurnLeft == t.xTurn || t.yTurnLeft == t.yTurn)) {
                t.xTurn = e.X[k], t.yTurn = e.Y[k];
                return;
            }
        }
    }
}

}  // namespace

long double TemplatePlatform::Crossfall(bool left) const {
    const long double x = left ? xL : xR, y = left ? yL : yR;
    // The test on x also keeps the division below from having a zero divisor.
    if (!read || x == x0 || y == y0) return 0;
    // An axis at (0, 0) and an edge at (-3.5, -0.07) give -0.07 / 3.5 * 100 = -2, the same sign on
    // either side because the width is unsigned.
    return (y - y0) / std::fabs(x0 - x) * 100;
}

TemplatePlatform ReadTemplatePlatform(Project& project, const std::string& name) {
    TemplatePlatform t;
    // An empty name comes back unread but with no reason and not marked missing.
    if (Trim(name).empty()) return t;
    const std::string file = TemplateFilePath(TemplateStoredPath(project, name));
    const std::string named = "Arquivo de seção tipo " + file;
    t.missing = !FileExists(file);
    if (t.missing) {
        t.unread = named + " Não encontrado.";
        return t;
    }
    TemplateState state;
    try {
        if (ReadTpoFile(state, project.templateFiles, file)) return PlatformOf(state.ElementosSecaoTipo);
        t.unread = named + " de versão anterior.";
    } catch (const FileError& e) {
        t.unread = std::string(e.what()) + ".";
    }
    return t;
}

TemplatePlatform PlatformOf(const std::vector<TSegs>& el) {
    TemplatePlatform t;
    if (el.empty()) return t;
    // Set for any non-empty list, even one without a platform element; the offsets then stay 0 and
    // both crossfalls come out as 0.
    t.read = true;
    t.letter = el[0].Texto6;
    t.halfWidths = TemplateHalfWidths(el);
    for (size_t s = 0; s < el.size(); ++s) {
        const TSegs& e = el[s];
        if (e.Nome != kPlatformElement) continue;
        FindTurningPoint(el, s, t);
        bool left = false, axis = false, right = false;
        for (int i = 0; i < std::min(e.NumPontos, kMaxElementPoints); ++i) {
            const auto k = static_cast<size_t>(i);
            const int code = e.Codigos[k];
            // The first point of each code wins here, unlike in FindTurningPoint, where a later
            // left edge replaces an earlier one.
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
    // Indexed by grid row, so entry 0 stays empty and exists even for a grid without rows.
    std::vector<std::string> names(static_cast<size_t>(std::max(rows, 1)));
    std::string current;
    for (int r = 1; r < rows; ++r) {
        const std::string cell = TemplateCell(project, r);
        // A cell that names no template does not interrupt the one above, which carries on to the
        // rows below.
        if (NamesTemplate(cell)) current = cell;
        names[static_cast<size_t>(r)] = current;
    }
    return names;
}

}  // namespace vialtrix
