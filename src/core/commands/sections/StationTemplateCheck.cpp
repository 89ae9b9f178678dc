/*
 * Reads the template file a station names into the caller's template state, then judges whether
 * its platform can be used. The stored path becomes a file name, the file is read through the
 * cache, and the codes of the first element read are searched for a left edge, an axis and a right
 * edge. Whatever stops this on the way sets the kind of the finding, which FindingText turns into
 * a message line.
 */
#include "core/commands/sections/StationTemplateCheck.h"

#include "core/common/FileIO.h"
#include "core/commands/sections/StationTemplates.h"
#include "core/sections/Template.h"
#include "core/sections/TemplateFileCache.h"

namespace vialtrix {

namespace {

// The line of the template's first element, the platform ("#" or "|" begins it).
size_t PlatformLine(TemplateFileCache& cache, const std::string& file) {
    const auto lines = cache.Get(file);
    // Index 0 is passed over, and i + 1 counts lines from 1: a platform at index 4 is reported as
    // "linha 5".
    for (size_t i = 1; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        if (!line.empty() && (line[0] == '#' || line[0] == '|')) return i + 1;
    }
    return 0;
}

// What the platform lacks of its identifiers; empty when it holds them all. All the
// platform's code entries count, those the templates read have not reached as 0.
std::string MissingIdentifiers(const TSegs& platform) {
    bool left = false, axis = false, right = false;
    for (size_t i = 0; i < static_cast<size_t>(kMaxElementPoints); ++i) {
        const int code = platform.CodeAt(i);
        left = left || code == -1 || code == -2;
        axis = axis || code == 0;
        right = right || code == 1 || code == 2;
        if (left && axis && right) return {};
    }
    std::string missing;
    const auto add = [&](bool found, const char* what) {
        // Codes 0 and 1 alone leave only the left edge named; code 0 alone names both edges,
        // joined by ", ".
        if (!found) missing += (missing.empty() ? "" : ", ") + std::string(what);
    };
    add(left, "bordo esquerdo (código -1 ou -2)");
    add(axis, "eixo (código 0)");
    add(right, "bordo direito (código 1 ou 2)");
    return missing;
}

}  // namespace

StationTemplateFinding ReadStationTemplate(TemplateState& state, TemplateFileCache& cache,
                                           const std::string& storedPath) {
    StationTemplateFinding finding;
    finding.file = TemplateFilePath(storedPath);
    if (!FileExists(finding.file)) return finding;
    try {
        if (!ReadTpoFile(state, cache, finding.file)) {
            finding.kind = StationTemplateFinding::Kind::Outdated;
            return finding;
        }
        // Must follow a successful read, as front() needs an element; an InvalidPlatform finding
        // therefore leaves `state` already holding the new template.
        const std::string missing = MissingIdentifiers(state.ElementosSecaoTipo.front());
        finding.kind =
            missing.empty() ? StationTemplateFinding::Kind::Usable : StationTemplateFinding::Kind::InvalidPlatform;
        if (!missing.empty())
            finding.reason = "linha " + std::to_string(PlatformLine(cache, finding.file)) + ": a plataforma " +
                             state.ElementosSecaoTipo.front().Nome + " não tem " + missing;
    } catch (const FileError& e) {
        finding.kind = StationTemplateFinding::Kind::Refused;
        finding.reason = e.what();
    }
    return finding;
}

std::string FindingText(const StationTemplateFinding& finding) {
    if (finding.kind == StationTemplateFinding::Kind::Refused) return finding.reason;  // names the file itself
    return finding.file + ", " + finding.reason;
}

}  // namespace vialtrix
