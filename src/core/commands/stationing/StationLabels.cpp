/*
 * Splits a progressiva into a whole count of units and a remainder to make a label, and multiplies
 * the count back to read one. The unit is 1000 m in the kilometre notation and the station
 * interval otherwise. Labels carry no interval of their own, so reading one needs the interval it
 * was written with.
 */
#include "core/commands/stationing/StationLabels.h"

#include <cmath>

#include "core/common/NumberText.h"
#include "core/project/Settings.h"

namespace vialtrix {

// At interval 20, 1234.5 gives 61 whole intervals and a rest of 14.5. The interval must not be
// zero, because it divides here.
std::string FormatStationLabel(long double progressiva, long double interval, int notation) {
    const bool km = notation == kNotationKilometragem;
    const long double unit = km ? 1000.0L : interval;
    const int width = km ? 7 : 6;
    const long double q = progressiva / unit;
    // floor keeps negative progressivas on the multiples: -5 at 20 is -1 + 15.
    long double number = std::floor(q);
    long double rest = unit * (q - number);
    // A remainder that rounds to the whole interval belongs to the next station.
    if (StrToFloatDot(FormatFixed(rest, 15, 3)) >= unit) {
        number += 1;
        rest = 0;
    }
    const std::string restText = FormatField(FormatReal(rest), width, 0, 3);
    std::string label = std::to_string(static_cast<long long>(number));
    if (restText != "0.000") label += "+" + restText;
    return km ? "Km " + label : label;
}

long double ParseStationLabel(std::string_view label, long double interval, int notation) {
    std::string text = Trim(label);
    long double unit = notation == kNotationKilometragem ? 1000.0L : interval;
    // The prefix in the label outranks the notation passed in.
    if (text.rfind("Km ", 0) == 0) {
        text.erase(0, 3);
        unit = 1000.0L;
    }
    const size_t plus = text.find('+');
    if (plus == std::string::npos) return unit * StrToFloatDot(text);
    // The metres are added even to a negative count, which mirrors the floor used in formatting:
    // "-1+15" at 20 is -20 + 15 = -5.
    return unit * StrToFloatDot(text.substr(0, plus)) + StrToFloatDot(text.substr(plus + 1));
}

std::optional<long double> StationInterval(const Settings& settings) {
    long double v = 0;
    // Written as !(v > 0) so that a NaN is turned away too.
    if (!TryStrToFloatDot(settings.incremento, v) || !(v > 0)) return std::nullopt;
    return v;
}

std::string StationLabel(const Settings& settings, long double interval, long double progressiva) {
    return FormatStationLabel(progressiva, interval, settings.rgNotacaoEstaca);
}

}  // namespace vialtrix
