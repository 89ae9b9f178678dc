/*
 * Wraps VIALTRIX_FILE_VERSION in a string, built anew for each call.
 */
#include "core/common/Version.h"

namespace vialtrix {

std::string FileVersionText() { return VIALTRIX_FILE_VERSION; }

}  // namespace vialtrix
