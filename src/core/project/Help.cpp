/*
 * Chooses the help file's path, turning for instance manual.hlp into manual.chm and keeping a name
 * with another ending unchanged.
 */
#include "core/project/Help.h"

#include "core/common/ProgramFolder.h"

namespace vialtrix {

std::string HelpFileName(const std::string& applicationHelpFile) {
    if (applicationHelpFile.empty()) return ProgramFile("merivox.chm");
    if (applicationHelpFile.ends_with("hlp"))
        return applicationHelpFile.substr(0, applicationHelpFile.size() - 3) + "chm";
    return applicationHelpFile;
}

}  // namespace vialtrix
