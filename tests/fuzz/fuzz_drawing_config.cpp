// The drawing configuration file (.cfd) reader over any bytes.
#include "FuzzSupport.h"
#include "core/common/TestUi.h"
#include "core/project/DrawingConfig.h"
#include "core/project/Project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialtrix;
    Settings settings;
    TestUi ui;
    ReadDrawingConfig(settings, fuzz::WriteInput("desenho.cfd", data, size), ui);
    return 0;
}
