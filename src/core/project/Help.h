#pragma once
// The help file the help requests open.
#include <string>

namespace vialtrix {

// The application's help file with a final "hlp" (lower case only) changed to
// "chm"; merivox.chm of the program folder when none is named.
std::string HelpFileName(const std::string& applicationHelpFile);

}  // namespace vialtrix
