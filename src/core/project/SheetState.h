#pragma once
// What the sheet commands keep from one run to the next (zero and empty at
// start-up): the loaded sheet size and its format drawing, the scales and the text
// height of the last sheet command, and where its last profile window stood.
#include <string>

namespace vialtrix {

struct SheetState {
    long double SheetWidth = 0;  // drawing units: paper metres × horizontal scale denominator
    long double SheetHeight = 0;
    int SheetFormatIndex = 0;     // line of padroes.cfg: 0 "A0" … 4 "A4", 5 any other format
    std::string SheetFormatFile;  // the format drawing (".dwg", read as its sibling ".dxf")
    long double SheetHScale = 0;
    long double SheetVScale = 0;
    long double SheetTextHeight = 0;
    long double ProfileWindowTopX = 0;  // left edge and top of the last profile window drawn
    long double ProfileWindowTopY = 0;
};

}  // namespace vialtrix
