#pragma once
// Columns of the stations table (`estgrid`), 24 columns, row 0 the titles; every
// cell is text with '.' as decimal separator. Its row is the index of every
// per-station array.
namespace vialtrix::est {

inline constexpr int kIndex = 0;        // "Reg.": running number 1, 2, ...
inline constexpr int kLabel = 1;        // "Estaca": station label
inline constexpr int kDescription = 2;  // "Descrição": key-point labels and descriptions, merged by "="
inline constexpr int kProgressiva = 3;  // "Progressiva", m, 3 decimals
inline constexpr int kNorte = 4;        // "Norte (y)", m, 5 decimals
inline constexpr int kEste = 5;         // "Este (x)", m, 5 decimals
inline constexpr int kGround = 6;       // "Cota Terreno", m; empty or "*..." when none
inline constexpr int kGrade = 7;        // "Greide Projeto", m; empty or "*..." when none
inline constexpr int kTemplate = 8;     // "Seção Tipo": template name or "Obra de Arte"; empty inherits the one above
inline constexpr int kSpoil = 9;        // "Bota Fora - 1ª Cat.": spoil-site marker
inline constexpr int kFileOnly10 = 10;  // 10-14: hidden, carried by the project file only
inline constexpr int kFileOnly11 = 11;
inline constexpr int kFileOnly12 = 12;
inline constexpr int kFileOnly13 = 13;
inline constexpr int kFileOnly14 = 14;
inline constexpr int kRadius = 15;           // hidden: signed radius at the station, m (0 on tangents; 1000000 at a TS)
inline constexpr int kFileOnly16 = 16;       // hidden, carried by the project file only
inline constexpr int kVerticalRadius = 17;   // hidden: signed radius of the vertical curve from the row, m
inline constexpr int kNormal = 18;           // hidden: azimuth of the normal to the right of travel, degrees
inline constexpr int kPihIndex = 19;         // hidden: pihgrid row of the curve the station lies on; "-1" on tangents
inline constexpr int kPivIndex = 20;         // hidden: pivgrid row of the vertical curve the station lies on
inline constexpr int kSpiral = 21;           // hidden: "rv" on spiral-curve rows
inline constexpr int kSecondAxisNorte = 22;  // "Norte s": Norte of the second axis, m
inline constexpr int kSecondAxisEste = 23;   // "Este S": Este of the second axis, m
inline constexpr int kColumns = 24;

}  // namespace vialtrix::est
