#include "core/common/NumberText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/common/DecimalExpansion.h"
#include "core/common/FileIO.h"
#include "core/common/StringGrid.h"

namespace vialtrix {

namespace {

constexpr int kRealTextDigits = 15;  // the general text of a real and FormatField keep 15

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void StripTrailingZeros(DecimalDigits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Keeps `count` significant digits, rounding the rest half away from zero.
void RoundDigits(DecimalDigits& d, int count) {
    if (count >= static_cast<int>(d.digits.size())) return;
    if (count < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<size_t>(count)] >= '5';
    d.digits.resize(static_cast<size_t>(count));
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    StripTrailingZeros(d);
}

// Digit at decimal position `pos` (0 = first digit, d1); '0' outside the digits.
char DigitAt(const DecimalDigits& d, int pos) {
    return pos >= 0 && pos < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(pos)] : '0';
}

void RequireFinite(long double x) {
    if (!std::isfinite(x)) throw ConversionError("não é um número finito");
}

// The general text with `precision` significant digits: fixed-point when the value
// has at most `precision` integer digits and is at least 1e-4, exponent form else.
std::string GeneralText(DecimalDigits d, int precision) {
    RoundDigits(d, precision);
    StripTrailingZeros(d);
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent > precision || d.exponent < -3) {
        out += d.digits[0];
        if (n > 1) out.append(1, '.').append(d.digits, 1);
        out.append(1, 'E').append(std::to_string(d.exponent - 1));
    } else if (d.exponent <= 0) {
        out.append("0.").append(static_cast<size_t>(-d.exponent), '0').append(d.digits);
    } else {
        for (int i = 0; i < d.exponent; ++i) out += DigitAt(d, i);
        if (n > d.exponent) out.append(1, '.').append(d.digits, static_cast<size_t>(d.exponent));
    }
    return out;
}

std::string FormatGeneral(long double x, int precision) {
    RequireFinite(x);
    return GeneralText(Expand(x), precision);
}

// Fixed-point text of the digits with `decimals` decimals and at most `precision`
// significant digits; the general text when the integer part has more.
std::string FixedText(DecimalDigits d, int precision, int decimals) {
    precision = std::clamp(precision, 1, kExpandedDigits);
    decimals = std::max(decimals, 0);
    RoundDigits(d, std::min(precision, d.exponent + decimals));
    if (d.exponent > precision && !d.digits.empty()) return GeneralText(d, precision);
    std::string out;
    if (d.negative && !d.digits.empty()) out += '-';  // a value that rounds to zero has no sign
    if (d.exponent <= 0 || d.digits.empty()) out += '0';
    for (int i = 0; i < d.exponent && !d.digits.empty(); ++i) out += DigitAt(d, i);
    if (decimals > 0) {
        out += '.';
        const int start = d.digits.empty() ? 0 : d.exponent;
        for (int k = 0; k < decimals; ++k) out += d.digits.empty() ? '0' : DigitAt(d, start + k);
    }
    return out;
}

// Length in characters of a UTF-8 text.
size_t CharCount(std::string_view text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The first `count` characters of a UTF-8 text.
std::string FirstChars(std::string_view text, size_t count) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == count)
            return std::string(text.substr(0, i));
    }
    return std::string(text);
}

// The field's text padded (mode 1) and cut to `width` characters; a 4-decimal field
// that is no longer a number is written as "not given".
std::string FitField(std::string t, int width, int mode, int decimals) {
    const size_t w = static_cast<size_t>(std::max(width, 0));
    const size_t chars = CharCount(t);
    if (mode == 1 && chars < w) t.append(w - chars, ' ');
    if (chars > w) t = FirstChars(t, w);
    long double v = 0;
    if (decimals == 4 && !TryStrToFloatDot(t, v)) t = "********";
    return t;
}

}  // namespace

