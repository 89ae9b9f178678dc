/*
 * Turns a long double into correctly rounded decimal digits, with integer arithmetic where the
 * value fits 128 bits. Expand tries that route first: Scaled makes an integer with a binary
 * remainder, and ExpandExactly cuts it to the digits asked for. When the value is too large or too
 * small for this, ExpandExactly returns nothing and the text of printf is parsed instead.
 */
#include "core/common/DecimalExpansion.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

namespace vialtrix {

namespace {

using u128 = unsigned __int128;

constexpr int kScaleDigits = 19;  // x·10^19 keeps 18 digits for every x from 0.01

// 10^0 ... 10^38: every power of ten below 2^128.
constexpr auto kPowersOfTen = [] {
    std::array<u128, 39> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

u128 PowerOfTen(int n) { return kPowersOfTen[static_cast<size_t>(n)]; }

// Finds the first power of ten above q, whose index is the digit count: 999 stops at 10^3 and
// gives 3, 1000 gives 4. Zero counts as one digit.
int DigitCount(u128 q) {
    const auto above = std::upper_bound(kPowersOfTen.begin() + 1, kPowersOfTen.end(), q);
    return static_cast<int>(above - kPowersOfTen.begin());
}

std::string DigitsOf(std::uint64_t v) {
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

// |x| = q + rest / 2^shift, scaled by 10^scale; rest < 2^shift.
struct ScaledInteger {
    u128 q = 0;
    u128 rest = 0;
    int shift = 0;
    int scale = 0;
};

std::optional<ScaledInteger> Scaled(long double ax) {
    int e2 = 0;
    const long double f = std::frexp(ax, &e2);                     // ax = f·2^e2, f in [0.5, 1)
    const auto m = static_cast<std::uint64_t>(std::ldexp(f, 64));  // exact: 64 bits of mantissa
    const int e = e2 - 64;                                         // ax = m·2^e
    ScaledInteger s;
    if (e >= 0) {
        // A 64-bit mantissa moved by at most 63 bits stays inside 128 bits.
        if (e > 63) return std::nullopt;
        s.q = static_cast<u128>(m) << e;
        return s;
    }
    s.shift = -e;
    s.scale = kScaleDigits;
    if (s.shift >= 128) return std::nullopt;
    const u128 n = static_cast<u128>(m) * PowerOfTen(kScaleDigits);  // below 2^128
    s.q = n >> s.shift;
    s.rest = n & ((static_cast<u128>(1) << s.shift) - 1);
    return s;
}

std::optional<DecimalDigits> ExpandExactly(long double x, int digits) {
    const std::optional<ScaledInteger> s = Scaled(std::fabs(x));
    if (!s) return std::nullopt;
    const int count = DigitCount(s->q);
    // 0.001 scales to about 10^16, 17 digits at most, so a request for 18 is left to printf.
    if (count < digits) return std::nullopt;
    // Round q (with its binary rest) to the digits asked for, ties to even.
    u128 kept = s->q;
    int order = 0;  // 1: above half, 0: exactly half, -1: below
    if (count > digits) {
        const u128 unit = PowerOfTen(count - digits);
        kept = s->q / unit;
        const u128 dropped = s->q - kept * unit, half = unit / 2;
        // Half a unit dropped is a tie only when no binary rest lies below it: 2.5 to one digit
        // drops exactly 5·10^18 and stays 2.
        order = dropped > half ? 1 : dropped < half ? -1 : (s->rest != 0 ? 1 : 0);
    } else {
        const u128 half = s->shift > 0 ? static_cast<u128>(1) << (s->shift - 1) : 0;
        order = s->shift == 0 ? -1 : s->rest > half ? 1 : s->rest < half ? -1 : 0;
    }
    int exponent = count - s->scale;
    if (order > 0 || (order == 0 && (kept & 1) != 0)) ++kept;
    // Rounding up can add a digit: 9.96 to two digits goes from 99 to 100, which becomes 10 with
    // the exponent one higher.
    if (kept == PowerOfTen(digits)) {
        kept /= 10;
        ++exponent;
    }
    return DecimalDigits{std::signbit(x), DigitsOf(static_cast<std::uint64_t>(kept)), exponent};
}

}  // namespace

DecimalDigits ExpandByPrintf(long double x, int digits) {
    DecimalDigits d;
    d.negative = std::signbit(x);
    if (x == 0) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", digits - 1, std::fabs(x));
    // buf: "d.ddddddddddddddddde±XX"
    const std::string_view s(buf);
    const auto e = s.find('e');
    d.digits.reserve(static_cast<size_t>(digits));
    for (char c : s.substr(0, e))
        if (c >= '0' && c <= '9') d.digits += c;
    int exp10 = 0;
    const char* first = buf + e + 1;
    if (*first == '+') ++first;
    std::from_chars(first, buf + s.size(), exp10);
    // printf puts one digit before the point, DecimalDigits none: 1.5 prints with exponent 0 and
    // is stored as 0.15 × 10^1.
    d.exponent = exp10 + 1;
    return d;
}

DecimalDigits Expand(long double x, int digits) {
    if (x == 0 || !std::isfinite(x)) return ExpandByPrintf(x, digits);
    if (std::optional<DecimalDigits> d = ExpandExactly(x, digits)) return std::move(*d);
    return ExpandByPrintf(x, digits);
}

}  // namespace vialtrix
