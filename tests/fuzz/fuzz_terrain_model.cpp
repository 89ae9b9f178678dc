// The terrain model reader over any bytes: "Modelo Digital V-2" as it stands, any
// other text as an old triangle list, converted and rewritten.
#include "FuzzSupport.h"
#include "core/common/FileIO.h"
#include "core/common/TestUi.h"
#include "core/geometry/terrain/TerrainModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialtrix;
    TestUi ui;
    try {
        ReadTerrainModel(fuzz::WriteInput("terreno.mdt", data, size), ui);
    } catch (const TerrainModelError&) {
    } catch (const FileError&) {
    }
    return 0;
}
