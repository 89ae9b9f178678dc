/*
 * Turns a station's template cell into a name, a stored path and a file, and loads that file into
 * the project's template state.
 */
#include "core/commands/sections/StationTemplates.h"

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/ProgramFolder.h"
#include "core/project/Project.h"
#include "core/sections/Template.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

std::string TemplateCell(const Project& project, int row) { return Trim(project.estgrid.Cell(est::kTemplate, row)); }

// The comparison is exact, so pass the cell trimmed, as TemplateCell returns it.
bool NamesTemplate(const std::string& cell) { return !cell.empty() && cell != kObraDeArte; }

std::string TemplateStoredPath(const Project& project, const std::string& name) {
    return Trim(project.settings.esectipo) + "\\" + Trim(name);
}

std::string TemplateFilePath(const std::string& storedPath) { return MapStoredPath(storedPath + ".tpo"); }

TemplateLoad LoadTemplate(Project& project, const std::string& name) {
    const std::string file = TemplateFilePath(TemplateStoredPath(project, name));
    // Checked before reading, so that false from ReadTpoFile can only mean Outdated; a FileError
    // from the reader is not caught here and reaches the caller.
    if (!FileExists(file)) return TemplateLoad::Missing;
    return ReadTpoFile(project.templateState, project.templateFiles, file) ? TemplateLoad::Read
                                                                           : TemplateLoad::Outdated;
}

}  // namespace vialtrix
