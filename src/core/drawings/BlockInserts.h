#pragma once
// Blocks placed over the CAD drawing: sheet formats with their title blocks,
// culvert symbols and north arrows. The CAD program takes a block from a drawing
// file of its own, so a drawing batch carries its blocks beside the entities of the
// transfer file and places them once the transfer is imported.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cad/CadHandles.h"

namespace vialtrix {

struct BlockInsert {
    std::optional<std::string> layer;  // made the active layer first; none: the active one
    CadPoint point;
    std::string block;    // a drawing file's path or a block name
    double scale = 1;     // on X and Y; on Z too above version 14 (version 14 takes X and Y only)
    double rotation = 0;  // degrees, counter-clockwise
    // Tag (any case) and text of the attributes to fill. A block with attributes
    // (a sheet format's title block) goes in only from version 14 on, each text
    // made smaller where it is longer than its cell. None unless given.
    std::vector<std::pair<std::string, std::string>> attributes{};
};

// Places the block; a block that cannot be placed (a missing drawing, a failing
// attribute) is passed over, leaving what went in so far. True when it went in.
// A layer that cannot be made active throws: the command stops and reports it.
bool PlaceBlock(CadDocument& document, int majorVersion, const BlockInsert& insert);

}  // namespace vialtrix
