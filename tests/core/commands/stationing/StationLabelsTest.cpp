/*
 * Checks the conversion between a progressiva in metres and its station label, in both the estacas
 * and the kilometragem notation. One test compares the exact text written; the other reads labels
 * into metres, then passes values through the writer and the reader together, so the two must
 * agree on sign, rounding and notation.
 */
#include "core/commands/stationing/StationLabels.h"

#include <gtest/gtest.h>

#include "core/common/NumberText.h"

namespace vialtrix {
namespace {

TEST(StationLabels, FormatInBothNotations) {
    // The number before the plus is rounded down, so the remainder is never negative: -45 at 20 m
    // is -3 · 20 + 15, written "-3+15.000". A zero remainder is left out. Kilometragem divides by
    // 1000 m, whatever the interval.
    struct Case {
        long double p, interval;
        int notation;
        const char* label;
    } cases[] = {
        {0, 20, kNotationEstacas, "0"},
        {45.5L, 20, kNotationEstacas, "2+5.500"},
        {240, 20, kNotationEstacas, "12"},
        {-5, 20, kNotationEstacas, "-1+15.000"},
        {-20, 20, kNotationEstacas, "-1"},
        {-45, 20, kNotationEstacas, "-3+15.000"},
        {240.0004L, 20, kNotationEstacas, "12"},
        // a remainder that rounds to the whole interval carries into the number
        {239.9996L, 20, kNotationEstacas, "12"},
        {110, 20, kNotationEstacas, "5+10.000"},
        // intervals above 100 m cut the remainder to six characters
        {150, 200, kNotationEstacas, "0+150.00"},
        {1250, 20, kNotationKilometragem, "Km 1+250.000"},
        {2000, 20, kNotationKilometragem, "Km 2"},
        {1999.9996L, 20, kNotationKilometragem, "Km 2"},
        {-5, 20, kNotationKilometragem, "Km -1+995.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatStationLabel(c.p, c.interval, c.notation), c.label) << static_cast<double>(c.p);
}

TEST(StationLabels, ParseBackAndRejectMalformedNumbers) {
    // A "Km" prefix outweighs the notation passed in; without it the notation decides. The minus
    // sign belongs to the number alone: "-1+15" is -20 + 15 = -5.
    struct Case {
        const char* label;
        int notation;
        long double p;
    } cases[] = {
        {"2+5.5", kNotationEstacas, 45.5L},     {"12", kNotationEstacas, 240},
        {"Km 1+250", kNotationEstacas, 1250},   {"Km 1+250", kNotationKilometragem, 1250},
        {"1+250", kNotationKilometragem, 1250}, {"-1+15", kNotationEstacas, -5},
        {"1+10", kNotationEstacas, 30},         {" 0 ", kNotationEstacas, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(ParseStationLabel(c.label, 20, c.notation), c.p, 1e-12) << c.label;
    EXPECT_THROW(ParseStationLabel("1,5", 20, kNotationEstacas), ConversionError);
    // The part after the plus must be a number too; a valid "2" before it is not enough.
    EXPECT_THROW(ParseStationLabel("2+x", 20, kNotationEstacas), ConversionError);
    // Every label written reads back to its progressiva (to the millimetre).
    for (long double p : {0.0L, 45.5L, 239.999L, 1234.567L, -5.0L})
        for (int n : {kNotationEstacas, kNotationKilometragem})
            EXPECT_NEAR(ParseStationLabel(FormatStationLabel(p, 20, n), 20, n), p, 0.0005L);
}

}  // namespace
}  // namespace vialtrix
