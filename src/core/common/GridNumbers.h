#pragma once
// Numbers read from table cells. For a calculation, a cell that is not a number
// stops it with a message naming the table, the row and the column; where an
// unreadable cell has a meaning of its own, the caller is told none was read.
#include <optional>
#include <string>

#include "core/common/StringGrid.h"

namespace vialtrix {

// Names of the tables in the messages.
inline const std::string kPivTableName = "de PIVs";
inline const std::string kStationTableName = "de estacas";
inline const std::string kPihTableName = "de PIHs";

// Throws ConversionError ("Valor inválido na tabela <table>, linha r, coluna "<title>": ...").
long double CellNumber(const StringGrid& grid, const std::string& table, int col, int row);
// The same, an empty cell counting as 0.
long double CellNumberOrZero(const StringGrid& grid, const std::string& table, int col, int row);

// The cell's number; none when the cell holds no number (an empty cell included).
std::optional<long double> TryCellNumber(const StringGrid& grid, int col, int row);
// The cell's number; `fallback` when the cell holds no number.
long double CellNumberOr(const StringGrid& grid, int col, int row, long double fallback);

}  // namespace vialtrix
