// The section file reader over any bytes; the first byte picks the surface (the
// design file reads labels and codes as well).
#include <vector>

#include "core/common/FileIO.h"
#include "core/project/SectionFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialtrix;
    if (size == 0) return 0;
    const SectionSurface& surface = kSectionSurfaces[data[0] % kSectionSurfaces.size()];
    std::vector<TSecao> sections(12);
    try {
        ParseSectionFile(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), surface, sections,
                         "obra-Primitivo.scc");
    } catch (const FileError&) {
    }
    return 0;
}
