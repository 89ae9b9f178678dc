/*
 * Keeps the recent-project list by rewriting the whole file from the paths held in memory, then
 * reading it back into the menu. The menu must therefore be loaded before the first addition, or
 * older entries on disk are replaced by blank lines.
 */
#include "core/project/RecentProjects.h"

#include <algorithm>
#include <cctype>

#include "core/common/FileIO.h"
#include "core/common/ProgramFolder.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

std::string RecentProjectsFile() { return ProgramFile("projeto.haq"); }

bool SamePathNoCase(const std::string& a, const std::string& b) {
    // Passing both end iterators makes paths of different lengths unequal; the casts keep negative
    // char values out of toupper.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

void LoadRecentProjects(Project& project) {
    RecentProjectsMenu& menu = project.recentProjects;
    menu.separatorVisible = false;
    menu.visible.fill(false);
    const std::string file = RecentProjectsFile();
    if (!FileExists(file)) return;
    menu.separatorVisible = true;
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(file);
    } catch (const FileError&) {
        return;  // an unreadable list shows no entries
    }
    for (size_t k = 0; k < menu.paths.size() && k < lines.size(); ++k) {
        if (lines[k].empty()) continue;
        menu.visible[k] = true;
        menu.paths[k] = lines[k];
    }
}

void AddRecentProject(Project& project, Ui& ui, const std::string& path) {
    std::vector<std::string> lines{path};
    // Six other paths give seven lines, the last never loaded back; re-adding the third entry
    // gives six, with it first.
    for (const std::string& old : project.recentProjects.paths)
        if (!SamePathNoCase(old, path)) lines.push_back(old);
    try {
        WriteTextLines(RecentProjectsFile(), lines);
    } catch (const FileError& e) {
        ui.AddLogLine(std::string("Lista de projetos recentes não gravada: ") + e.what());
    }
    // Also runs after a failed write, so the menu follows the disk, not the list built here.
    LoadRecentProjects(project);
}

}  // namespace vialtrix
