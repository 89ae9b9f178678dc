// Windows-1252 file bytes and the program's UTF-8 text: ASCII runs pass through,
// every other byte maps to its own character and back.
#include "core/common/TextCodec.h"
#include "core/common/CaseFold.h"

#include <gtest/gtest.h>

namespace vialtrix {
namespace {

// Every byte that Windows-1252 defines, amid ASCII runs and accented words.
TEST(TextCodec, EveryDefinedByteMapsToItsCharacterAndBack) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) all += static_cast<char>(b);
    const std::string bytes = "Se\xE7\xE3o " + all + " fim";
    const std::string text = Cp1252ToUtf8(bytes);
    EXPECT_EQ(text.substr(0, 8), "Seção ");  // ç and ã take two bytes each
    EXPECT_EQ(Utf8ToCp1252(text), bytes);
    // 0x80 is the euro sign, 0xE7 ç, and 0x81 (undefined) stands for itself.
    EXPECT_EQ(Cp1252ToUtf8("\x80\xE7\x81"
                           "a"),
              "\u20AC\u00E7\u0081a");
}

TEST(TextCodec, CharactersOutsideTheCodePageAndStrayBytes) {
    EXPECT_EQ(Utf8ToCp1252("Aço \u2014 \u4E2D!"), "A\xE7o \x97 ?!");
    // A byte that starts no UTF-8 sequence is taken as a Latin-1 character.
    EXPECT_EQ(Utf8ToCp1252("ab\xE7"
                           "cd"),
              "ab\xE7"
              "cd");
    EXPECT_EQ(Cp1252Length("Seção"), 5u);
}

// Capitals of ASCII and Latin-1 (U+00C0 to U+00DE) fold to their small letters,
// two bytes each in UTF-8; U+0178 is the capital of U+00FF. Signs and letters
// without a Latin-1 capital stay; a lead byte cut off at the end stays.
TEST(FoldCase, LatinOneLettersFoldToSmall) {
    const std::pair<const char*, const char*> cases[] = {
        {"Seções_na_planimetria", "seções_na_planimetria"},
        {"SEÇÕES_NA_PLANIMETRIA", "seções_na_planimetria"},
        {"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ", "àáâãäåæçèéêëìíîï"},
        {"ÐÑÒÓÔÕÖØÙÚÛÜÝÞ", "ðñòóôõöøùúûüýþ"},
        {"Ÿ", "ÿ"},
        {"×÷ßµ", "×÷ßµ"},
        {"AZ@[`{az09", "az@[`{az09"},
        {"A\xC3", "a\xC3"},
        {"", ""},
    };
    for (const auto& [text, folded] : cases) EXPECT_EQ(FoldCase(text), folded) << text;
}

}  // namespace
}  // namespace vialtrix
