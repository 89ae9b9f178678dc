/*
 * Reads a station's template into the project's template state, where it stays in force, and tells
 * whether its first element has codes for the left, the axis and the right. An absent file,
 * another version line or a refused file gives no answer.
 */
#include "core/sections/StationTemplateCheck.h"

#include "core/common/FileIO.h"
#include "core/common/ProgramFolder.h"
#include "core/project/Project.h"
#include "core/sections/Template.h"

namespace vialtrix {

std::optional<bool> ReadStationTemplate(Project& project, const std::string& path) {
    const std::string file = MapStoredPath(path) + ".tpo";
    if (!FileExists(file)) return std::nullopt;
    try {
        if (!ReadTpoFile(project.templateState, project.templateFiles, file)) return std::nullopt;
    } catch (const FileError&) {
        return std::nullopt;  // a template the reader refuses is not this check's to report
    }
    bool left = false, axis = false, right = false;
    // Codes -2, 0 and 1 give true; -2, -1 and 0 give false, as the right is missing.
    for (int code : project.templateState.ElementosSecaoTipo.front().Codigos) {
        left = left || code == -1 || code == -2;
        axis = axis || code == 0;
        right = right || code == 1 || code == 2;
        if (left && axis && right) return true;
    }
    return false;
}

}  // namespace vialtrix
