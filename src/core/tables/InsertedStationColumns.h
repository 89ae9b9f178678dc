#pragma once
// Columns of the table of stations inserted by the designer (`estf`, "Inserir
// Estacas"), 4 columns, row 0 the titles.
namespace vialtrix::inserted {

inline constexpr int kIndex = 0;        // "Reg": running number
inline constexpr int kLabel = 1;        // "Estaca": label; a row with it blank is ignored
inline constexpr int kProgressiva = 2;  // "Progressiva", m, 3 decimals
inline constexpr int kDescription = 3;  // "Descrição": written into the stations table
inline constexpr int kColumns = 4;

}  // namespace vialtrix::inserted