std::string_view TrimView(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

namespace {

// 10^0 ... 10^27: exact as long doubles (5^27 < 2^64).
constexpr int kExactPowers = 27;
constexpr auto kPowersOfTen = [] {
    std::array<long double, kExactPowers + 1> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// The digits of a number text in the grammar below, as an integer of at most 19
// significant digits times a power of ten; `exact` false when it has more.
struct DecimalText {
    std::uint64_t mantissa = 0;
    int power = 0;
    int significant = 0;
    bool exact = true;
};

// The value of a decimal text of at most 19 significant digits times 10^-27 to
// 10^27: both factors are exact long doubles, so one multiplication or division
// rounds once, correctly, as the C library's reading would.
std::optional<long double> ExactValue(const DecimalText& d) {
    if (!d.exact || d.power < -kExactPowers || d.power > kExactPowers) return std::nullopt;
    const auto m = static_cast<long double>(d.mantissa);
    return d.power < 0 ? m / kPowersOfTen[static_cast<size_t>(-d.power)]
                       : m * kPowersOfTen[static_cast<size_t>(d.power)];
}

void AddDigit(DecimalText& d, char c, bool fraction) {
    if (d.significant == 0 && c == '0') {
        if (fraction) --d.power;
        return;
    }
    if (d.significant < 19) {
        d.mantissa = d.mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        ++d.significant;
        if (fraction) --d.power;
    } else {
        d.exact = false;  // a 20th significant digit: the library reads it
    }
}

// The form of nearly every number in the files, digits with at most one '.' and
// no exponent, 19 digits at most, read in one pass: the integer of its digits
// divided by an exact power of ten, as the full reading below gives it. False for
// any other text, which that reading takes.
bool ReadPlainDecimal(std::string_view t, long double& value) {
    const char* p = t.data();
    const char* const end = p + t.size();
    std::uint64_t mantissa = 0;  // wraps beyond 19 digits, which are refused below
    const auto readDigits = [&] {
        const char* const from = p;
        for (unsigned d; p != end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
            mantissa = mantissa * 10 + d;
        return static_cast<size_t>(p - from);
    };
    size_t digits = readDigits(), decimals = 0;
    if (p != end && *p == '.') {
        ++p;
        decimals = readDigits();
        digits += decimals;
    }
    if (p != end || digits == 0 || digits > 19) return false;
    value = static_cast<long double>(mantissa) / kPowersOfTen[decimals];
    return true;
}

}  // namespace

bool TryStrToFloatDot(std::string_view text, long double& value) {
    const std::string_view t = TrimView(text);
    // Grammar: [sign] (digits [. digits*] | . digits) [(e|E) [sign] digits]
    size_t i = 0;
    const size_t n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    const size_t mantissaStart = i;
    if (long double plain = 0; ReadPlainDecimal(t.substr(mantissaStart), plain)) {
        value = (mantissaStart > 0 && t[0] == '-') ? -plain : plain;
        return true;
    }
    size_t digits = 0;
    DecimalText d;
    while (i < n && IsDigit(t[i])) AddDigit(d, t[i++], false), ++digits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && IsDigit(t[i])) AddDigit(d, t[i++], true), ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        const bool negative = i < n && t[i] == '-';
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        size_t expDigits = 0;
        int exponent = 0;
        while (i < n && IsDigit(t[i])) {
            exponent = std::min(exponent * 10 + (t[i++] - '0'), 100000);
            ++expDigits;
        }
        if (expDigits == 0) return false;
        d.power += negative ? -exponent : exponent;
    }
    if (i != n) return false;
    long double v = 0;
    if (const std::optional<long double> exact = ExactValue(d)) {
        v = *exact;
    } else {
        // from_chars takes no leading '+'; the sign is applied here.
        const char* first = t.data() + mantissaStart;
        const auto [end, ec] = std::from_chars(first, t.data() + n, v, std::chars_format::general);
        if (ec != std::errc() || end != t.data() + n || !std::isfinite(v)) return false;
    }
    value = (mantissaStart > 0 && t[0] == '-') ? -v : v;
    return true;
}

long double StrToFloatDot(std::string_view text) {
    long double v = 0;
    if (!TryStrToFloatDot(text, v)) throw ConversionError("'" + VisibleControlBytes(Trim(text)) + "' não é um valor numérico válido");
    return v;
}

namespace {

// 10^-1 ... 10^-15 (as near as a long double holds them): the margins below.
constexpr auto kFractionPowers = [] {
    std::array<long double, 16> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] / 10;
    return p;
}();

constexpr std::uint64_t kQuickLimit = 999'999'999'999'998;  // 15 digits, short of a carry into a 16th

// 10^0 ... 10^15 as whole numbers.
constexpr auto kWholePowers = [] {
    std::array<std::uint64_t, 16> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// |x| × 10^decimals rounded to a whole number, when that is what rounding the exact
// expansion (18 digits, then 15 for the general text) to `decimals` decimals gives,
// beyond doubt: the result has at most `maxDigits` (at most 15) digits, and |x| ×
// 10^decimals lies clear of a tie by more than the earlier roundings can move it. A
// value of k integer digits at that scale moves by at most 0.5 unit of its 15th digit
// and 0.5 unit of its 18th, below 10^(k-15); with 15 digits the 15-digit rounding is
// the last one itself and only the 18th digit's half unit remains (below 10^-3). The
// product errs by less than 2^-63 of itself, far inside either margin.
std::optional<std::uint64_t> QuickScaled(long double x, int decimals, int maxDigits) {
    if (decimals < 0 || decimals > kExactPowers || maxDigits < 1) return std::nullopt;
    const long double y = std::fabs(x) * kPowersOfTen[static_cast<size_t>(decimals)];
    const std::uint64_t limit = maxDigits >= 15 ? kQuickLimit : kWholePowers[static_cast<size_t>(maxDigits)] - 2;
    if (!(y <= static_cast<long double>(limit))) return std::nullopt;  // also not finite
    const long double whole = std::floor(y);
    const auto n = static_cast<std::uint64_t>(whole);
    int digits = 1;
    while (digits < 15 && n >= kWholePowers[static_cast<size_t>(digits)]) ++digits;
    const long double margin = digits < 15 ? kFractionPowers[static_cast<size_t>(15 - digits)] : 1e-3L;
    const long double fraction = y - whole;  // exact: both are multiples of y's last bit
    if (std::fabs(fraction - 0.5L) <= margin) return std::nullopt;
    return n + (fraction > 0.5L ? 1u : 0u);
}

// The text of ±n × 10^-decimals (decimals up to 27) into `out` (room for 32
// characters); its length. A value that rounds to zero has no sign.
size_t ScaledText(std::uint64_t n, bool negative, int decimals, char* out) {
    // The digits from the last one, at least one of them before the point.
    char digits[32];
    char* const end = digits + sizeof digits;
    const char* const point = end - decimals;
    char* first = end;
    const bool zero = n == 0;
    do {
        *--first = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0 || first >= point);
    char* p = out;
    if (negative && !zero) *p++ = '-';
    p = std::copy(static_cast<const char*>(first), point, p);
    if (decimals > 0) *p++ = '.';
    return static_cast<size_t>(std::copy(point, static_cast<const char*>(end), p) - out);
}

// The fixed text of a value when QuickScaled settles it.
std::optional<std::string> QuickFixedText(long double x, int decimals, int maxDigits) {
    const std::optional<std::uint64_t> n = QuickScaled(x, decimals, maxDigits);
    if (!n) return std::nullopt;
    char text[32];
    return std::string(text, ScaledText(*n, std::signbit(x), decimals, text));
}

}  // namespace

std::string FormatFixed(long double x, int precision, int decimals) {
    RequireFinite(x);
    if (std::optional<std::string> quick = QuickFixedText(x, decimals, std::min(precision, kRealTextDigits)))
        return std::move(*quick);
    return FixedText(Expand(x), precision, decimals);
}

std::string FloatToFixedText(long double x) { return FormatFixed(x, kExpandedDigits, 20); }

std::string FormatReal(long double x) { return FormatGeneral(x, kRealTextDigits); }

std::string FormatField(std::string_view text, int width, int mode, int decimals) {
    const size_t w = static_cast<size_t>(std::max(width, 0));
    std::string t = Trim(text);
    long double v = 0;
    if (t.empty() || t[0] == '*') {
        t.assign(w, decimals != 0 ? '*' : ' ');
    } else if (decimals != 0) {
        // A text that is not a number is written as "not given", never as 0.
        t = TryStrToFloatDot(t, v) ? FormatFixed(v, kRealTextDigits, decimals) : std::string(w, '*');
    }
    return FitField(std::move(t), width, mode, decimals);
}

std::string FormatRealField(long double x, int width, int mode, int decimals) {
    if (!std::isfinite(x)) return FormatField("", width, mode, decimals);
    if (decimals > 0)
        if (std::optional<std::string> quick = QuickFixedText(x, decimals, kRealTextDigits))
            return FitField(std::move(*quick), width, mode, decimals);
    // The general text's 15 digits: read back, they expand to the same digits, as a
    // long double holds more than 18 significant digits.
    DecimalDigits d = Expand(x);
    RoundDigits(d, kRealTextDigits);
    std::string t =
        decimals != 0 ? FixedText(std::move(d), kRealTextDigits, decimals) : GeneralText(std::move(d), kRealTextDigits);
    return FitField(std::move(t), width, mode, decimals);
}

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// An ASCII text left-justified in `width` and cut to it.
void AppendFitted(std::string& out, std::string_view text, int width) {
    const size_t w = static_cast<size_t>(std::max(width, 0));
    out.append(text.substr(0, w));
    if (text.size() < w) out.append(w - text.size(), ' ');
}

// The fixed text of a finite real with 1 or more decimals (but 4), fitted to the
// field; the general text's 15 digits first when `fifteenFirst`.
void AppendFixed(std::string& out, long double x, int width, int decimals, bool fifteenFirst) {
    if (const std::optional<std::uint64_t> n = QuickScaled(x, decimals, kRealTextDigits)) {
        char text[32];
        return AppendFitted(out, std::string_view(text, ScaledText(*n, std::signbit(x), decimals, text)), width);
    }
    DecimalDigits d = Expand(x);
    if (fifteenFirst) RoundDigits(d, kRealTextDigits);
    AppendFitted(out, FixedText(std::move(d), kRealTextDigits, decimals), width);
}

}  // namespace

