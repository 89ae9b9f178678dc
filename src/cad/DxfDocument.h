#pragma once
// A whole DXF 2000 drawing: the head (header, tables, blocks, ENTITIES opened)
// and the tail (ENTITIES closed, OBJECTS with the layouts). A saved drawing is it
// with the document's tables and entities; the transfer templates are made from it.
#include <cstdint>
#include <string>
#include <vector>

#include "cad/CadModel.h"

namespace vialtrix {

struct DxfHeadTables {
    std::vector<CadLayer> layers;
    std::vector<CadTextStyle> textStyles;
    std::vector<std::string> applications;
    std::vector<const CadBlock*> blocks;
    std::string activeLayer = "0";
    std::string activeTextStyle = "Standard";
    double textSize = 2.5;
    std::string handSeed = "186A0";
};

// The head ends with "  0", "SECTION", "  2", "ENTITIES"; its own handles lie
// below 0x186A1 and the model-space block record is "2". Lines end CR LF.
std::string DxfDocumentHead(const DxfHeadTables& tables);
std::string DxfDocumentTail();

// One entity in DXF 2000 form with handles from `handle` on (owner: model space).
void AppendDxfEntity(std::string& out, const CadEntityData& entity, std::uint64_t& handle);

}  // namespace vialtrix
