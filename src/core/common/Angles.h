#pragma once
// Angles as packed degrees-minutes-seconds numbers (D.MMSS) and as marked texts
// (12°30'45").
#include <optional>
#include <string>
#include <string_view>

namespace vialtrix {

// Decimal degrees to the D.MMSS number text with `decimals` decimals.
std::string DegToDmsNumber(int decimals, long double degrees);
// D.MMSS number text to decimal degrees; empty text gives 0, an unreadable text
// throws ConversionError (see NumberText.h).
long double DmsNumberToDeg(std::string_view text);
// The same, without throwing: nothing for an unreadable text.
std::optional<long double> TryDmsNumberToDeg(std::string_view text);
// Difference a2 - a1 of two D.MMSS azimuths in [0, 360); 0 when either is missing.
long double AzimuthDiffDms(std::string_view a1, std::string_view a2);
// Marked angle text of characters [first, first + count) (1-based) of a D.MMSS text.
std::string FormatAngleText(std::string_view text, int first, int count);
// D.MMSS number text of a marked angle text (a trailing S or W negates).
std::string ParseAngleText(std::string_view text, int first, int count);

}  // namespace vialtrix
