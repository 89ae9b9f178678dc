/*
 * Reads the PIV table into a list and works out where each PIV's data box stands on a profile
 * sheet. PlacePiv takes the grades on both sides from PivGrades, lets PivDataSide choose above or
 * below, builds the text lines and sizes the box from them. If a profile line crosses that box, it
 * tries the other side and then places further away. The grade stored with a PIV is the one
 * leaving it, and PivGrades relies on this.
 */
#include "core/drawings/PivData.h"

#include <algorithm>

#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/drawings/ProfileSheetSettings.h"
#include "core/drawings/SheetFormat.h"
#include "core/project/Project.h"
#include "core/tables/PivColumns.h"

namespace vialtrix {

std::vector<ProfilePiv> ReadProfilePivs(const Project& project) {
    std::vector<ProfilePiv> pivs;
    const StringGrid& g = project.pivgrid;
    for (int r = 1; r < g.RowCount(); ++r) {
        // A row without a progressiva is skipped, so an index into the result need not match the
        // table row less one.
        if (Trim(g.Cell(piv::kProgressiva, r)).empty()) continue;
        ProfilePiv v;
        v.name = g.Cell(piv::kName, r);
        v.p = CellNumber(g, kPivTableName, piv::kProgressiva, r);
        v.z = CellNumber(g, kPivTableName, piv::kElevation, r);
        // The last PIV has no grade after it: it takes the one before.
        v.grade = r + 1 < g.RowCount() || !Trim(g.Cell(piv::kGrade, r)).empty()
                      ? CellNumber(g, kPivTableName, piv::kGrade, r)
                  : pivs.empty() ? 0
                                 : pivs.back().grade;
        v.l1Text = Trim(g.Cell(piv::kL1, r)), v.l2Text = Trim(g.Cell(piv::kL2, r));
        // L1 alone decides whether there is a curve; once it is filled in, L2 is read as a number
        // too.
        v.hasCurve = !v.l1Text.empty();
        if (v.hasCurve)
            v.l1 = CellNumber(g, kPivTableName, piv::kL1, r), v.l2 = CellNumber(g, kPivTableName, piv::kL2, r);
        pivs.push_back(std::move(v));
    }
    return pivs;
}

// Needs a non-empty list and j inside it. With stored grades 2, −3, −3, PIV 0 gives (2, 2), PIV 1
// gives (2, −3) and PIV 2 gives (−3, −3).
std::pair<long double, long double> PivGrades(const std::vector<ProfilePiv>& pivs, std::size_t j) {
    const long double gin = pivs[j == 0 ? 0 : j - 1].grade;
    return {gin, j + 1 < pivs.size() ? pivs[j].grade : gin};
}

namespace {

// The data lines of a PIV: its name, then its curve's lengths, i, e and k when drawn.
std::vector<std::pair<std::string, std::string>> PivLines(const ProfilePiv& v, const PivCurveTexts* t) {
    const std::string name = "PIV-" + v.name;
    std::vector<std::pair<std::string, std::string>> lines{{name, name}};
    if (!t) return lines;
    // A filled `length` gives one L line, otherwise L1 and L2 are written apart, which makes the
    // box one line taller.
    if (!t->length.empty())
        lines.push_back({"L=" + t->length, t->length});
    else
        lines.push_back({"L1=" + t->l1, t->l1}), lines.push_back({"L2=" + t->l2, t->l2});
    lines.push_back({"i=" + t->i, t->i});
    lines.push_back({"e=" + t->e, t->e});
    lines.push_back({"k=" + t->k, t->k});
    return lines;
}

}  // namespace

PivPlace PlacePiv(const std::vector<ProfilePiv>& pivs, std::size_t j, const ProfileSheetSettings& c, long double x,
                  long double yp, long double windowBottom, long double windowTop,
                  const std::vector<std::vector<tPt>>& lines) {
    const long double th = c.TH, tp = c.TP;
    const ProfilePiv& v = pivs[j];
    const auto [gin, gout] = PivGrades(pivs, j);
    const long double offset = c.pivOffset + th + (v.hasCurve ? 5.3L : 1.3L) * th;
    const int side = PivDataSide(gin, gout, yp, offset, windowBottom, windowTop);
    const bool data = v.hasCurve && c.curveData;
    PivCurveTexts t;
    if (data) t = PivCurveData(gin, gout, v.l1, v.l2, v.l1Text, v.l2Text);
    // The number of text lines plus 0.3: 1 for the name alone, 5 with a single L, 6 with L1 and
    // L2.
    const long double lambda = !data ? 1.3L : t.length.empty() ? 6.3L : 5.3L;
    const std::vector<std::pair<std::string, std::string>> texts = PivLines(v, data ? &t : nullptr);
    long double w = 0;
    for (const auto& line : texts) w = std::max(w, static_cast<long double>(TextCharacters(line.second)));
    // One character of margin at each end: a longest value of 6 characters gives a box 8 · TP
    // wide, centred on x.
    w += 2;
    // The box on a side, `further` away from the PIV than its offset.
    const auto at = [&](int s, long double further) {
        // `r` is the top of the box on either side. With TH 2, pivOffset 3, yp 100 and five lines,
        // the box above runs from 105 to 115.6 and the one below from 84.4 to 95, so both stay 5
        // clear of the PIV.
        PivPlace place;
        place.x = x, place.yp = yp, place.side = s, place.lines = texts;
        place.above = s == 1 ? lambda * th : 0;
        place.r = (c.pivOffset + th + further) * s + yp + place.above;
        const long double bottom = place.r - static_cast<long double>(texts.size()) * th - 0.3L * th;
        place.box = {x - w / 2 * tp, bottom, x + w / 2 * tp, place.r};
        return place;
    };
    // Clear of the profile's lines: on its side, else on the other, else further
    // away on either, a text height at a time, as long as the box stays in the window.
    const auto clear = [&](const PivPlace& p) {
        return p.box.bottom >= windowBottom && p.box.top <= windowTop && !AnyLineCrosses(lines, p.box);
    };
    // The preferred place is kept when no line crosses it, without testing the window; it is also
    // the fallback when the search finds nothing clear.
    const PivPlace first = at(side, 0);
    if (lines.empty() || !AnyLineCrosses(lines, first.box)) return first;
    for (long double further = 0; further <= windowTop - windowBottom; further += th)
        for (const int s : {side, -side})
            if (const PivPlace p = at(s, further); clear(p)) return p;
    return first;
}

}  // namespace vialtrix
