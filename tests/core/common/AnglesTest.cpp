/*
 * Checks the conversions between decimal degrees, packed D.MMSS number text and text marked with
 * °, ' and ". Each direction has its own table of worked cases, with exact equality where the
 * result is an exact binary fraction and a small tolerance elsewhere. The last test chains all
 * four conversions, so a disagreement between a writer and its reader shows up there. The tests
 * share no state and can run in any order.
 */
#include "core/common/Angles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/common/NumberText.h"

namespace vialtrix {
namespace {

// Length in characters of a UTF-8 text (the degree sign is one character).
size_t Chars(const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so only the first byte of each character is
    // counted: ° is two bytes but adds 1.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(DegToDmsNumber, Table) {
    struct Case {
        int decimals;
        long double degrees;
        const char* expected;
    };
    // The first value counts digits after the point: 2 stops at minutes, 4 at whole seconds, 5
    // adds tenths of a second.
    const Case cases[] = {
        {2, 1.5L, "1.30"},
        {2, -1.5L, "-1.30"},
        {4, -0.5L, "-0.3000"},
        {4, 0, "0.0000"},
        {4, 45.25L, "45.1500"},
        // 0.5125° = 30.75' = 30' 45"
        {4, 12.5125L, "12.3045"},
        // 0.999° = 59.94' = 59' 56.4": the seconds round to 56
        {4, 0.999L, "0.5956"},
        // 59' 59.6" shows as 60": carries into the minute, then into the degree
        {4, 59.0L / 60 + 59.6L / 3600, "1.0000"},
        {4, 10 + 59.0L / 60 + 59.6L / 3600, "11.0000"},
        // 0.9999° = 59.994' = 59' 59.64": both carries
        {4, 359.9999L, "360.0000"},
        // 30.5" = 0.0084722...°
        {5, 30 + 30.5L / 3600, "30.00305"},
        // -0.36" rounds to zero seconds: no minus sign
        {4, -0.0001L, "0.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DegToDmsNumber(c.decimals, c.degrees), c.expected) << static_cast<double>(c.degrees);
}

TEST(DmsNumberToDeg, Table) {
    // Exact where minutes and seconds are exact binary fractions of a degree.
    EXPECT_EQ(DmsNumberToDeg("1.30"), 1.5L);
    // A single digit after the point is tens of minutes: .3 is 30', not 3'. The minus must survive
    // a degree part of zero.
    EXPECT_EQ(DmsNumberToDeg("-0.3"), -0.5L);
    EXPECT_EQ(DmsNumberToDeg("45.15"), 45.25L);
    EXPECT_EQ(DmsNumberToDeg("10.0000"), 10.0L);
    EXPECT_EQ(DmsNumberToDeg(""), 0.0L);
    EXPECT_EQ(DmsNumberToDeg("0"), 0.0L);
    // 12 + 30/60 + 45/3600 = 12.5125
    EXPECT_NEAR(static_cast<double>(DmsNumberToDeg("12.3045")), 12.5125, 1e-15);
    // The sign covers minutes and seconds too, -(12 + 30/60 + 45/3600), and a trailing blank is
    // accepted.
    EXPECT_NEAR(static_cast<double>(DmsNumberToDeg("-12.3045 ")), -12.5125, 1e-15);
    // 36" = 0.01°
    EXPECT_NEAR(static_cast<double>(DmsNumberToDeg("0.0036")), 0.01, 1e-17);
    // 123 + 45/60 + 30/3600 = 123.758333...
    EXPECT_NEAR(static_cast<double>(DmsNumberToDeg(" 123.4530")), 123.0 + 45.0 / 60 + 30.0 / 3600, 1e-13);
    // decimals of the seconds: 1 + 30/60 + 45.5/3600
    EXPECT_NEAR(static_cast<double>(DmsNumberToDeg("1.30455")), 1.5 + 45.5 / 3600, 1e-15);
}

TEST(DmsNumberToDeg, UnreadableTextIsReportedNotZero) {
    for (const char* text : {"abc", "12,3045", "*", "12°30'45\"", "nan"}) {
        EXPECT_THROW(DmsNumberToDeg(text), ConversionError) << text;
        EXPECT_FALSE(TryDmsNumberToDeg(text).has_value()) << text;
    }
    // Blank text is a valid zero, unlike the texts above.
    EXPECT_EQ(TryDmsNumberToDeg("  "), 0.0L);
    EXPECT_EQ(TryDmsNumberToDeg("1.30"), 1.5L);
}

TEST(AzimuthDiffDms, Table) {
    struct Case {
        const char *a1, *a2;
        long double expected;
    };
    // The result is the second azimuth minus the first, plus 360 when negative: 10 - 350 + 360 =
    // 20. A -99 or asterisks on either side give 0.
    const Case cases[] = {
        {"350", "10", 20},   {"10", "350", 340},  {"-99", "10", 0},  {"10", "-99", 0},      {"*", "10", 0},
        {"10", "  ****", 0}, {"10.3", "10.3", 0}, {"0", "180", 180}, {"90.3", "0", 269.5L},  // 0 - 90.5 + 360
    };
    for (const auto& c : cases) EXPECT_EQ(AzimuthDiffDms(c.a1, c.a2), c.expected) << c.a1 << " " << c.a2;
}

TEST(FormatAngleText, WidthsAndSign) {
    const std::pair<const char*, const char*> cases[] = {
        {"5.3045", "  5°30'45\""},   {"-5.3045", " -5°30'45\""},   {"12.3045", " 12°30'45\""},
        {"-12.3045", "-12°30'45\""}, {"123.4530", " 123°45'30\""}, {"-123.4530", "-123°45'30\""},
        {"0.0005", "  0°00'05\""},   {"", "          "},           {"  *  ", "*"},
    };
    for (const auto& [text, expected] : cases) {
        const std::string u = FormatAngleText(text, 1, 15);
        EXPECT_EQ(u, expected) << text;
        long double x = 0;
        // Only text that reads as a number has a fixed width; "*" comes back as one character.
        if (TryStrToFloatDot(text, x)) {
            EXPECT_EQ(Chars(u), std::fabs(x) >= 100 ? 11u : 10u) << text;
        }
    }
    // The arguments are a start counted from 1 and a length: 7 characters from the third are
    // 12.3045.
    EXPECT_EQ(FormatAngleText("xx12.3045yy", 3, 7), " 12°30'45\"");
    EXPECT_THROW(FormatAngleText("abc", 1, 15), ConversionError);
}

TEST(ParseAngleText, Table) {
    // S and W make the result negative. Decimals of a second follow without a second point, so
    // 45'30.5" ends in 45305.
    const std::pair<const char*, const char*> cases[] = {
        {"12°30'45\" S", "-12.3045 "},  // a bearing: the blank before the letter stays
        {"12°30'45\" N", "12.3045 "},
        {"12°30'45\"W", "-12.3045"},
        {" 12°30'45\"", "12.3045"},
        {"-5°30'45\"", "-5.3045"},
        {"123°45'30.5\"", "123.45305"},
        {"12.3045", "12.3045"},  // a plain D.MMSS number keeps its point
        {"-0.3", "-0.3"},
        {"", "          "},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseAngleText(text, 1, 20), expected) << text;
    // The ten characters from the third run from the blank to the seconds mark. Counted in bytes
    // they would end after 45, with the same digits.
    EXPECT_EQ(ParseAngleText("ab 12°30'45\" cd", 3, 10), "12.3045");
}

TEST(AngleText, RoundTripWithinHalfASecond) {
    // degrees -> D.MMSS -> marked text -> D.MMSS -> degrees; whole seconds are kept,
    // so the angle comes back within half a second.
    for (long double deg = -359; deg <= 359; deg += 0.0731L) {
        const std::string text = FormatAngleText(DegToDmsNumber(4, deg), 1, 15);
        const long double back = DmsNumberToDeg(ParseAngleText(text, 1, 15));
        // Rounding to whole seconds moves an angle by at most 0.5/3600 of a degree; 1e-12 allows
        // for floating-point error.
        ASSERT_NEAR(static_cast<double>(back), static_cast<double>(deg), 0.5 / 3600 + 1e-12)
            << static_cast<double>(deg) << " " << text;
    }
}

}  // namespace
}  // namespace vialtrix
