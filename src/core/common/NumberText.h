#pragma once
// Numbers as text, as the old Windows runtime wrote and read them: '.' as decimal
// separator, no dependence on the locale.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vialtrix {

class StringGrid;

// An invalid number text.
struct ConversionError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// The fixed-width field text of a value typed or held as text (mode 0: no padding,
// mode 1: left-justified in `width`; decimals 0: a text field).
std::string FormatField(std::string_view text, int width, int mode, int decimals);
// FormatField(FormatReal(x), width, mode, decimals) without the text in between
// (a value that is not finite as an empty text): files write millions of them.
std::string FormatRealField(long double x, int width, int mode, int decimals);

// FormatField(text, width, 1, decimals) and FormatRealField(x, width, 1, decimals)
// appended to `out`, with no text made on the way for a number, nor for a text of
// ASCII characters.
void AppendField(std::string& out, std::string_view text, int width, int decimals);
void AppendRealField(std::string& out, long double x, int width, int decimals);

// Strict conversion: blanks around, sign, digits, '.', exponent. Throws ConversionError.
long double StrToFloatDot(std::string_view text);
// The same, without throwing.
bool TryStrToFloatDot(std::string_view text, long double& value);

// Fixed-point text with `decimals` decimals and at most `precision` significant digits
// (the value expanded to 18 significant digits, then rounded half away from zero).
std::string FormatFixed(long double x, int precision, int decimals);
// 20 decimals, 18 significant digits.
std::string FloatToFixedText(long double x);
// The general text of a real: 15 significant digits, exponent form when needed.
std::string FormatReal(long double x);

// Truncation toward zero, as a real (the runtime's Int).
long double Int(long double x);
// Rounds halves to even.
std::int64_t Round(long double x);
// Truncates toward zero.
std::int64_t Trunc(long double x);

// Empties columns 0-25 of rows from `firstRow` on and leaves firstRow + 1 rows.
void ClearGrid(StringGrid& grid, int firstRow);

// 1-based position of `needle` in `text`, letters a-z compared without case; 0 when absent.
int PosNoCase(std::string_view needle, std::string_view text);

// The text with leading and trailing blanks and control characters removed.
std::string Trim(std::string_view text);
// The same without a copy: a view into `text`.
std::string_view TrimView(std::string_view text);

// Run-time translation: none here, the text comes back unchanged.
std::string TranslateText(std::string_view text);

}  // namespace vialtrix
