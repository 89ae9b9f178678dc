#pragma once
// Columns of the widths-per-station table (`gridlargura`), 6 columns, row 0 the
// titles; row r is station row r.
namespace vialtrix::width {

inline constexpr int kLabel = 0;        // "Estaca" (copy of the stations table)
inline constexpr int kDescription = 1;  // "Descrição" (copy)
inline constexpr int kProgressiva = 2;  // "Progressiva" (copy), m
inline constexpr int kLeft = 3;         // "Larg. Esquerda": platform width left of the axis, m
inline constexpr int kRight = 4;        // "Larg. Direita": platform width right of the axis, m
inline constexpr int kState = 5;        // hidden: "nn" template width, "se"/"sm"/"ss" entry, full, exit widening
inline constexpr int kColumns = 6;

}  // namespace vialtrix::width
