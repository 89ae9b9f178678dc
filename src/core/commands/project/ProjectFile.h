#pragma once
// The project file (.prj, also .ali) with its six section files.
#include <string>
#include <string_view>

#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

// Reads the project file named by ArquivoProjeto, then its section files. The file
// is checked and read into a copy of the project that replaces the open one only
// when the whole reading succeeded: a refused or broken file is reported through
// `ui` and leaves the open project as it was; false then.
bool ReadProjectFile(Project& project, Ui& ui);

// Finishes or undoes an interrupted save of the project at `path` before a way of
// opening looks for its file (a save killed between its renames leaves no .prj);
// what it did goes to the process log, which is shown. False, after an error box,
// when the folder cannot be put right.
bool RecoverProjectBeforeOpening(const std::string& path, Ui& ui);

// Writes the project under ArquivoProjeto with its six section files, replacing the
// seven together: a save that fails, or is killed at any moment, leaves the folder
// with the old set or the new one, never a mix. Reading and writing first finish or
// undo a save that was interrupted and remove the temporaries it left. Sets
// ProjetoSalvo and adds the file to the recent projects. A failure is reported
// through `ui`, saying what the disk holds, and gives false.
bool WriteProjectFile(Project& project, Ui& ui);

// The project file's bytes (Windows-1252, CR LF). Writing numbers the inserted
// stations in their first column.
std::string FormatProjectFile(Project& project);

// The file version of a header line: the number in characters 20-22 when the line
// starts with "Alinhamento Versão" (Windows-1252 bytes); -1 when the rule fails.
long double ProjectFileVersion(std::string_view firstLine);

}  // namespace vialtrix
