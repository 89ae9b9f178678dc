// The recent-projects list (projeto.haq of the program folder) over any bytes.
#include "FuzzSupport.h"
#include "core/project/Project.h"
#include "core/project/RecentProjects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialtrix;
    fuzz::WriteInput("projeto.haq", data, size);
    Project project;
    LoadRecentProjects(project);
    return 0;
}
