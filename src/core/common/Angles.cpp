#include "core/common/Angles.h"

#include <algorithm>
#include <cmath>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"

namespace vialtrix {

namespace {

constexpr std::string_view kDegreeSign = "\xC2\xB0";  // "°" in UTF-8
constexpr char kDegreeByte = '\xB0';                  // "°" as the single Windows-1252 byte
constexpr char kSecondMark = '"';

// Characters [first, first + count) (1-based) of the text, as the old runtime's Copy.
std::string_view Substring(std::string_view text, int first, int count) {
    const size_t start = static_cast<size_t>(std::max(first, 1) - 1);
    if (start >= text.size() || count <= 0) return {};
    return text.substr(start, static_cast<size_t>(count));
}

// Real of a digit text that the fixed-point writer made (always readable).
long double DigitsValue(const std::string& text) { return text.empty() ? 0 : StrToFloatDot(text); }

}  // namespace

std::string DegToDmsNumber(int decimals, long double degrees) {
    long double a = std::fabs(degrees);
    const long double minutes = (a - Int(a)) * 3600 / 60;
    long double seconds = (minutes - Int(minutes)) * 60 / 10000;  // on the 3rd and 4th decimals
    long double mm = Int(minutes) / 100;                          // on the 1st and 2nd decimals
    // Seconds the text would show as 60 carry into the minutes, 60 minutes into the degrees.
    if (seconds > 0.0059499999999L) {
        seconds = 0;
        mm += 0.01L;
    }
    if (mm > 0.599999L) {
        mm = 0;
        a += 1;
    }
    long double r = Int(a) + mm + seconds;
    if (degrees < 0) r = -r;
    return FormatFixed(r, 18, decimals);
}

std::optional<long double> TryDmsNumberToDeg(std::string_view text) {
    long double v = 0;
    if (!TryStrToFloatDot(text, v)) {
        if (Trim(text).empty()) return 0.0L;
        return std::nullopt;
    }
    if (v == 0) return 0.0L;
    // Cut the 18-digit fixed text into degrees, minutes (two decimals) and seconds
    // (the rest), so that 1.30 gives exactly 1.5.
    const std::string t = FloatToFixedText(std::fabs(v));
    const size_t point = t.find('.');
    if (point == std::string::npos || t.find('E') != std::string::npos) return std::nullopt;
    const std::string fraction = t.substr(point + 1);  // 20 decimals
    const long double minutes = DigitsValue(fraction.substr(0, 2));
    // The old layout dropped the last decimal of the seconds; it lies beyond the
    // 18th significant digit, so it is always 0 there as here.
    const long double seconds = DigitsValue(fraction.substr(2, 2) + "." + fraction.substr(4, fraction.size() - 5));
    const long double result = DigitsValue(t.substr(0, point)) + minutes / 60 + seconds / 3600;
    return v < 0 ? -result : result;
}

long double DmsNumberToDeg(std::string_view text) {
    const auto deg = TryDmsNumberToDeg(text);
    if (!deg) throw ConversionError("'" + VisibleControlBytes(Trim(text)) + "' não é um ângulo válido");
    return *deg;
}

long double AzimuthDiffDms(std::string_view a1, std::string_view a2) {
    auto missing = [](std::string_view a) {
        const std::string t = Trim(a);
        return t.starts_with('*') || t == "-99";
    };
    if (missing(a1) || missing(a2)) return 0;
    long double d = DmsNumberToDeg(a2) - DmsNumberToDeg(a1);
    if (d >= 360) d -= 360;
    if (d < 0) d += 360;
    return d;
}

std::string FormatAngleText(std::string_view text, int first, int count) {
    std::string t = Trim(Substring(text, first, count));
    if (t.starts_with('*')) return t;
    if (t.empty()) return std::string(10, ' ');
    const long double x = StrToFloatDot(t);
    const long double ax = std::fabs(x);
    const std::string fixed = FormatFixed(ax, 15, 4);  // D.MMSS: minutes and seconds
    const size_t point = fixed.find('.');
    std::string degrees(x < 0 ? "-" : "");
    degrees.append(fixed, 0, point);
    // Sign and degrees right-aligned in four characters; dropped to three below 100°.
    if (degrees.size() < 4) degrees.insert(0, 4 - degrees.size(), ' ');
    const std::string fraction = fixed.substr(point + 1);
    std::string u = degrees + std::string(kDegreeSign) + fraction.substr(0, 2) + "'" + fraction.substr(2, 2);
    if (fraction.size() > 4) u.append(1, '.').append(fraction, 4);
    u += kSecondMark;
    if (ax < 100) u.erase(0, 1);
    return u;
}

std::string ParseAngleText(std::string_view text, int first, int count) {
    std::string t = Trim(Substring(text, first, count));
    if (t.empty()) return std::string(10, ' ');
    // The degree sign as one character, so the positions below are characters.
    for (size_t p; (p = t.find(kDegreeSign)) != std::string::npos;) t.replace(p, kDegreeSign.size(), 1, kDegreeByte);
    // Without a degree sign the text is taken as a D.MMSS number already: its point stays.
    const bool marked = t.find(kDegreeByte) != std::string::npos;
    const size_t n = t.size();
    for (size_t i = 0; i < n && i < t.size(); ++i) {
        if (t[i] == kDegreeByte) t[i] = 'p';
        if (i < t.size() && t[i] == '\'') t.erase(i, 1);
        if (i < t.size() && t[i] == kSecondMark) t.erase(i, 1);
        if (marked && i < t.size() && t[i] == '.') t.erase(i, 1);
    }
    for (char& c : t)
        if (c == 'p') c = '.';
    // A degree sign the marks walk skipped stays a degree sign.
    for (size_t p; (p = t.find(kDegreeByte)) != std::string::npos;) t.replace(p, 1, kDegreeSign);
    if (t.ends_with('S') || t.ends_with('W')) {
        t.pop_back();
        t.insert(0, 1, '-');
    } else if (t.ends_with('N') || t.ends_with('E')) {
        t.pop_back();
    }
    return t;
}

}  // namespace vialtrix
