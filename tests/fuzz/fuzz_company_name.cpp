// The company name file (korvan.ini) over any bytes.
#include "FuzzSupport.h"
#include "core/common/FileIO.h"
#include "core/commands/project/Startup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialtrix;
    try {
        ReadCompanyName(fuzz::WriteInput("korvan.ini", data, size));
    } catch (const FileError&) {
    }
    return 0;
}
