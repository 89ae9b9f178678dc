#pragma once
// Sheet formats: the set of format drawings named by formatos.cfg of the program
// folder, the paper sizes of its padroes.cfg, and the title block of a sheet.
//
//   formatos.cfg                 first line: the set's name (a folder under formatos/)
//   formatos/<set>/padroes.cfg   lines 1-5 "A0".."A4", line 6 any other format; in each,
//                                characters 17-21 the width and 29-33 the height in
//                                metres of paper
//   formatos/<set>/<format>.dwg  border and title block (read from the sibling .dxf),
//                                drawn in millimetres of paper
//
// A sheet command loads the size of its format (LoadSheetFormat), then places the
// format drawing on every sheet as a block whose eleven attributes it fills
// (SheetFormatBlock, placed after the import), or writes a plain sheet frame in paper-space mode.
#include <optional>
#include <string>

#include "cad/CadModel.h"
#include "core/drawings/BlockInserts.h"
#include "core/project/SheetState.h"
#include "core/reports/ReportContent.h"

namespace vialtrix {

struct Project;

std::string FormatSetFilePath();                          // formatos.cfg of the program folder
std::string FormatSetFolder(const std::string& setName);  // formatos/<set>
std::string CulvertSymbolPath(const std::string& name);   // simbolos/<name>.dwg

// The paper size of one format, in metres of paper.
struct SheetPaperSize {
    long double width = 0;
    long double height = 0;
    int index = 0;  // line of padroes.cfg, 0-based
};

// Reads the size of `formatName` from padroes.cfg: "A0".."A4" (exact case) from
// lines 1-5, any other name from line 6. The message names the file and the line
// when the file ends early or a size is not a positive number.
std::optional<SheetPaperSize> ReadSheetPaperSize(const std::string& padroesPath, const std::string& formatName,
                                                 std::string& message);

// Where the shipped formats draw, in metres of paper from the sheet's lower left
// corner: the inner border (a 25 mm binding margin on the left, 10 mm on the other
// sides of sheets 800 mm wide or more, 7 mm on smaller ones) and the title block, a
// strip 20 mm high across the foot of the inner border. The sheets lay their content
// out in the drawing area: inside the border, above the strip.
struct SheetPaperAreas {
    long double borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    long double titleTop = 0;  // the strip runs from borderBottom to titleTop
};
SheetPaperAreas ShippedSheetAreas(long double paperWidth, long double paperHeight);

// The drawing area of a loaded sheet in drawing units, as offsets from the sheet's
// lower left corner.
struct SheetDrawingArea {
    long double left = 0, bottom = 0, right = 0, top = 0;
    long double Width() const { return right - left; }
    long double Height() const { return top - bottom; }
};
SheetDrawingArea DrawingAreaOf(const SheetState& sheet);

// Loads the size of the format into `sheet` at the horizontal scale denominator
// `scaleText`. Returns the message of a failed load (the set file or padroes.cfg
// missing or malformed, a scale that is not a positive number); the sheet state
// is then left as it was.
std::optional<std::string> LoadSheetFormat(SheetState& sheet, const std::string& scaleText,
                                           const std::string& formatName);

// What a title block writes besides the sheet's own texts: the project data fields
// and the project file.
struct TitleBlockProject {
    std::string cliente, obra, municipio, local, trecho;  // Edit1, Edit2, Edit3, Edit57, Edit4
    std::string arquivoProjeto;
};
// The project data fields and file of the open project.
TitleBlockProject TitleBlockProjectOf(const Project& project);
struct SheetTitle {
    std::string sheetText;    // $FOLHA
    std::string scaleText;    // $ESCALA
    std::string contentText;  // $CONTEUDO
    std::string lengthText;   // $EXTENSAO
};

// Settings of the sheet commands. A text size such as "1.0 mm" is its first four
// characters as millimetres, returned in metres of paper; a number that may be
// negative or only not negative. Anything else throws DrawingInputError naming the
// setting.
long double ReadTextSizeSetting(const std::string& text, const char* setting);
// The same text size in drawing units at the scale denominator `scale`.
long double ReadTextHeightSetting(const std::string& text, const char* setting, long double scale);
long double ReadNumberSetting(const std::string& text, const char* setting, bool negativeAllowed);

// Characters of a text as the sheets count them to place it (UTF-8 code points).
int TextCharacters(const std::string& text);

// "$ARQUIVO": the project file's name without its folder and its last four characters.
std::string TitleBlockFileText(const std::string& arquivoProjeto);
// "$MESANO": "MM/yy".
std::string MonthYearText(const ReportDate& date);

// The format block at `point` with the insertion scale on every axis, the
// attributes whose tags (any case) are the eleven of a title block filled.
BlockInsert SheetFormatBlock(const CadPoint& point, const std::string& blockName, const SheetTitle& title,
                             long double scale, const TitleBlockProject& project, const ReportDate& today);

}  // namespace vialtrix
