#pragma once
// Columns of the superelevation-per-curve table (`segrid`), 17 columns, row 0 the
// titles; row r belongs to the PIH in pihgrid row r + 1.
namespace vialtrix::se {

inline constexpr int kPih = 0;        // "PIH": pihgrid row of the curve, as text
inline constexpr int kCurveType = 1;  // "Curva": curve type text (pihgrid curve type)
inline constexpr int kRadius = 2;     // "Raio": the curve's first parameter (pihgrid)
inline constexpr int kMaxRate = 3;    // "S.Elev.Máx. (%)": the project's maximum superelevation
inline constexpr int kPaEntrada =
    4;  // "PA Entrada": progressiva where the outer side leaves the crown, m; "*..." or empty: no diagram
inline constexpr int kPnEntrada = 5;       // "PN Entrada": progressiva where the outer side is level, m
inline constexpr int kPnSaida = 6;         // "PN Saída": progressiva where it is level again, m
inline constexpr int kPaSaida = 7;         // "PA Saída": progressiva where the crown is back, m
inline constexpr int kRate = 8;            // "S.Elev.Curva(%)": the curve's superelevation rate, %
inline constexpr int kDeflection = 9;      // hidden: signed deflection at the PIH, degrees, full precision
inline constexpr int kDeflexaoTitle = 10;  // 10-14: titled, never filled nor saved
inline constexpr int kCtaEntrada = 11;
inline constexpr int kCtsEntrada = 12;
inline constexpr int kCtsSaida = 13;
inline constexpr int kCtaSaida = 14;
inline constexpr int kStatus = 15;  // "Calculado/Manual": why the calculation refused the curve
inline constexpr int kRemark = 16;  // "Observação": never filled nor saved
inline constexpr int kColumns = 17;

}  // namespace vialtrix::se
