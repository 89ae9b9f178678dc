#pragma once
// Our reader of DXF drawings: the transfer files the writers produce, the program
// folder's format and symbol drawings (blocks with attribute definitions) and the
// drawings the stand-in CAD program saves, from the file's bytes:
// text is Windows-1252 with "\U+XXXX" for other characters, UTF-8 in drawings of
// release 2007 and later or of code page UTF-8; a file cut short or a
// group that is not a number is refused with a message naming the line.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cad/CadModel.h"

namespace vialtrix {

struct DxfReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DxfDrawing {
    std::vector<CadLayer> layers;
    std::vector<CadTextStyle> textStyles;
    std::vector<std::string> applications;
    std::vector<CadBlock> blocks;         // named blocks ("*Model_Space" and the like left out)
    std::vector<CadEntityData> entities;  // model space, in file order
    std::string activeLayer;
    std::string activeTextStyle;
    double textSize = 0;
};

// Entity kinds we do not keep (hatches, dimensions ...) are skipped.
DxfDrawing ReadDxf(std::string_view bytes, const std::string& fileName);

// The same, but every model-space entity is handed to `take` in file order as it is
// read instead of being kept in `entities` (a large drawing is not held twice).
using DxfEntitySink = std::function<void(CadEntityData&)>;
DxfDrawing ReadDxf(std::string_view bytes, const std::string& fileName, const DxfEntitySink& take);

// The same from a file read a piece of `pieceBytes` at a time, so that a large
// drawing's bytes are never held whole (with `take`, nor its entities twice). The
// messages name the path; a file that cannot be opened or read throws FileError.
DxfDrawing ReadDxfFile(const std::string& path, const DxfEntitySink* take = nullptr, std::size_t pieceBytes = 1 << 18);

}  // namespace vialtrix
