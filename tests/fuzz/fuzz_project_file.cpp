// The project file reader over any bytes (the section files beside it absent).
#include "FuzzSupport.h"
#include "core/common/TestUi.h"
#include "core/commands/project/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialtrix;
    Project project;
    project.ArquivoProjeto = fuzz::WriteInput("obra.prj", data, size);
    TestUi ui;
    ReadProjectFile(project, ui);
    return 0;
}
