#pragma once
// Columns of the widening-per-curve table (`slgrid`), 9 columns, row 0 the titles;
// row r belongs to the PIH in pihgrid row r + 1.
namespace vialtrix::widening {

inline constexpr int kPih = 0;        // "PIH": pihgrid row of the curve, as text
inline constexpr int kCurveType = 1;  // "Curva": curve type text
inline constexpr int kRadius = 2;     // "Raio", m
inline constexpr int kWidening = 3;   // "Super Largura": S, m, 2 decimals
inline constexpr int kP1 = 4;         // progressivas P1-P4 where the widening starts, is full,
inline constexpr int kP2 = 5;         // starts to shrink and ends, m
inline constexpr int kP3 = 6;
inline constexpr int kP4 = 7;
inline constexpr int kDeflection = 8;  // signed deflection of the curve, degrees (copy of segrid)
inline constexpr int kColumns = 9;

}  // namespace vialtrix::widening
