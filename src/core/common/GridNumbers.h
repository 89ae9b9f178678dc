#pragma once
// Numbers read from table cells for a calculation: a cell that is not a number
// stops it with a message naming the table, the row and the column.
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

}  // namespace vialtrix
