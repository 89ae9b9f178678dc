#pragma once
// The room a text takes on a sheet, turned with it, so that a text of little weight
// (a grid coordinate, a plain station number) can be kept off the texts and lines
// that matter more. A text takes its characters × its height along its baseline, and
// from a third of its height under the baseline (descenders) to its height over it.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/drawings/ProfileSheetLayout.h"
#include "core/drawings/DrawingXY.h"

namespace vialtrix {

struct TextOutline {
    std::array<XY, 4> corners;  // baseline start, baseline end, then over the end and over the start
    TextBox box;                 // the upright box around the corners
};

// The outline of `text` written at `at` (left and baseline justified), `height` high,
// turned by `rotation` degrees counter-clockwise.
TextOutline OutlineOfText(const tPt& at, const std::string& text, long double height, long double rotation);

// The outline of a mark that reaches from `at` to `reach` (left and right along its
// baseline, bottom and top across it), turned by `rotation` degrees counter-clockwise.
TextOutline TurnedOutline(const tPt& at, const TextBox& reach, long double rotation);

// Whether two outlines share some area; outlines that only touch do not.
bool OutlinesOverlap(const TextOutline& a, const TextOutline& b);

// The square outline of `half` on either side of `centre`: the room of a mark
// that is no text (a circle, a block).
TextOutline SquareAround(const tPt& centre, long double half);

// A straight piece of a line on the sheet.
struct LinePiece {
    XY from, to;
};

// The straight pieces of a polyline added to `pieces`, a bulged segment followed by
// chords of at most ten degrees of its arc.
void AddPiecesOfPolyline(const std::vector<tPt>& vertices, std::vector<LinePiece>& pieces);

// Whether a piece runs into an outline (through it or inside it); one that only
// touches its side does not.
bool PieceMeetsOutline(const LinePiece& piece, const TextOutline& outline);

// Whether two pieces cross or meet; pieces that only touch at an end do not.
bool PiecesMeet(const LinePiece& a, const LinePiece& b);

// The texts and lines already drawn in one place (a plan strip, the stationing of
// the alignment), filed by the squares of `cell` drawing units they reach into, so
// that a question looks only at what lies near it.
class TextOutlines {
public:
    TextOutlines() = default;
    explicit TextOutlines(long double cell) : texts_(cell > 0 ? cell : 10), lines_(cell > 0 ? cell : 10) {}
    // Whether a text's outline keeps off every text and line taken.
    bool Fits(const TextOutline& outline) const;
    // Whether a line piece keeps off every text and line taken.
    bool Clear(const LinePiece& piece) const;
    // Whether a line piece keeps off every text taken (a leader, which crosses lines).
    bool OffTexts(const LinePiece& piece) const;
    void Take(const TextOutline& outline);
    void Take(const LinePiece& piece);

private:
    // The boxes of one kind of thing taken, by their index, each filed as it is
    // taken under every square of `cell` it reaches: a chain of entries per square,
    // the square's latest first. A box that reaches too many squares is kept apart
    // and looked at by every question.
    class SquareFile {
    public:
        explicit SquareFile(long double cell) : cell_(cell) {}
        void Add(const TextBox& box);
        // Whether `test` holds for the index of some box that may share area with
        // `box` (asked of a box more than once where it reaches several squares).
        template <class Test>
        bool Any(const TextBox& box, const Test& test) const;

    private:
        static constexpr std::uint32_t kNone = UINT32_MAX;
        struct Entry {
            std::uint32_t box = 0, next = kNone;
        };
        // A square's latest entry, in a table of a power of two slots looked up by
        // the square's key, at most three quarters of them used.
        struct Slot {
            std::uint64_t square = 0;
            std::uint32_t latest = kNone;
        };
        std::uint32_t& LatestOf(std::uint64_t square);
        std::uint32_t Latest(std::uint64_t square) const;

        long double cell_ = 10;
        std::uint32_t count_ = 0;
        std::vector<Slot> slots_;
        std::size_t used_ = 0;
        std::vector<Entry> entries_;
        std::vector<std::uint32_t> everywhere_;
    };

    std::vector<TextOutline> taken_;
    std::vector<LinePiece> pieces_;
    SquareFile texts_{10}, lines_{10};
};

}  // namespace vialtrix
