#pragma once
// The check of the templates that the stations name: whether a template file can be
// read, and whether its platform holds the points the design finds by their codes.
#include <string>

namespace vialtrix {

struct TemplateState;
class TemplateFileCache;

// What reading the template of a station found.
struct StationTemplateFinding {
    enum class Kind {
        Usable,           // read, with a left edge, the axis and a right edge on its platform
        Missing,          // no such file
        Outdated,         // not a template of the expected version
        Refused,          // the reader refused the file: `reason` is its message
        InvalidPlatform,  // read, but its platform lacks an identifier: `reason` says which, and where
    };
    Kind kind = Kind::Missing;
    std::string file;    // the file looked for, as this system names it (".tpo", folder mapped)
    std::string reason;  // for Refused and InvalidPlatform
};

// Reads the template a station names (`storedPath` as the messages show it: the
// template folder, "\" and the name) into `state`, and checks that the codes of its
// platform element hold a left edge (-1 or -2), the axis (0) and a right edge (1 or 2).
// A file the reader refuses leaves `state` as it was.
StationTemplateFinding ReadStationTemplate(TemplateState& state, TemplateFileCache& cache,
                                           const std::string& storedPath);

// The finding as one line of a message: the file, then why it cannot be used.
std::string FindingText(const StationTemplateFinding& finding);

}  // namespace vialtrix
