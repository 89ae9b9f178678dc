#pragma once
// Columns of the boreholes table (`sgnivelgeo`), 9 columns, row 0 the titles; a
// row is complete when columns kLabel to kLast are all filled. Depths are metres
// below the ground.
namespace vialtrix::borehole {

inline constexpr int kIndex = 0;         // "Reg.": running number
inline constexpr int kLabel = 1;         // "Estaca": station label of the borehole
inline constexpr int kTopsoilDepth = 2;  // "Prof. Cam. Veg.": bottom of the topsoil
inline constexpr int kCat1Depth = 3;     // "Prof. 1ª Categoria"
inline constexpr int kCat2Depth = 4;     // "Prof. 2ª Categoria"
inline constexpr int kCat3Depth = 5;     // "Prof. 3ª Categoria"
inline constexpr int kLongShift = 6;     // "Desloc. Long.": must be filled, not used
inline constexpr int kCrossShift = 7;    // "Desloc. Transv.": must be filled, not used
inline constexpr int kHeightShift = 8;   // "Desloc. em Cota": must be filled, not used
inline constexpr int kLast = kHeightShift;
inline constexpr int kColumns = 9;

}  // namespace vialtrix::borehole
