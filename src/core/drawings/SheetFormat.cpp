/*
 * Finds the paper size of a sheet format and turns it into drawing units, and prepares the
 * settings and title texts a sheet needs. The program folder's set file names a folder, that
 * folder's padroes.cfg gives the size, and the size times the horizontal scale goes into the sheet
 * state. The drawing area is later worked out by dividing that scale back out. File problems come
 * back as messages, while bad number settings throw.
 */
#include "core/drawings/SheetFormat.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/ProgramFolder.h"
#include "core/drawings/DrawingFrame.h"
#include "core/project/Project.h"

namespace vialtrix {

namespace {

constexpr std::array<const char*, 5> kIsoFormats{"A0", "A1", "A2", "A3", "A4"};

// Lines of a text file as bytes (the size columns count bytes of the file).
std::vector<std::string> ByteLines(const std::string& path) {
    const std::string bytes = ReadFileBytes(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final line break adds no empty line: "a\r\nb\n" gives "a" and "b", and an empty file gives
    // no lines at all.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Characters first..first+count-1 (1-based) of a line as a positive size.
bool SizeField(const std::string& line, std::size_t first, std::size_t count, long double& value) {
    // Guards substr, which throws when it starts past the end. A line that ends inside the field
    // is still read, with the characters it has.
    if (line.size() < first) return false;
    return TryStrToFloatDot(line.substr(first - 1, count), value) && value > 0;
}

}  // namespace

SheetPaperAreas ShippedSheetAreas(long double paperWidth, long double paperHeight) {
    const long double margin = paperWidth >= 0.8L ? 0.010L : 0.007L;
    SheetPaperAreas a;
    a.borderLeft = 0.025L;
    a.borderBottom = margin;
    a.borderRight = paperWidth - margin;
    a.borderTop = paperHeight - margin;
    a.titleTop = a.borderBottom + 0.020L;
    return a;
}

// Works on paper and scales back, because the margins are fixed in paper metres. A sheet of 420 x
// 297 at scale 1000 is 0.42 x 0.297 of paper, so its margin is 0.007 and the area runs from 25 to
// 413 across and from 27 to 290 up.
SheetDrawingArea DrawingAreaOf(const SheetState& sheet) {
    const long double scale = sheet.SheetHScale;
    // Without a positive scale or width there is no paper size to divide out, so the whole sheet
    // is the area.
    if (!(scale > 0) || !(sheet.SheetWidth > 0)) return {0, 0, sheet.SheetWidth, sheet.SheetHeight};
    const SheetPaperAreas a = ShippedSheetAreas(sheet.SheetWidth / scale, sheet.SheetHeight / scale);
    return {a.borderLeft * scale, a.titleTop * scale, a.borderRight * scale, a.borderTop * scale};
}

std::string FormatSetFilePath() { return ProgramFolder() + "formatos.cfg"; }
std::string FormatSetFolder(const std::string& setName) { return ProgramFolder() + "formatos/" + setName; }
std::string CulvertSymbolPath(const std::string& name) { return ProgramFolder() + "simbolos/" + name + ".dwg"; }

std::optional<SheetPaperSize> ReadSheetPaperSize(const std::string& padroesPath, const std::string& formatName,
                                                 std::string& message) {
    std::vector<std::string> lines;
    try {
        lines = ByteLines(padroesPath);
    } catch (const std::exception& e) {
        message = e.what();
        return std::nullopt;
    }
    int index = 0;
    while (index < 5 && formatName != kIsoFormats[static_cast<std::size_t>(index)]) ++index;
    const std::size_t line = static_cast<std::size_t>(index) + 1;
    const std::string where = "O arquivo de formatos " + padroesPath + " na linha " + std::to_string(line);
    if (lines.size() < line) {
        message = where + " (formato " + formatName + ") não existe: o arquivo termina antes.";
        return std::nullopt;
    }
    SheetPaperSize size;
    size.index = index;
    if (!SizeField(lines[line - 1], 17, 5, size.width) || !SizeField(lines[line - 1], 29, 5, size.height)) {
        message = where + " (formato " + formatName +
                  ") não tem a largura nos caracteres 17 a 21 e a altura nos caracteres 29 a 33 como números "
                  "positivos.";
        return std::nullopt;
    }
    return size;
}

// Every check comes before the first write to the sheet, so a failed load changes nothing.
// SheetHScale is not set here, although DrawingAreaOf depends on it: the caller has to keep it
// equal to the scale passed in.
std::optional<std::string> LoadSheetFormat(SheetState& sheet, const std::string& scaleText,
                                           const std::string& formatName) {
    long double scale = 0;
    if (!TryStrToFloatDot(scaleText, scale) || !(scale > 0))
        return "A escala horizontal \"" + scaleText + "\" não é um número positivo.";
    const std::string setFile = FormatSetFilePath();
    if (!FileExists(setFile)) return "Arquivo de Formatos " + setFile + " não Encontrado.";
    std::vector<std::string> setLines;
    try {
        setLines = ByteLines(setFile);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    // The set's name is the first line as read, blanks included.
    const std::string setName = setLines.empty() ? std::string() : setLines.front();
    const std::string padroes = FormatSetFolder(setName) + "/padroes.cfg";
    if (!FileExists(padroes)) return "Arquivos de Formatos no diretório " + setName + " não Encontrado.";
    std::string message;
    const std::optional<SheetPaperSize> size = ReadSheetPaperSize(padroes, formatName, message);
    if (!size) return message;
    // Paper metres times the scale denominator: a width of 0.841 at 1000 becomes 841 drawing
    // units.
    sheet.SheetWidth = size->width * scale;
    sheet.SheetHeight = size->height * scale;
    sheet.SheetFormatIndex = size->index;
    // Only the path is composed; whether the format drawing exists is not checked here.
    sheet.SheetFormatFile = FormatSetFolder(setName) + "/" + formatName + ".dwg";
    return std::nullopt;
}

long double ReadTextSizeSetting(const std::string& text, const char* setting) {
    // "1.0 mm" is cut to "1.0 " and becomes 0.001; at a scale of 500 ReadTextHeightSetting then
    // gives 0.5.
    return ReadPositiveSetting(text.substr(0, 4), setting) / 1000;
}

long double ReadTextHeightSetting(const std::string& text, const char* setting, long double scale) {
    return ReadTextSizeSetting(text, setting) * scale;
}

long double ReadNumberSetting(const std::string& text, const char* setting, bool negativeAllowed) {
    long double value = 0;
    // Zero passes in both modes; negativeAllowed only decides about values below it.
    if (!TryStrToFloatDot(Trim(text), value) || (!negativeAllowed && value < 0))
        throw DrawingInputError(std::string("O valor de ") + setting + " deve ser um número" +
                                (negativeAllowed ? "" : " não negativo") + ": \"" + Trim(text) + "\".");
    return value;
}

// Skips UTF-8 continuation bytes (binary 10xxxxxx), so "ção" counts 3 characters although it takes
// 5 bytes.
int TextCharacters(const std::string& text) {
    int n = 0;
    for (const char ch : text)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

std::string TitleBlockFileText(const std::string& arquivoProjeto) {
    const std::size_t slash = arquivoProjeto.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? arquivoProjeto : arquivoProjeto.substr(slash + 1);
    // Four characters are cut whatever the extension is, so "via.abc" gives "via"; a name of four
    // characters or fewer gives an empty text.
    return name.size() <= 4 ? std::string() : name.substr(0, name.size() - 4);
}

std::string MonthYearText(const ReportDate& date) {
    char text[16];
    // The remainders keep two digits of each number, so 2031 is written as 31, and the text stays
    // well inside the buffer.
    std::snprintf(text, sizeof text, "%02d/%02d", date.month % 100, date.year % 100);
    return text;
}

TitleBlockProject TitleBlockProjectOf(const Project& project) {
    // Filled by position, so the order must follow the fields of TitleBlockProject: Edit57 is the
    // local and Edit4 the trecho.
    return {project.Edit1, project.Edit2, project.Edit3, project.Edit57, project.Edit4, project.ArquivoProjeto};
}

BlockInsert SheetFormatBlock(const CadPoint& point, const std::string& blockName, const SheetTitle& title,
                             long double scale, const TitleBlockProject& project, const ReportDate& today) {
    BlockInsert format;
    format.point = point;
    format.block = blockName;
    format.scale = static_cast<double>(scale);
    // The tags must match those in the format drawing's title block; the values come from the
    // sheet's title, the project data and today's date.
    format.attributes = {
        {"$CONTEUDO", title.contentText},
        {"$CLIENTE", project.cliente},
        {"$OBRA", project.obra},
        {"$MUNICIPIO", project.municipio},
        {"$LOCAL", project.local},
        {"$TRECHO", project.trecho},
        {"$ARQUIVO", TitleBlockFileText(project.arquivoProjeto)},
        {"$EXTENSAO", title.lengthText},
        {"$MESANO", MonthYearText(today)},
        {"$FOLHA", title.sheetText},
        {"$ESCALA", title.scaleText},
    };
    return format;
}

}  // namespace vialtrix
