#pragma once
// Templates named on the stations: column 8 of the stations table holds a template
// name, "Obra de Arte" (a structure) or nothing (the template of the rows above).
#include <string>

namespace vialtrix {

struct Project;

inline constexpr const char* kObraDeArte = "Obra de Arte";

// The trimmed template cell (column 8) of a station row.
std::string TemplateCell(const Project& project, int row);
// The cell names a template of its own (not empty, not "Obra de Arte").
bool NamesTemplate(const std::string& cell);

// The template's path as the messages show it: the template folder, "\" and the name.
std::string TemplateStoredPath(const Project& project, const std::string& name);
// The file of a template named by its stored path (".tpo" appended, folder mapped).
std::string TemplateFilePath(const std::string& storedPath);

enum class TemplateLoad { Read, Missing, Outdated };
// Brings the named template into force through the project's file cache.
TemplateLoad LoadTemplate(Project& project, const std::string& name);

// The structure flag carried down the stations: "Obra de Arte" sets it, a template
// name clears it, an empty cell keeps it.
inline bool NextStructureFlag(bool flag, const std::string& cell) {
    if (cell == kObraDeArte) return true;
    return cell.empty() ? flag : false;
}

}  // namespace vialtrix
