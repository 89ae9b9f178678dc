#include "core/common/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/common/LastValueText.h"
#include "core/common/StringGrid.h"

namespace vialtrix {
namespace {

struct FieldCase {
    const char* text;
    int width, mode, decimals;
    std::string expected;
};

TEST(FormatField, Table) {
    const std::string pad11(11, ' ');
    const FieldCase cases[] = {
        // Fields without a value: stars in a numeric field, blanks in a text field.
        {"", 15, 0, 3, std::string(15, '*')},
        {"", 15, 1, 0, std::string(15, ' ')},
        {"  *12.5", 15, 1, 3, std::string(15, '*')},
        {"", 10, 0, 4, "********"},  // the 4-decimal rule: eight stars whatever the width
        // Rounding to the decimals, then padding (mode 1) and cutting to the width.
        {"7.5", 15, 1, 2, "7.50" + pad11},
        {"0.75", 8, 1, 1, "0.8     "},
        {"123456.789", 8, 0, 3, "123456.7"},  // cut, not rounded again
        {" 1e3 ", 15, 0, 2, "1000.00"},
        {"999.9996", 15, 0, 3, "1000.000"},  // the carry runs into a new digit
        // Ties of the 18-digit expansion round away from zero.
        {"0.125", 15, 0, 2, "0.13"},
        {"2.675", 15, 0, 2, "2.68"},
        {"1.005", 15, 0, 2, "1.01"},
        {"-2.675", 15, 0, 2, "-2.68"},
        {"-0.000125", 15, 0, 5, "-0.00013"},
        {"-0.001", 15, 0, 2, "0.00"},  // rounds to zero: no minus sign
        // At most 15 significant digits: 1234567890123.45|67 -> ...123.46, the 16th digit written as 0.
        {"1234567890123.4567", 20, 0, 3, "1234567890123.460"},
        // 17 integer digits: exponent form 1.23456789012346E16, cut to the width.
        {"12345678901234567", 15, 0, 3, "1.2345678901234"},
        // 4 decimals: a result cut to a lone sign is no number any more.
        {"-5", 1, 0, 4, "********"},
        {"12.3045", 8, 0, 4, "12.3045"},
        // A text that is not a number is "not given", never 0.
        {"1000,5", 15, 0, 3, std::string(15, '*')},
        {"abc", 10, 1, 2, std::string(10, '*')},
        {"nan", 8, 0, 4, "********"},
        // Text fields are trimmed and not converted; widths count characters.
        {"  Est. 12 PC ", 15, 0, 0, "Est. 12 PC"},
        {"12.30", 15, 0, 0, "12.30"},
        {"Conceição", 12, 1, 0, "Conceição   "},
        {"Conceição", 7, 0, 0, "Conceiç"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatField(c.text, c.width, c.mode, c.decimals), c.expected)
            << "'" << c.text << "' width " << c.width << " mode " << c.mode << " decimals " << c.decimals;
}

TEST(StrToFloatDot, AcceptsTheStrictForm) {
    const std::pair<const char*, long double> cases[] = {
        {"1", 1.0L},   {" -1.5 ", -1.5L}, {"+2", 2.0L},     {"1.", 1.0L},      {".5", 0.5L},
        {"1e3", 1e3L}, {"1E-2", 1e-2L},   {"-2.5e+1", -25}, {"\t7\r\n", 7.0L}, {"0012.30", 12.3L},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(StrToFloatDot(text), value) << text;
}

TEST(StrToFloatDot, RejectsEverythingElse) {
    const char* cases[] = {"",    " ",    "1000,5", "nan",   "inf", "-inf", "1e",  ".",   "-",
                           "1 2", "0x10", "1e5000", "1.2.3", "e5",  "1e+",  "12a", "--1", "1,000.5"};
    for (const char* text : cases) {
        EXPECT_THROW(StrToFloatDot(text), ConversionError) << text;
        long double v = 42;
        EXPECT_FALSE(TryStrToFloatDot(text, v)) << text;
        EXPECT_EQ(v, 42) << "a failed conversion leaves the value alone: " << text;
    }
}

TEST(FormatReal, FifteenSignificantDigitsAndExponentForm) {
    const std::pair<long double, const char*> cases[] = {
        {0, "0"},
        {1.5L, "1.5"},
        {-2.25L, "-2.25"},
        {100, "100"},
        {0.1L, "0.1"},
        {0.1L + 0.2L, "0.3"},  // never a shortest round-trip form
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
        {123456789012345.0L, "123456789012345"},  // 15 integer digits: still fixed
        {1e15L, "1E15"},                          // 16 integer digits: exponent form
        {1234567890123456.0L, "1.23456789012346E15"},
        {999999999999999.9L, "1E15"},  // rounds up to 16 digits
        {-1e20L, "-1E20"},
        {0.0001L, "0.0001"},  // the smallest fixed-point value
        {0.000123L, "0.000123"},
        {0.00001L, "1E-5"},
        {0.0000123L, "1.23E-5"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatReal(value), text) << text;
}

TEST(FormatFixed, EighteenDigitTextAndLimits) {
    EXPECT_EQ(FloatToFixedText(1.3L), "1.30000000000000000000");
    EXPECT_EQ(FloatToFixedText(0), "0.00000000000000000000");
    EXPECT_EQ(FloatToFixedText(-2.5L), "-2.50000000000000000000");
    // 0.333333333333333333|33...: digits beyond the 18th are written as 0.
    EXPECT_EQ(FloatToFixedText(1.0L / 3), "0.33333333333333333300");
    EXPECT_EQ(FloatToFixedText(123456789.123456789L), "123456789.12345678900000000000");
    EXPECT_EQ(FormatFixed(0.006L, 15, 2), "0.01");
    EXPECT_EQ(FormatFixed(0.0049L, 15, 2), "0.00");
    EXPECT_EQ(FormatFixed(-0.0L, 15, 3), "0.000");
    EXPECT_EQ(FormatFixed(2.5L, 15, 0), "3");
    EXPECT_EQ(FormatFixed(1e20L, 18, 2), "1E20");
    EXPECT_THROW(FormatFixed(std::numeric_limits<long double>::quiet_NaN(), 15, 3), ConversionError);
    EXPECT_THROW(FormatReal(std::numeric_limits<long double>::infinity()), ConversionError);
}

// The field of a real written straight from its digits equals the field of its
// general text read back, for every magnitude, field and a value that is not finite.
TEST(FormatRealField, EqualsTheFieldOfTheGeneralText) {
    std::vector<long double> values = {0,
                                       -0.0L,
                                       0.125L,
                                       2.675L,
                                       1.005L,
                                       -0.000125L,
                                       0.0049999L,
                                       0.005L,
                                       1e-5L,
                                       9.5e-6L,
                                       1e15L,
                                       1e16L,
                                       999999999999999.9L,
                                       123456789012345.5L,
                                       -99999.999995L,
                                       1e300L,
                                       -4.94e-320L};
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<long double> mantissa(1, 10);
    std::uniform_int_distribution<int> exponent(-9, 18);
    for (int i = 0; i < 4000; ++i) {
        const long double v = mantissa(rng) * std::pow(10.0L, exponent(rng));
        values.push_back(i % 2 ? -v : v);
        values.push_back(std::nearbyint(v * 1000) / 1000);  // few decimals, as stored values have
    }
    // Crossfalls and widths: small values on, just beside and between the ties of
    // their 5 and 3 decimals (multiples of 5e-6 and of 5e-4), of either sign.
    for (int k = -4000; k <= 4000; ++k) {
        for (long double tie : {k / 200000.0L, k / 2000.0L, 99 + k / 200000.0L}) {
            values.push_back(tie);
            if (tie == 0) continue;  // its neighbours are denormals, whose general text reads back as nothing
            for (long double v : {std::nextafter(tie, 1000.0L), std::nextafter(tie, -1000.0L), tie + 1e-9L})
                values.push_back(v);
        }
        values.push_back(7.0L * (k + 0.349L) / 1070);  // a crossfall rising along a run-off
    }
    const struct {
        int width, mode, decimals;
    } fields[] = {{15, 1, 5}, {15, 0, 3},  {10, 1, 3}, {6, 1, 2}, {8, 1, 4}, {15, 1, 0},
                  {4, 0, 0},  {30, 1, 12}, {8, 1, 5},  {5, 1, 3}, {15, 0, 1}};
    for (const auto& f : fields) {
        for (long double v : values)
            ASSERT_EQ(FormatRealField(v, f.width, f.mode, f.decimals),
                      FormatField(FormatReal(v), f.width, f.mode, f.decimals))
                << FormatReal(v) << " width " << f.width << " decimals " << f.decimals;
        for (long double v :
             {std::numeric_limits<long double>::quiet_NaN(), -std::numeric_limits<long double>::infinity()})
            EXPECT_EQ(FormatRealField(v, f.width, f.mode, f.decimals), FormatField("", f.width, f.mode, f.decimals));
    }
}

// The fixed text owed for x, worked out here on its digit string: the C library's
// first 18 significant digits, rounded half away from zero to 15 digits when
// `fifteenFirst` (the general text's digits), then to the decimals; a value that
// rounds to zero has no sign. For values of at most 15 integer digits.
std::string OwedFixed(long double x, int decimals, bool fifteenFirst) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(x));  // d.ddddddddddddddddde±XX
    std::string digits;
    for (const char* c = buf; *c != 'e'; ++c)
        if (*c != '.') digits += *c;
    int exponent = std::atoi(std::strchr(buf, 'e') + 1) + 1;  // x = 0.digits × 10^exponent
    auto roundAt = [&](int keep) {
        if (keep >= static_cast<int>(digits.size())) return;
        if (keep < 0) return digits.clear();
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        int i = keep - 1;
        for (; up && i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i) digits[static_cast<size_t>(i)] = '0';
        if (up && i >= 0) ++digits[static_cast<size_t>(i)];
        if (up && i < 0) digits.insert(0, "1"), ++exponent;
    };
    if (fifteenFirst) roundAt(15);
    roundAt(exponent + decimals);
    auto digit = [&](int i) {
        return i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] : '0';
    };
    std::string out = x < 0 && digits.find_first_not_of('0') != std::string::npos ? "-" : "";
    if (exponent <= 0) out += '0';
    for (int i = 0; i < exponent; ++i) out += digit(i);
    if (decimals > 0) out += '.';
    for (int k = 0; k < decimals; ++k) out += digit(exponent + k);
    return out;
}

// Values as the files hold them, of every size up to 15 digits with their decimals,
// and values on, beside and a few units of the 15th or 18th digit away from the
// ties of their decimals, where the roundings before the last one decide.
std::vector<long double> FixedFieldValues(int decimals) {
    std::mt19937_64 rng(decimals);
    std::vector<long double> values = {0, -0.0L, 0.5L, 2.5L, 1e-9L, 99.999995L, 7420000.123455L, 610000.000005L};
    const long double scale = std::pow(10.0L, decimals);
    for (int magnitude = 0; magnitude + decimals < 15; ++magnitude) {
        std::uniform_int_distribution<std::uint64_t> whole(0, static_cast<std::uint64_t>(std::pow(10.0L, magnitude)));
        for (int i = 0; i < 300; ++i) {
            const long double tie = (static_cast<long double>(whole(rng)) + 0.5L) / scale;
            for (long double v :
                 {tie, std::nextafter(tie, 0.0L), std::nextafter(tie, 1e30L), tie * (1 + 3e-16L), tie * (1 - 3e-16L),
                  tie * (1 + 3e-19L), tie * (1 - 3e-19L), (static_cast<long double>(whole(rng)) + 0.25L) / scale,
                  static_cast<long double>(whole(rng)) / 3 / scale})
                values.push_back(i % 2 ? -v : v);
        }
    }
    return values;
}

// The fixed texts of reals, worked out straight from a whole number where no rounding
// before the last can change them, equal the exact expansion's at every size.
TEST(FormatFixed, EqualsTheExactExpansionRounded) {
    for (int decimals : {0, 1, 2, 3, 5, 10}) {
        for (long double v : FixedFieldValues(decimals)) {
            ASSERT_EQ(FormatFixed(v, 15, decimals), OwedFixed(v, decimals, false))
                << std::setprecision(21) << v << " decimals " << decimals;
            if (decimals == 0) continue;  // the general text, not a fixed one
            ASSERT_EQ(FormatRealField(v, 40, 0, decimals), OwedFixed(v, decimals, true))
                << std::setprecision(21) << v << " decimals " << decimals;
        }
    }
}

// A field appended to a file's text is the field's text: padded, cut, not given.
TEST(AppendField, EqualsTheFieldText) {
    const FieldCase texts[] = {{"", 15, 1, 3, ""},
                               {"  ", 10, 1, 0, ""},
                               {"*1", 8, 1, 2, ""},
                               {"12.5", 15, 1, 3, ""},
                               {"abc", 10, 1, 2, ""},
                               {"-0.001", 15, 1, 2, ""},
                               {"1234567890.123456", 15, 1, 5, ""},
                               {"Obra de Arte", 45, 1, 0, ""},
                               {"Descrição longa demais", 15, 1, 0, ""},
                               {"", 10, 1, 4, ""},
                               {"12.3045", 6, 1, 4, ""}};
    for (const auto& c : texts) {
        std::string out = "key ";
        AppendField(out, c.text, c.width, c.decimals);
        EXPECT_EQ(out, "key " + FormatField(c.text, c.width, 1, c.decimals)) << "'" << c.text << "'";
    }
    const std::pair<long double, int> reals[] = {{7420000.123455L, 5},
                                                 {-0.000125L, 5},
                                                 {1e17L, 3},
                                                 {std::numeric_limits<long double>::quiet_NaN(), 5},
                                                 {2.5L, 0},
                                                 {-12345678901.25L, 5},
                                                 {0.12345L, 4}};
    for (const auto& [value, decimals] : reals) {
        std::string out = "key ";
        AppendRealField(out, value, 15, decimals);
        EXPECT_EQ(out, "key " + FormatRealField(value, 15, 1, decimals)) << value;
    }
}

TEST(IntRoundTrunc, Table) {
    struct Case {
        long double x;
        long double intPart;
        std::int64_t round, trunc;
    };
    const Case cases[] = {
        {2.5L, 2, 2, 2},     {3.5L, 3, 4, 3}, {-2.5L, -2, -2, -2}, {-3.5L, -3, -4, -3},
        {0.5L, 0, 0, 0},     {1.5L, 1, 2, 1}, {2.4999L, 2, 2, 2},  {-0.6L, 0, -1, 0},
        {-2.7L, -2, -3, -2}, {2.7L, 2, 3, 2}, {7, 7, 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Int(c.x), c.intPart) << static_cast<double>(c.x);
        EXPECT_EQ(Round(c.x), c.round) << static_cast<double>(c.x);
        EXPECT_EQ(Trunc(c.x), c.trunc) << static_cast<double>(c.x);
    }
    EXPECT_THROW(Round(std::numeric_limits<long double>::quiet_NaN()), ConversionError);
    EXPECT_THROW(Trunc(1e19L), ConversionError);
}

TEST(ClearGrid, KeepsEarlierRowsAndLeavesOneEmptyRow) {
    StringGrid g(10, 30);
    for (int r = 0; r < 10; ++r)
        for (int c : {0, 25, 26}) g.SetCell(c, r, std::to_string(c) + ":" + std::to_string(r));
    ClearGrid(g, 3);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cell(0, 2), "0:2");
    EXPECT_EQ(g.Cell(25, 2), "25:2");
    EXPECT_EQ(g.Cell(0, 3), "");
    EXPECT_EQ(g.Cell(25, 3), "");
    EXPECT_EQ(g.Cell(26, 3), "26:3");  // only columns 0-25 are emptied
    ClearGrid(g, 1);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cell(0, 0), "0:0");
    EXPECT_EQ(g.Cell(0, 1), "");
}

