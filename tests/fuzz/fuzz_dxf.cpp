// Our DXF reader over any bytes: a drawing of the program folder, a transfer file
// or a drawing the stand-in CAD program saved, as a user's disk may damage them.
// The bytes held whole and the same file read in pieces (of 1 to 16 bytes, chosen
// by the input's first byte) must read alike: the same entities or the same refusal.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "cad/DxfReader.h"

namespace {

// The entities read, or the refusal's message with the file's name left out.
std::string Outcome(const auto& read, const std::string& name) {
    try {
        const vialtrix::DxfDrawing drawing = read();
        return "entities " + std::to_string(drawing.entities.size()) + " blocks " +
               std::to_string(drawing.blocks.size());
    } catch (const vialtrix::DxfReadError& e) {
        std::string message = e.what();
        const std::size_t at = message.find(name);
        if (at != std::string::npos) message.erase(at, name.size());
        return message;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string whole = Outcome([&] { return vialtrix::ReadDxf(bytes, "desenho.dxf"); }, "desenho.dxf");
    const std::string path = vialtrix::fuzz::WriteInput("desenho.dxf", data, size);
    const std::size_t piece = size > 0 ? 1 + data[0] % 16 : 1;
    if (Outcome([&] { return vialtrix::ReadDxfFile(path, nullptr, piece); }, path) != whole) std::abort();
    return 0;
}
