#pragma once
// Station labels from progressiva and back, in the notation "Estacas" (whole
// station intervals + metres) or "Kilometragem" ("Km " + kilometres + metres).
#include <optional>
#include <string>
#include <string_view>

namespace vialtrix {

struct Settings;

enum StationNotation { kNotationEstacas = 0, kNotationKilometragem = 1 };

std::string FormatStationLabel(long double progressiva, long double interval, int notation);
// Throws ConversionError on a malformed number.
long double ParseStationLabel(std::string_view label, long double interval, int notation);

// The station interval of `incremento`; nothing when it is not a positive number.
std::optional<long double> StationInterval(const Settings& settings);
// The label of a progressiva with the project's interval and notation.
std::string StationLabel(const Settings& settings, long double interval, long double progressiva);

}  // namespace vialtrix
