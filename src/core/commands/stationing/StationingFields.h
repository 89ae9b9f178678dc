#pragma once
// The two stationing fields of the "Projeto Geométrico" page: "Distância entre
// Estacas" (`incremento`) and "Estaca Inicial" (`estinicio`). Leaving either with a
// new text restations the alignment when "Estaqueamento" is ticked.
#include <string>

namespace vialtrix {

struct Project;
class Ui;

// The bounds of the two fields: an interval from 1 to 1000 m, and a first station
// whose progressiva lies within the coordinate range. Together with the most
// stations one stationing makes, they keep a long alignment quick to station.
inline constexpr long double kMinStationInterval = 1;
inline constexpr long double kMaxStationInterval = 1000;

// Why the text of "Distância entre estacas" cannot serve; "" when it can.
std::string StationIntervalProblem(const std::string& text);
// Why the text of "Estaca Inicial" cannot serve with `interval`; "" when it can.
std::string StartStationProblem(const std::string& label, long double interval, int notation);

// The field was left; its new text is in the settings. A value that cannot serve
// (an interval that is no positive number, a label that is no station) is refused
// with a message and the text on entry put back, as it is when the stationing does
// not go through (the stations table then stands as it was). False when refused.
bool incrementoExit(Project& project, Ui& ui, const std::string& textOnEntry);
bool estinicioExit(Project& project, Ui& ui, const std::string& textOnEntry);

}  // namespace vialtrix
