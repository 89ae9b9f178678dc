// The section file reader over any bytes; the first byte picks the surface (the
// design file reads labels and codes as well) and the size of the blocks the bytes
// arrive in (whole, or 1 to 42 bytes).
#include <vector>

#include "core/common/FileIO.h"
#include "core/commands/project/SectionFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialtrix;
    if (size == 0) return 0;
    const SectionSurface& surface = kSectionSurfaces[data[0] % kSectionSurfaces.size()];
    const size_t block = data[0] < 6 ? std::string_view::npos : data[0] / 6;
    std::vector<TSecao> sections(12);
    try {
        ParseSectionFile(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), surface, sections,
                         "obra-Primitivo.scc", block);
    } catch (const FileError&) {
    }
    return 0;
}
