// The room a text takes on a sheet, turned with it, and when two such rooms meet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/drawings/TextOutline.h"

namespace vialtrix {
namespace {

tPt At(long double x, long double y) {
    tPt p;
    p.X = x, p.Y = y;
    return p;
}

// "ABCD" 1 high, turned 90°: along +y for 4, its letters to the left of the
// baseline (x −1 … 1/3), from y 0 to 4.
TEST(TextOutline, CornersTurnWithTheText) {
    const TextOutline o = OutlineOfText(At(10, 20), "ABCD", 1, 90);
    const long double expected[4][2] = {{10 + 1.0L / 3, 20}, {10 + 1.0L / 3, 24}, {9, 24}, {9, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(static_cast<double>(o.corners[i].X), static_cast<double>(expected[i][0]), 1e-12) << i;
        EXPECT_NEAR(static_cast<double>(o.corners[i].Y), static_cast<double>(expected[i][1]), 1e-12) << i;
    }
    EXPECT_NEAR(static_cast<double>(o.box.left), 9, 1e-12);
    EXPECT_NEAR(static_cast<double>(o.box.top), 24, 1e-12);
}

// Pairs of texts, 1 high. A text at 45° from (0, 0), ten letters: its room is
// (x + y) / √2 in 0 … 10 and (y − x) / √2 in −1/3 … 1.
struct OverlapCase {
    const char* name;
    const char* a;
    tPt atA;
    long double rotA;
    const char* b;
    tPt atB;
    long double rotB;
    bool overlap;
};
class TextOutlinePairs : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(TextOutlinePairs, OverlapOnlyWhereTheyShareRoom) {
    const OverlapCase c = GetParam();
    const TextOutline a = OutlineOfText(c.atA, c.a, 1, c.rotA), b = OutlineOfText(c.atB, c.b, 1, c.rotB);
    EXPECT_EQ(OutlinesOverlap(a, b), c.overlap) << c.name;
    EXPECT_EQ(OutlinesOverlap(b, a), c.overlap) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Pairs, TextOutlinePairs,
                         ::testing::Values(
                             // "AB" ends at x 2 where "CD" starts: they touch.
                             OverlapCase{"touching", "AB", At(0, 0), 0, "CD", At(2, 0), 0, false},
                             OverlapCase{"a little over", "AB", At(0, 0), 0, "CD", At(1.9L, 0), 0, true},
                             // "CD" 1.3 up: its descent reaches 1.3 − 1/3 = 0.967, under the top of "AB".
                             OverlapCase{"descent into the line over", "AB", At(0, 0), 0, "CD", At(0, 1.3L), 0, true},
                             OverlapCase{"line over", "AB", At(0, 0), 0, "CD", At(0, 1.4L), 0, false},
                             // "X" at (6, 0): its corners lie 3.5 to 4.9 under the turned text's baseline
                             // ((y − x) / √2 ≤ (1 − 6) / √2): inside its upright box, clear of its room.
                             OverlapCase{"in the corner of the turned box", "AAAAAAAAAA", At(0, 0), 45, "X", At(6, 0),
                                         0, false},
                             OverlapCase{"on the turned text", "AAAAAAAAAA", At(0, 0), 45, "X", At(3, 3), 0, true},
                             // Upright "ABCDE" (x −1 … 1/3, y 0 … 5) crossed by a level one at y 2.
                             OverlapCase{"crossing", "ABCDE", At(0, 0), 90, "ABCDE", At(-2, 2), 0, true}),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// Line pieces against "ABCD" 1 high from (0, 0) (x 0 … 4, y −1/3 … 1) and against a
// level piece from (0, 0) to (4, 0); touching is not meeting.
struct PieceCase {
    const char* name;
    XY from, to;
    bool meetsText, meetsLine;
};
class LinePieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(LinePieces, MeetOnlyWhereTheyCross) {
    const PieceCase c = GetParam();
    const TextOutline text = OutlineOfText(At(0, 0), "ABCD", 1, 0);
    EXPECT_EQ(PieceMeetsOutline({c.from, c.to}, text), c.meetsText) << c.name;
    EXPECT_EQ(PiecesMeet({c.from, c.to}, {{0, 0}, {4, 0}}), c.meetsLine) << c.name;
    EXPECT_EQ(PiecesMeet({{0, 0}, {4, 0}}, {c.from, c.to}), c.meetsLine) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Pieces, LinePieces,
                         ::testing::Values(PieceCase{"upright through", {2, -1}, {2, 2}, true, true},
                                           PieceCase{"inside", {1, 0.5L}, {2, 0.5L}, true, false},
                                           PieceCase{"along the top", {-1, 1}, {5, 1}, false, false},
                                           PieceCase{"past the end", {5, -1}, {5, 2}, false, false},
                                           // From (3, 2) to (6, −1): x + y = 5 passes the corner (4, 1).
                                           PieceCase{"by the corner", {3, 2}, {6, -1}, false, false},
                                           // Ends on the level piece: a touch.
                                           PieceCase{"ending on it", {1, 0}, {1, -3}, true, false}));

// A bulged polyline follows its arc: from (−1, 0) to (1, 0) with bulge 1, a half
// circle of radius 1 counter-clockwise about (0, 0), through (0, −1).
TEST(LinePieces, BulgeFollowedByChords) {
    tPt from = At(-1, 0);
    from.Bulge = 1;
    std::vector<LinePiece> pieces;
    AddPiecesOfPolyline({from, At(1, 0)}, pieces);
    ASSERT_EQ(pieces.size(), 18u);  // 180° in chords of 10°
    for (const LinePiece& p : pieces) EXPECT_NEAR(static_cast<double>(std::hypot(p.to.X, p.to.Y)), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(pieces[8].to.X), 0, 1e-12);
    EXPECT_NEAR(static_cast<double>(pieces[8].to.Y), -1, 1e-12);
}

// The room answers as a look at every text and line taken would, whether what it
// holds was taken before the first question, between questions or just before one:
// texts and pieces strewn over squares of 1 on either side of the axes, a few
// reaching past many squares (a road's long tangent), questions small and as large
// as the sheet.
TEST(TextOutlines, AnswerAsALookAtEverythingTaken) {
    std::uint64_t seed = 12345;
    const auto next = [&](long double low, long double high) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return low + (high - low) * static_cast<long double>(seed >> 11) / static_cast<long double>(1ULL << 53);
    };
    const auto text = [&] {
        return OutlineOfText(At(next(-12, 12), next(-12, 12)), "12+3", next(0.2L, 1), next(0, 360));
    };
    const auto piece = [&](long double reach) {
        const XY a{next(-12, 12), next(-12, 12)};
        return LinePiece{a, {a.X + next(-reach, reach), a.Y + next(-reach, reach)}};
    };
    TextOutlines room(1);
    std::vector<TextOutline> texts;
    std::vector<LinePiece> pieces;
    const auto take = [&](int count) {
        for (int i = 0; i < count; ++i) {
            texts.push_back(text()), room.Take(texts.back());
            pieces.push_back(piece(i % 25 == 0 ? 200 : 2)), room.Take(pieces.back());
        }
    };
    int asked = 0, taken = 0;
    const auto ask = [&](int count) {
        for (int i = 0; i < count; ++i, ++asked) {
            const TextOutline outline = text();
            const LinePiece line = piece(i % 10 == 0 ? 100 : 3);
            bool fits = true, offTexts = true, clear = true;
            for (const TextOutline& t : texts) {
                fits = fits && !OutlinesOverlap(outline, t);
                offTexts = offTexts && !PieceMeetsOutline(line, t);
            }
            for (const LinePiece& p : pieces) {
                fits = fits && !PieceMeetsOutline(p, outline);
                clear = clear && !PiecesMeet(line, p);
            }
            taken += !fits;
            EXPECT_EQ(room.Fits(outline), fits) << "question " << asked;
            EXPECT_EQ(room.OffTexts(line), offTexts) << "question " << asked;
            EXPECT_EQ(room.Clear(line), offTexts && clear) << "question " << asked;
        }
    };
    ask(5);  // an empty room
    for (const int count : {150, 3, 40, 1, 300}) {
        take(count);
        ask(40);
    }
    // Both answers came up.
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, asked);
}

}  // namespace
}  // namespace vialtrix
