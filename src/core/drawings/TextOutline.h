#pragma once
// The room a text takes on a sheet, turned with it, so that a text of little weight
// (a grid coordinate, a plain station number) can be kept off the texts that matter
// more. A text takes its characters × its height along its baseline, and from a
// third of its height under the baseline (descenders) to its height over it.
#include <array>
#include <string>
#include <vector>

#include "core/drawings/ProfileSheetLayout.h"
#include "core/drawings/DrawingXY.h"

namespace vialtrix {

struct TextOutline {
    std::array<tPt, 4> corners;  // baseline start, baseline end, then over the end and over the start
    TextBox box;                 // the upright box around the corners
};

// The outline of `text` written at `at` (left and baseline justified), `height` high,
// turned by `rotation` degrees counter-clockwise.
TextOutline OutlineOfText(const tPt& at, const std::string& text, long double height, long double rotation);

// Whether two outlines share some area; outlines that only touch do not.
bool OutlinesOverlap(const TextOutline& a, const TextOutline& b);

// The outlines of the texts already written in one place (a plan strip).
class TextOutlines {
public:
    bool Fits(const TextOutline& outline) const;
    void Take(const TextOutline& outline) { taken_.push_back(outline); }

private:
    std::vector<TextOutline> taken_;
};

}  // namespace vialtrix
