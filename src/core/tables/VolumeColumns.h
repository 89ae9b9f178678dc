#pragma once
// Columns of the volumes table (`volgrid`), row 0 the titles, row r station row r.
// Areas in m², lengths in m, volumes in m³, 3 decimals.
namespace vialtrix {

// Number of base columns; pairs of columns per fixed-area group of the templates
// follow them (after the drain pair when drains are computed apart).
inline constexpr int kVolumeBaseColumns = 32;

namespace vol {

inline constexpr int kLabel = 0;                // "Estaca"
inline constexpr int kCutArea = 1;              // "A Corte": cut against the ground
inline constexpr int kFillArea = 2;             // "A Aterro": fill against the ground
inline constexpr int kTopsoilCutArea = 3;       // "CV Corte"
inline constexpr int kTopsoilFillArea = 4;      // "CV Aterro"
inline constexpr int kCat1CutArea = 5;          // "1C Corte"
inline constexpr int kCat1FillArea = 6;         // "1C Aterro"
inline constexpr int kCat2CutArea = 7;          // "2C Corte"
inline constexpr int kCat2FillArea = 8;         // "2C Aterro"
inline constexpr int kCat3CutArea = 9;          // "3C Corte"
inline constexpr int kCat3FillArea = 10;        // "3C Aterro"
inline constexpr int kEffectiveCutArea = 11;    // "Efet Corte": cut against the bottom of the topsoil
inline constexpr int kGeometricFillArea = 12;   // "Geo Aterro"
inline constexpr int kEffectiveFillArea = 13;   // "Efet Aterro": Geo Aterro times the swell factor
inline constexpr int kCumulativeCutArea = 14;   // "A Acum Corte"
inline constexpr int kCumulativeFillArea = 15;  // "A Acum Aterro"
inline constexpr int kHalfDistance = 16;        // "Semi Distância": half the distance to the next station
inline constexpr int kTopsoilCutVolume = 17;    // 17-24: volumes to the next station of the areas 3-10
inline constexpr int kTopsoilFillVolume = 18;
inline constexpr int kCat1CutVolume = 19;
inline constexpr int kCat1FillVolume = 20;
inline constexpr int kCat2CutVolume = 21;
inline constexpr int kCat2FillVolume = 22;
inline constexpr int kCat3CutVolume = 23;
inline constexpr int kCat3FillVolume = 24;
inline constexpr int kCutVolume = 25;             // "Volume Corte"
inline constexpr int kFillVolume = 26;            // "Volume Aterro"
inline constexpr int kCutMinusFill = 27;          // "C-A"
inline constexpr int kLateralCompensation = 28;   // "Comp Lateral"
inline constexpr int kMassHaulOrdinate = 29;      // "Ord Bruckner": running sum of C-A
inline constexpr int kCumulativeCut = 30;         // "V Acum Corte"
inline constexpr int kCumulativeFill = 31;        // "V Acum Aterro"
inline constexpr int kDrainVolume = 32;           // "SARJETAS", when drains are computed apart
inline constexpr int kCumulativeDrain = 33;       // "ACUM SARJETAS"
inline constexpr int kFirstGroupWithDrains = 34;  // the first group's pair when drains are computed apart

}  // namespace vol
}  // namespace vialtrix
