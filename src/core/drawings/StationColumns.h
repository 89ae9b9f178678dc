#pragma once
// Columns of the stations table (`estgrid`) that the drawings read.
namespace vialtrix::est {

inline constexpr int kLabel = 1;        // station label
inline constexpr int kProgressiva = 3;
inline constexpr int kNorte = 4;
inline constexpr int kEste = 5;
inline constexpr int kGround = 6;       // "Cota Terreno"; empty or "*..." when none
inline constexpr int kGrade = 7;        // "Greide Projeto"; empty or "*..." when none
inline constexpr int kTemplate = 8;     // template name; empty cells inherit the one above
inline constexpr int kRadius = 15;      // signed radius of the arc that starts at the row
inline constexpr int kVerticalRadius = 17;  // signed radius of the vertical curve from the row
inline constexpr int kNormal = 18;      // azimuth of the normal to the alignment, degrees
inline constexpr int kSpiral = 21;      // "rv" where a spiral follows the row

}  // namespace vialtrix::est
