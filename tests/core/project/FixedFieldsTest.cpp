// Fields of the project and section files read where they stand in the line:
// trimmed, text converted from Windows-1252 only where it holds such bytes, numbers
// and their refusals as the whole-text reading gives them.
#include "core/project/FixedFields.h"

#include <gtest/gtest.h>

#include <string>

#include "core/common/NumberText.h"

namespace vialtrix {
namespace {

// "PIHS " then "Conceição" (ç = E7, ã = E3) padded to 15, a number padded to 15,
// a field of blanks, a cut-short last field.
const std::string kLine =
    std::string("PIHS Concei\xE7\xE3o      ") + "  -12.34567    " + " " + std::string(15, ' ') + " " + "7420034.6";

TEST(FixedFields, TextIsTrimmedAndConvertedOnlyWhereItHoldsWindows1252) {
    struct Case {
        int column, width;
        const char* text;  // UTF-8
    };
    const Case cases[] = {
        {6, 15, "Conceição"},   // bytes above 127: converted
        {6, 6, "Concei"},       // cut before them: the bytes as they stand
        {21, 15, "-12.34567"},  // blanks around a number
        {37, 15, ""},           // blanks only
        {53, 15, "7420034.6"},  // the line ends inside the field
        {70, 15, ""},           // beyond the end of the line
    };
    for (const Case& c : cases) EXPECT_EQ(fixed::Get(kLine, c.column, c.width), c.text) << c.column;
    EXPECT_EQ(fixed::GetView(kLine, 21, 15), "-12.34567");
    EXPECT_EQ(fixed::GetView(kLine, 6, 15), "Concei\xE7\xE3o") << "the view keeps the file's bytes";
}

TEST(FixedFields, NumbersAreReadInPlaceAsTheirWholeTextIs) {
    // -12.34567 = -1234567 / 10^5 and 7420034.6 = 74200346 / 10: one exact division each.
    EXPECT_EQ(fixed::GetReal(kLine, 21, 15), -1234567.0L / 100000);
    EXPECT_EQ(fixed::GetReal(kLine, 53, 15), 74200346.0L / 10);
    EXPECT_EQ(fixed::GetInt("VOLD 36", 6, 15), 36);
    EXPECT_EQ(fixed::GetInt("ESTIG+2", 6, 2), 2);
    // A field that is no number is refused with its text, converted, in the message.
    const std::pair<int, const char*> refused[] = {{6, "'Conceição' não é um valor numérico válido"},
                                                   {37, "'' não é um valor numérico válido"}};
    for (const auto& [column, message] : refused) {
        try {
            fixed::GetReal(kLine, column, 15);
            ADD_FAILURE() << column;
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    try {
        fixed::GetInt(kLine, 6, 15);
        ADD_FAILURE();
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), "'Conceição' não é um valor inteiro válido");
    }
}

}  // namespace
}  // namespace vialtrix
