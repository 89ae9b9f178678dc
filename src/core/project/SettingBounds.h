#pragma once
// The ranges of the numeric settings that the configuration file, the project file
// and the settings pages set: a value beyond them is a slip or a damaged file,
// refused before it reaches a calculation (a swell factor of 1e308 makes volumes of
// 1e311, a negative section width makes no station cross the ground).
#include <optional>
#include <string>
#include <string_view>

#include "core/project/Settings.h"

namespace vialtrix {

struct SettingBound {
    std::string Settings::*field;
    const char* caption;  // as the settings page names the field
    long double low, high;
    bool lowIncluded;   // low itself is accepted (else only values above it)
    const char* range;  // the range as the messages name it
    bool required;      // the settings page refuses to be left with it not given
};

// The bound of a setting, or nullptr for a setting without one.
const SettingBound* BoundOf(std::string Settings::*field);

// Why `text` cannot be the setting's value: not a number, not finite, or beyond the
// bound; nothing when it can. A value not given (blank, or a run of "*") passes.
std::optional<std::string> SettingProblem(std::string Settings::*field, std::string_view text);

// Why a settings field cannot be left holding `text`: as SettingProblem, and also a
// setting the calculations need that is left not given (emptied, or a run of "*"),
// which a save would keep as a run of "*" that the next calculation refuses.
std::optional<std::string> LeftSettingProblem(std::string Settings::*field, std::string_view text);

}  // namespace vialtrix
