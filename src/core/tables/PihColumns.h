#pragma once
// Columns of the PIH table (`pihgrid`), 21 columns, row 0 the titles; row 1 the
// start of the alignment, the last row its end; only interior PIHs carry a curve.
namespace vialtrix::pih {

inline constexpr int kIndex = 0;        // "Índice": running number
inline constexpr int kName = 1;         // "PIH": name
inline constexpr int kDescription = 2;  // "Descrição"
inline constexpr int kNorte = 3;        // "Norte (y)", m
inline constexpr int kEste = 4;         // "Este (x)", m
inline constexpr int kGround = 5;       // "Cota Terreno", m
inline constexpr int kAzimuth = 6;      // "Azimute": angle text of the tangent to the next PIH
inline constexpr int kDistance = 7;     // "Distância": length of that tangent, m
inline constexpr int kCurveType = 10;   // hidden: curve type text ("Curva Circular" ...); empty for none
// Hidden: the curve's parameters as text, their meaning set by the curve type
// (the first is the radius of most types, or the entry spiral length of the
// spiral-spiral; the second also marks "Reversa" on the second PIH of a reverse curve).
inline constexpr int kParam1 = 11;
inline constexpr int kParam2 = 12;
inline constexpr int kParam3 = 13;
inline constexpr int kParam4 = 14;
inline constexpr int kParam5 = 15;
inline constexpr int kParam6 = 16;
inline constexpr int kParam7 = 17;
inline constexpr int kColumns = 21;  // 8, 9 and 18-20 are not used

}  // namespace vialtrix::pih
