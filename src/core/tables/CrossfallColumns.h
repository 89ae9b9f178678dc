#pragma once
// Columns of the crossfall-per-station table (`gridelevacao`), 6 columns, row 0
// the titles; row r is station row r.
namespace vialtrix::crossfall {

inline constexpr int kLabel = 0;        // "Estaca" (copy of the stations table)
inline constexpr int kDescription = 1;  // "Descrição" (copy)
inline constexpr int kProgressiva = 2;  // "Progressiva" (copy), m
inline constexpr int kLeft = 3;   // "a(%) esquerda": left crossfall, %, negative when the edge lies below the axis
inline constexpr int kRight = 4;  // "a(%) direita": right crossfall, %
inline constexpr int kState = 5;  // hidden: "n" the template's crossfall, "s" taken from a curve's diagram
inline constexpr int kColumns = 6;

}  // namespace vialtrix::crossfall
