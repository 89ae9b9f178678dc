/*
 * Every reading goes through TryCellNumber, so the four functions accept the same texts: "12.5", "
 * 7 " and "1e3" are numbers, "12,5" is not.
 */
#include "core/common/GridNumbers.h"

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"

namespace vialtrix {

long double CellNumber(const StringGrid& grid, const std::string& table, int col, int row) {
    if (const std::optional<long double> v = TryCellNumber(grid, col, row)) return *v;
    // Row 0 holds the column titles, so row 3 in the message is the third row below them.
    throw ConversionError("Valor inválido na tabela " + table + ", linha " + std::to_string(row) + ", coluna \"" +
                          grid.Cell(col, 0) + "\": \"" + VisibleControlBytes(Trim(grid.Cell(col, row))) + "\".");
}

long double CellNumberOrZero(const StringGrid& grid, const std::string& table, int col, int row) {
    // Blanks alone count as empty; a text such as "abc" still throws.
    return Trim(grid.Cell(col, row)).empty() ? 0 : CellNumber(grid, table, col, row);
}

std::optional<long double> TryCellNumber(const StringGrid& grid, int col, int row) {
    long double v = 0;
    if (TryStrToFloatDot(grid.Cell(col, row), v)) return v;
    return std::nullopt;
}

long double CellNumberOr(const StringGrid& grid, int col, int row, long double fallback) {
    // Unlike in CellNumberOrZero, a malformed text also gives the fallback, with no message.
    return TryCellNumber(grid, col, row).value_or(fallback);
}

}  // namespace vialtrix
