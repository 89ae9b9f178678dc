/*
 * Reads the fixed-column culvert report into a table indexed by station row, matching lines to
 * stations by their order alone and not by their label.
 */
#include "core/drawings/CulvertReport.h"

#include "core/commands/project/CarriedFiles.h"
#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/drawings/DrawingFrame.h"
#include "core/project/Project.h"

namespace vialtrix {

std::vector<Culvert> ReadCulverts(const Project& project, int stationRows) {
    std::vector<Culvert> table(static_cast<std::size_t>(stationRows) + 1);
    const std::string path = CulvertReportPath(project.ArquivoProjeto);
    if (path.empty() || !FileExists(path)) return table;
    // Columns count from 1 and both ends belong to the field: 6 to 20 is substr(5, 15). A line
    // that ends before the field gives an empty text.
    const auto field = [](const std::string& line, std::size_t first, std::size_t last) {
        return line.size() < first ? std::string() : Trim(line.substr(first - 1, last - first + 1));
    };
    const auto nonZero = [&](const std::string& text, int line) {
        // A blank field counts as zero, not as an error.
        if (text.empty()) return false;
        long double v = 0;
        if (!TryStrToFloatDot(text, v))
            throw DrawingInputError("O relatório de bueiros " + path + " tem na linha " + std::to_string(line) +
                                    " um valor que não é um número: \"" + text + "\".");
        return v != 0;
    };
    std::size_t k = 0;
    int lineNumber = 0;
    for (const std::string& line : ReadTextLines(path)) {
        ++lineNumber;
        if (line.rfind("SGDR", 0) != 0) continue;
        // Lines beyond the last station belong to no station.
        if (++k >= table.size()) break;
        const std::string second = field(line, 85, 94);
        table[k] = {field(line, 6, 20), nonZero(field(line, 70, 79), lineNumber), nonZero(second, lineNumber)};
        // Checked after the entry is stored, so the last line still counts.
        if (second.empty()) break;
    }
    return table;
}

}  // namespace vialtrix
