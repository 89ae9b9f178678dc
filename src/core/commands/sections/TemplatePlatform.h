#pragma once
// The platform of a template file as the superelevation and widening tables need it:
// its left edge, axis and right edge, its rotation letter and its half widths. Read
// into a state of its own, so the template in force stays as it is.
#include <string>
#include <vector>

#include "core/sections/PlatformAdaptation.h"

namespace vialtrix {

struct Project;

struct TemplatePlatform {
    bool read = false;  // the file exists and was accepted
    // Why it was not: the file looked for and not found, of an older version, or
    // refused with the reader's reason (naming the file and its line).
    std::string unread;
    bool missing = false;  // the file was not there
    long double xL = 0, yL = 0, x0 = 0, y0 = 0, xR = 0, yR = 0;
    // The left edge and the point the superelevation measures the platform against:
    // the axis, or the right edge where the left edge has the axis offset or height (a
    // platform on one side of the axis). Offsets 0 and heights -999.9 where the
    // template has no such point.
    long double xTurnLeft = 0, yTurnLeft = -999.9L, xTurn = 0, yTurn = -999.9L;
    std::string letter;  // rotation letter
    SideWidths halfWidths;

    long double RotationWidth() const;  // from the turning point to the left edge
    long double AxisDrop() const;       // height of the turning point above the left edge, unsigned
    // Crossfall (%) of a side, positive when the edge lies above the axis; 0 when the
    // edge has the axis offset or height.
    long double Crossfall(bool left) const;
};

// The platform of the template of that name in the project's template folder.
TemplatePlatform ReadTemplatePlatform(Project& project, const std::string& name);
// The platform of a template's elements as they stand (the template in force, turned
// and widened for its station, gives the crossfalls its section is drawn with).
TemplatePlatform PlatformOf(const std::vector<TSegs>& elements);

// The template in force at every station row: row 1's own, further down a station's
// own name, else the one above; "" where none is named yet.
std::vector<std::string> StationTemplateNames(const Project& project);

}  // namespace vialtrix
