#pragma once
#include <string>

namespace vialtrix {

// The program's own file version, "major.minor.release.build". Project files
// carry it in their header.
std::string FileVersionText();

}  // namespace vialtrix
