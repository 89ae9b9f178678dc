#pragma once
// Per-metre stationing: one record per row of the stations table (element r - 1
// for row r). The stationing fills its fields.
namespace vialtrix {

struct TEstaqueamentoMetro {};

}  // namespace vialtrix
