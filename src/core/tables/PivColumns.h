#pragma once
// Columns of the PIV table (`pivgrid`), 7 visible columns, row 0 the titles; the
// vertical curve of an interior PIV is kept in cells 10-13 beyond them.
namespace vialtrix::piv {

inline constexpr int kIndex = 0;        // "Índice": running number
inline constexpr int kName = 1;         // "PIV": name
inline constexpr int kDescription = 2;  // "Descrição"
inline constexpr int kProgressiva = 3;  // "Progressiva", m
inline constexpr int kElevation = 4;    // "Cota PIV", m
inline constexpr int kGrade = 5;        // "Rampa %": grade of the tangent to the next PIV, %, 2 decimals
inline constexpr int kGradeLength = 6;  // "Distância Rampa": length of that tangent, m, 3 decimals
inline constexpr int kColumns = 7;
inline constexpr int kCurveType = 10;   // beyond the columns: "Curva Parábola" or empty
inline constexpr int kL1 = 11;          // beyond the columns: branch length before the PIV, m
inline constexpr int kL2 = 12;          // beyond the columns: branch length after the PIV, m
inline constexpr int kFileOnly13 = 13;  // beyond the columns: written to the project file, otherwise unused

}  // namespace vialtrix::piv