void AppendField(std::string& out, std::string_view text, int width, int decimals) {
    const std::string_view t = TrimView(text);
    long double v = 0;
    // Four decimals have a rule of their own, and a text beyond ASCII counts characters.
    if (decimals == 4 || (decimals == 0 && !IsAscii(t))) {
        out += FormatField(text, width, 1, decimals);
    } else if (t.empty() || t[0] == '*') {
        out.append(static_cast<size_t>(std::max(width, 0)), decimals != 0 ? '*' : ' ');
    } else if (decimals == 0) {
        AppendFitted(out, t, width);
    } else if (TryStrToFloatDot(t, v)) {
        AppendFixed(out, v, width, decimals, false);
    } else {
        out.append(static_cast<size_t>(std::max(width, 0)), '*');  // not a number: "not given"
    }
}

void AppendRealField(std::string& out, long double x, int width, int decimals) {
    if (!std::isfinite(x)) return AppendField(out, "", width, decimals);
    if (decimals <= 0 || decimals == 4) {
        out += FormatRealField(x, width, 1, decimals);
        return;
    }
    AppendFixed(out, x, width, decimals, true);
}

long double Int(long double x) { return std::trunc(x); }

namespace {
std::int64_t ToInt64(long double x) {
    // 2^63 is exactly representable; the range is [-2^63, 2^63).
    constexpr long double kLimit = 9223372036854775808.0L;
    if (!(x >= -kLimit && x < kLimit)) throw ConversionError("valor fora do intervalo de um inteiro");
    return static_cast<std::int64_t>(x);
}
}  // namespace

std::int64_t Round(long double x) {
    RequireFinite(x);
    long double r = std::floor(x);
    const long double rest = x - r;
    if (rest > 0.5L || (rest == 0.5L && std::fmod(r, 2.0L) != 0)) r += 1;
    return ToInt64(r);
}

std::int64_t Trunc(long double x) {
    RequireFinite(x);
    return ToInt64(std::trunc(x));
}

void ClearGrid(StringGrid& grid, int firstRow) {
    firstRow = std::max(firstRow, 0);
    constexpr int kClearedColumns = 26;  // columns 0-25; only the volumes table has more
    for (int row = firstRow; row < grid.RowCount(); ++row)
        for (int col = 0; col < kClearedColumns; ++col) grid.SetCell(col, row, "");
    grid.SetRowCount(firstRow + 1);
}

int PosNoCase(std::string_view needle, std::string_view text) {
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    const auto it = std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                                [&](char a, char b) { return upper(a) == upper(b); });
    if (it == text.end() && !needle.empty()) return 0;
    return static_cast<int>(it - text.begin()) + 1;
}

std::string TranslateText(std::string_view text) { return std::string(text); }

}  // namespace vialtrix
