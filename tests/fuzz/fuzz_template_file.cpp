// The template section file (.tpo) reader over any bytes, read as the template
// picker reads it (with its group rows and description lines).
#include "FuzzSupport.h"
#include "core/sections/Template.h"
#include "core/sections/TemplateFileCache.h"

namespace {

class Picker : public vialtrix::TemplatePickerView {
public:
    void SetGroupRowCount(int) override {}
    void AddDescriptionLine(const std::string&) override {}
    void SetGroupName(int, const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialtrix;
    TemplateState state;
    TemplateFileCache cache;
    Picker picker;
    try {
        ReadTpoFile(state, cache, fuzz::WriteInput("secao.tpo", data, size), &picker);
    } catch (const FileError&) {
    }
    return 0;
}
