#pragma once
// The recent projects: the file projeto.haq of the program folder (one path a
// line, newest first, up to 7 lines) and the six menu entries that show its first
// six lines. The entries' paths are the list in memory between loads.
#include <array>
#include <string>

namespace vialtrix {

struct Project;
class Ui;

struct RecentProjectsMenu {
    bool separatorVisible = false;       // MN0
    std::array<bool, 6> visible{};       // MN1 .. MN6
    std::array<std::string, 6> paths{};  // caption and hint of MN1 .. MN6
    bool operator==(const RecentProjectsMenu&) const = default;
};

std::string RecentProjectsFile();

// Shows the separator and one entry per non-empty line of the file's first six
// lines; an entry whose line is empty or missing stays hidden with its old path.
void LoadRecentProjects(Project& project);

// Writes `path` as line 1 followed by the six entries' paths, leaving out those
// equal to it in any letter case, then loads the menu again. A file that cannot
// be written is reported in the process log; the project is not affected.
void AddRecentProject(Project& project, Ui& ui, const std::string& path);

// Paths compared as the menu compares them: letters without case.
bool SamePathNoCase(const std::string& a, const std::string& b);

}  // namespace vialtrix