TEST(PosNoCase, Table) {
    EXPECT_EQ(PosNoCase("pc", "Est. 12 PC"), 9);
    EXPECT_EQ(PosNoCase("PCC", "PC"), 0);
    EXPECT_EQ(PosNoCase("", "abc"), 1);
    EXPECT_EQ(PosNoCase("b", "ABC"), 2);
    EXPECT_EQ(PosNoCase("pt", "PC PT"), 4);
    EXPECT_EQ(PosNoCase("x", ""), 0);
}

TEST(Trim, RemovesBlanksAndControlCharacters) {
    EXPECT_EQ(Trim(" \t 12.5\r\n"), "12.5");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(" a b "), "a b");
    EXPECT_EQ(TranslateText("Carregando Nota de Serviço . . ."), "Carregando Nota de Serviço . . .");
}

}  // namespace
TEST(LastValueText, FormatsAValueAnewOnlyWhenItChanges) {
    // The formatter shows the sign of a zero and of a NaN, so either must be formatted anew.
    std::vector<long double> formatted;
    LastValueText text([&formatted](long double v) {
        formatted.push_back(v);
        return std::string(std::signbit(v) ? "-" : "+") +
               (std::isnan(v) ? "nan" : std::to_string(static_cast<double>(std::fabs(v))));
    });
    const long double nan = std::nanl("");
    struct Step {
        long double value;
        std::string text;
        bool formatted;
    } steps[] = {{7, "+7.000000", true},    {7, "+7.000000", false},    {-7, "-7.000000", true},
                 {0.0L, "+0.000000", true}, {-0.0L, "-0.000000", true}, {-0.0L, "-0.000000", false},
                 {nan, "+nan", true},       {nan, "+nan", true}};
    for (const Step& s : steps) {
        const size_t before = formatted.size();
        EXPECT_EQ(text(s.value), s.text) << static_cast<double>(s.value);
        EXPECT_EQ(formatted.size() > before, s.formatted) << static_cast<double>(s.value);
    }
}

// The number of a text, read again only when the text changes; a text that is no
// number answers false and leaves the value as it was, also when it repeats.
TEST(LastTextNumber, ReadsATextAnewOnlyWhenItChanges) {
    LastTextNumber number;
    struct Step {
        const char* text;
        bool read;
        long double value;  // after the step, starting from 99
    } steps[] = {{"7.00000 ", true, 7}, {"7.00000 ", true, 7}, {"-4.13177", true, -4.13177L},
                 {"", false, 99},       {"", false, 99},       {"  12", true, 12},
                 {"***", false, 99},    {"7.00000 ", true, 7}};
    for (const Step& s : steps) {
        long double value = 99;
        EXPECT_EQ(number(s.text, value), s.read) << '"' << s.text << '"';
        EXPECT_EQ(value, s.value) << '"' << s.text << '"';
    }
}

}  // namespace vialtrix
