#pragma once
// Columns of the hidden work table of computed alignment points (`getc`), 10
// columns, no title row: the station generators write one row per point in order
// of progressiva, and the stationing copies them into the stations table.
namespace vialtrix::pts {

inline constexpr int kProgressiva = 0;  // m, 3 decimals (row 0 plain real text)
inline constexpr int kNorte = 1;        // m, 5 decimals
inline constexpr int kEste = 2;         // m, 5 decimals
inline constexpr int kKeyPoint = 3;     // key-point label ("PC", "TS", "PIH-" + name ...); empty on plain stations
inline constexpr int kKeyPointPih = 4;  // pihgrid row of the curve, on key-point rows
inline constexpr int kRadius = 5;       // signed radius at the point, m; "0" on tangents
inline constexpr int kNormal = 6;       // azimuth of the normal to the right of travel, degrees, 10 decimals
inline constexpr int kPihIndex = 7;     // pihgrid row of the curve the point lies on; "-1" on tangents
inline constexpr int kSpiral = 8;       // "rv" on rows of spiral curves
inline constexpr int kColumns = 10;     // column 9 is not used

}  // namespace vialtrix::pts
