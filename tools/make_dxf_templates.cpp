// Writes the head and tail templates of the DXF transfer file: a DXF 2000 head
// with the drawing layers, the style "Standard" and every application name the
// drawn entities carry, ending with ENTITIES opened; and the tail that closes it
// with the OBJECTS section.
//
//     build/tools/synthetic/make_dxf_templates [folder]     (default: data/ of the source tree)
#include <cstdio>
#include <exception>
#include <string>

#include "core/commands/cadlink/DxfTransfer.h"
#include "core/common/FileIO.h"

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : std::string(VIALTRIX_SOURCE_DIR) + "/data";
    try {
        vialtrix::WriteFileAtomically(folder + "/des_proj_ini.dxp",
                                      vialtrix::DxfDocumentHead(vialtrix::TransferTemplateTables()));
        vialtrix::WriteFileAtomically(folder + "/des_proj_fim.dxp", vialtrix::DxfDocumentTail());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%s/des_proj_ini.dxp, des_proj_fim.dxp\n", folder.c_str());
    return 0;
}
