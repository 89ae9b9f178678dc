/*
 * Holds the number readers and the step runner behind the automatic curve definitions. The readers
 * fail in two ways: a bad dialog field throws, which RunAutoDefinition turns into an error box,
 * while a bad table cell adds a line to a list, so one pass over a table can gather several
 * errors.
 */
#include "core/geometry/horizontal/AutoCurveSteps.h"

#include <cmath>
#include <exception>

#include "core/common/CellText.h"
#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/common/Ui.h"

namespace vialtrix {

std::optional<long double> FieldNumber(const std::string& text, const std::string& caption) {
    if (!HoldsValue(text)) return std::nullopt;
    long double v = 0;
    if (!TryStrToFloatDot(Trim(text), v) || !std::isfinite(v))
        throw ConversionError("Valor inválido em \"" + caption + "\": " + Trim(text));
    return v;
}

std::optional<long double> LengthField(const std::string& text, const std::string& caption, bool zeroIsNone) {
    const std::optional<long double> v = FieldNumber(text, caption);
    // The zero test comes before the range test: with `zeroIsNone` a 0 means not given, without it
    // a 0 throws below.
    if (!v || (zeroIsNone && *v == 0)) return std::nullopt;
    if (*v <= 0) throw ConversionError("\"" + caption + "\" deve ser maior que zero: " + Trim(text));
    return v;
}

std::optional<long double> TableNumber(const StringGrid& grid, const char* table, int col, int row,
                                       std::vector<std::string>& errors) {
    long double v = 0;
    if (TryStrToFloatDot(grid.Cell(col, row), v) && std::isfinite(v)) return v;
    errors.push_back(std::string("Erro -> Valor inválido na tabela ") + table + ", linha " + std::to_string(row) +
                     ", coluna \"" + grid.Cell(col, 0) + "\": \"" + grid.Cell(col, row) + "\"");
    return std::nullopt;
}

void StoreTangentPair(std::vector<long double>& tangents, int row, long double back, long double forward) {
    // Row 2 fills entries 0 and 1, row 3 entries 2 and 3; rows below 2 have no entries and are
    // ignored. Storing row 5 first grows the array to 8, with zeros for the rows skipped.
    const int at = 2 * row - 4;
    if (at < 0) return;
    if (static_cast<int>(tangents.size()) < at + 2) tangents.resize(static_cast<size_t>(at) + 2, 0);
    tangents[static_cast<size_t>(at)] = back;
    tangents[static_cast<size_t>(at) + 1] = forward;
}

void RunRecalculation(Ui& ui, const std::string& abortLine, const std::vector<std::function<bool()>>& steps) {
    std::string error;
    try {
        // A step that returns false ends the run without `abortLine`; only an exception reaches
        // the two log lines below.
        for (const auto& step : steps)
            if (!step()) return;
        return;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Erro inesperado.";
    }
    ui.AddLogLine("Erro -> " + error);
    ui.AddLogLine(abortLine);
}

}  // namespace vialtrix
