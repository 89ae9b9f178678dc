// Our DXF reader over any bytes: a drawing of the program folder, a transfer file
// or a drawing the stand-in CAD program saved, as a user's disk may damage them.
#include <cstdint>
#include <string_view>

#include "core/cad/DxfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        vialtrix::ReadDxf(std::string_view(reinterpret_cast<const char*>(data), size), "desenho.dxf");
    } catch (const vialtrix::DxfReadError&) {
    }
    return 0;
}
