// The project configuration file (.cfp) reader over any bytes.
#include "FuzzSupport.h"
#include "core/common/TestUi.h"
#include "core/project/ProjectConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialtrix;
    Project project;
    TestUi ui;
    ReadProjectConfig(project, vialtrix::fuzz::WriteInput("config.cfp", data, size), ui);
    return 0;
}
