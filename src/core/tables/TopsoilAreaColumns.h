#pragma once
// Columns of the table of vertices of the area without topsoil (`veggrid`), row 0
// the titles.
namespace vialtrix::veg {

inline constexpr int kIndex = 0;  // "Índice": running number
inline constexpr int kNorte = 1;  // "Norte (y)", m
inline constexpr int kEste = 2;   // "Este (x)", m
inline constexpr int kColumns = 3;

}  // namespace vialtrix::veg
