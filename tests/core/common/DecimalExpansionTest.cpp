// The integer route of the 18-digit (and the drawings' 15-digit) expansion against
// the C library's printf: every number text the program writes starts from these
// digits, so the two must agree on every value, the ties of the rounding above all.
#include "core/common/DecimalExpansion.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "core/common/NumberText.h"

namespace vialtrix {
namespace {

std::string Show(const DecimalDigits& d) {
    return (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
}

// The 18 digits of the stored files and the 15 of the drawings.
void ExpectSameDigits(long double x) {
    for (int digits : {kExpandedDigits, 15}) {
        const DecimalDigits fast = Expand(x, digits), reference = ExpandByPrintf(x, digits);
        ASSERT_EQ(Show(fast), Show(reference)) << static_cast<double>(x) << " to " << digits << " digits";
    }
}

// A million values as the tables hold them: coordinates and offsets with 3 and 5
// decimals, values over the whole range the integers cover and beyond it, and
// mantissas of random bits.
TEST(DecimalExpansion, AgreesWithPrintfOnAMillionValues) {
    std::mt19937_64 random(22);
    std::uniform_real_distribution<double> decade(-4, 40);
    for (int i = 0; i < 200000; ++i) {
        const long double x = std::pow(10.0L, static_cast<long double>(decade(random))) * (random() % 2 ? 1 : -1);
        ExpectSameDigits(x);
        ExpectSameDigits(std::round(x * 1000) / 1000);
        ExpectSameDigits(static_cast<long double>(random() % 100000000000ULL) / 100000.0L);
        ExpectSameDigits(static_cast<double>(x));
        ExpectSameDigits(
            std::ldexp(static_cast<long double>(random() | (1ULL << 63)), static_cast<int>(random() % 200) - 140));
    }
}

// Values whose 19th digit is a 5 with nothing after it (ties: to even), or with a
// remainder after it, values that carry into a new digit, the edges of the
// integer route (0.01, 2^128) and the values only printf covers.
TEST(DecimalExpansion, AgreesWithPrintfOnTheRoundingEdges) {
    for (long long k = 1; k < 20000; ++k) {
        for (int halves = 1; halves <= 3; ++halves)
            ExpectSameDigits(std::ldexp(static_cast<long double>(2 * k + 1), -halves));
        ExpectSameDigits(1e17L + static_cast<long double>(k) + 0.5L);
        ExpectSameDigits(123456789012345678.5L + static_cast<long double>(k));
        ExpectSameDigits(1e18L + static_cast<long double>(5 * k));
        ExpectSameDigits(999999999999999999.5L - static_cast<long double>(k));
        ExpectSameDigits(0.01L + static_cast<long double>(k) * 1e-19L);
        // The same at the 16th digit.
        ExpectSameDigits(1e14L + static_cast<long double>(k) + 0.5L);
        ExpectSameDigits(1e15L + static_cast<long double>(5 * k));
        ExpectSameDigits(999999999999999.5L - static_cast<long double>(k));
        ExpectSameDigits(7350123.45678905L + static_cast<long double>(k) * 1e-8L);
    }
    for (long double x :
         {0.01L, 0.0099999999999999999L, 0.125L, 2.675L, 1.005L, 0.000125L, 0.5L, 1.0L, 9.9999999999999999999L,
          0.99999999999999999999L, 1e38L, std::ldexp(1.0L, 127), std::ldexp(1.0L, 128), 1e300L, 1e-300L,
          std::numeric_limits<long double>::denorm_min(), std::numeric_limits<long double>::max()}) {
        ExpectSameDigits(x);
        ExpectSameDigits(-x);
    }
    EXPECT_EQ(Show(Expand(0.0L)), "0.e0");
    EXPECT_TRUE(Expand(-0.0L).negative);
}

// The field rules that stored files rely on, through the new route (worked out
// by hand: 2.675 is 2.674999999999999999957 as a long double, 18 digits round it
// to 2.67500000000000000, and the field's half away from zero gives 2.68).
TEST(DecimalExpansion, FieldsOfTheRoundingRules) {
    EXPECT_EQ(Show(Expand(2.675L)), "0.267500000000000000e1");
    EXPECT_EQ(FormatRealField(0.125L, 15, 0, 2), "0.13");
    EXPECT_EQ(FormatRealField(2.675L, 15, 0, 2), "2.68");
    EXPECT_EQ(FormatRealField(1.005L, 15, 0, 2), "1.01");
    EXPECT_EQ(FormatRealField(-0.000125L, 15, 0, 5), "-0.00013");
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

// The library's reading of a text in the strict grammar (no leading '+').
long double LibraryReading(const std::string& text) {
    const bool negative = text[0] == '-';
    const size_t start = text[0] == '-' || text[0] == '+' ? 1 : 0;
    long double v = 0;
    std::from_chars(text.data() + start, text.data() + text.size(), v, std::chars_format::general);
    return negative ? -v : v;
}

void ExpectSameReading(const std::string& text) {
    long double v = 0;
    ASSERT_TRUE(TryStrToFloatDot(text, v)) << text;
    const long double reference = LibraryReading(text);
    ASSERT_TRUE(v == reference && std::signbit(v) == std::signbit(reference)) << text;
}

// Reading a number: the short texts of the tables and files are read on integers
// and one exact division; every result must be the library's own.
TEST(NumberReading, AgreesWithTheLibraryOnAMillionTexts) {
    std::mt19937_64 random(19);
    char text[64];
    for (int i = 0; i < 250000; ++i) {
        const auto whole = static_cast<long long>(random() % 10000000000ULL);
        const int decimals = static_cast<int>(random() % 12);
        const auto fraction = static_cast<unsigned long long>(random() % 1000000000000ULL);
        std::snprintf(text, sizeof text, "%s%lld.%0*llu", random() % 2 ? "-" : "", whole, decimals,
                      decimals == 0 ? 0ULL : fraction % static_cast<unsigned long long>(std::pow(10.0, decimals)));
        ExpectSameReading(text);
        std::snprintf(text, sizeof text, "%.*Le", static_cast<int>(random() % 22),
                      std::ldexp(static_cast<long double>(random()), static_cast<int>(random() % 160) - 100));
        ExpectSameReading(text);
        std::snprintf(text, sizeof text, "0.%0*llu", static_cast<int>(random() % 25),
                      static_cast<unsigned long long>(random() % 100000));
        ExpectSameReading(text);
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(random()));
        ExpectSameReading(text);
    }
    for (const char* edge :
         {"0", "-0", "+0.0", ".5", "5.", "1e27", "1e28", "1e-27", "1e-28", "9999999999999999999",
          "99999999999999999999", "18446744073709551615", "0.1", "0.3", "2.675", "1.005", "-0.000125",
          "1234567890123456789e8", "1234567890123456789e-27", "0.00000000000000000000000000001", "610000.00000",
          "7420000.00000", "1E+0003", "1.50025000000000E+0003",
          // 19 digits with the point anywhere; more with leading zeros
          "1234567890.123456789", ".1234567890123456789", "-123456789012345678.9", "0000000000000000000012.5",
          "-00012.340", "12345678901234567.890"})
        ExpectSameReading(edge);
}

}  // namespace
}  // namespace vialtrix
