#pragma once
// The entity records that the drawing commands write into the DXF transfer file:
// polylines, faces, texts, circles and the sheet frame, from drawing points. Each
// record is laid out for the attached CAD program's major version (see DxfRecord).
#include <string>
#include <vector>

#include "cad/DxfWriters.h"
#include "core/drawings/DrawingXY.h"

namespace vialtrix {

void WriteDxfPolyline(DxfTransferFile& DxfFile, const std::vector<tPt>& points, const std::string& layer,
                      const std::vector<std::string>& xdata);
void WriteDxf3DPolyline(DxfTransferFile& DxfFile, const std::vector<tPt>& points, const std::string& layer,
                        const std::vector<std::string>& xdata);
void WriteDxfLwPolyline(DxfTransferFile& DxfFile, const std::vector<tPt>& points, const std::string& layer,
                        const std::vector<std::string>& xdata);
void WriteDxf3DFace(DxfTransferFile& DxfFile, const tPt& p1, const tPt& p2, const tPt& p3, const tPt& p4,
                    const std::string& layer, const std::vector<std::string>& xdata);
void WriteDxfText(DxfTransferFile& DxfFile, const std::string& text, const std::string& layer, const std::string& style,
                  const tPt& point, long double height, long double rotation, int hJust, int vJust,
                  const std::vector<std::string>& xdata);
void WriteDxfCircle(DxfTransferFile& DxfFile, const std::string& layer, const tPt& centre, long double radius);
// The border of one sheet of `sheetWidth` × `sheetHeight` with its title-block box
// (20% of the width, 12% of the height) in the lower right corner.
void WriteDxfSheetFrame(DxfTransferFile& DxfFile, const std::string& scaleText, const std::string& layer,
                        long double x0, long double y0, int formatIndex, int sheetNumber, long double sheetWidth,
                        long double sheetHeight);

}  // namespace vialtrix
