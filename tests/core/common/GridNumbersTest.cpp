/*
 * Runs the same cell texts through four readers of a grid number and checks that they differ only
 * in their answer for a cell without one: no value, the caller's fallback, a ConversionError, or
 * zero for a blank cell. A second test fixes the wording of the error.
 */
#include "core/common/GridNumbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/common/NumberText.h"

namespace vialtrix {
namespace {

struct CellCase {
    const char* text;
    std::optional<long double> number;  // none: the cell holds no number
};

// Every way of reading a cell agrees on what is a number; only what an unreadable
// cell gives differs.
TEST(GridNumbers, ReadersAgreeOnWhatIsANumber) {
    const CellCase cases[] = {
        {"12.5", 12.5L},         {" -3 ", -3.0L},      {"1e3", 1000.0L},       {"0", 0.0L},
        {"", std::nullopt},      {"  ", std::nullopt}, {"12,5", std::nullopt}, {"abc", std::nullopt},
        {"1e5000", std::nullopt}};
    for (const CellCase& c : cases) {
        // Three rows by two columns, while cells are addressed column first: (1, 2) is the last
        // cell, and row 0 holds the heading.
        StringGrid g(3, 2);
        g.SetCell(1, 0, "Cota");
        g.SetCell(1, 2, c.text);
        EXPECT_EQ(TryCellNumber(g, 1, 2), c.number) << c.text;
        EXPECT_EQ(CellNumberOr(g, 1, 2, -7), c.number.value_or(-7)) << c.text;
        if (c.number) {
            EXPECT_EQ(CellNumber(g, kPivTableName, 1, 2), *c.number) << c.text;
        } else {
            EXPECT_THROW(CellNumber(g, kPivTableName, 1, 2), ConversionError) << c.text;
        }
        // "  " reads as 0 here, but "abc", "12,5" and the overflowing "1e5000" still throw.
        const bool blank = Trim(c.text).empty();
        if (c.number || blank) {
            EXPECT_EQ(CellNumberOrZero(g, kPivTableName, 1, 2), c.number.value_or(0)) << c.text;
        } else {
            EXPECT_THROW(CellNumberOrZero(g, kPivTableName, 1, 2), ConversionError) << c.text;
        }
    }
}

TEST(GridNumbers, UnreadableCellIsNamedByTableRowAndColumn) {
    StringGrid g(3, 2);
    g.SetCell(1, 0, "Cota");
    g.SetCell(1, 2, " x1 ");
    try {
        CellNumber(g, kPivTableName, 1, 2);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        // The column goes by its heading in row 0, and the text is quoted trimmed: " x1 " becomes
        // "x1".
        EXPECT_EQ(std::string(e.what()), "Valor inválido na tabela de PIVs, linha 2, coluna \"Cota\": \"x1\".");
    }
}

}  // namespace
}  // namespace vialtrix
