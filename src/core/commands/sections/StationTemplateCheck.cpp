#include "core/commands/sections/StationTemplateCheck.h"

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
    // All the platform's code entries, those its templates have not reached as 0.
    const TSegs& platform = project.templateState.ElementosSecaoTipo.front();
    for (size_t i = 0; i < static_cast<size_t>(kMaxElementPoints); ++i) {
        const int code = platform.CodeAt(i);
        left = left || code == -1 || code == -2;
        axis = axis || code == 0;
        right = right || code == 1 || code == 2;
        if (left && axis && right) return true;
    }
    return false;
}

}  // namespace vialtrix
