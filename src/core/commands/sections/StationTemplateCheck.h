#pragma once
// The check of the templates that the stations of a project file name.
#include <optional>
#include <string>

namespace vialtrix {

struct Project;

// The template a station names (`path` as stored, without ".tpo"), read into the
// template state: whether the codes of its platform element hold a left edge
// (-1 or -2), the axis (0) and a right edge (1 or 2); nothing when the file is
// missing or is not a template of the expected version.
std::optional<bool> ReadStationTemplate(Project& project, const std::string& path);

}  // namespace vialtrix
