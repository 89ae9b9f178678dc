#pragma once
// The PIVs as the profile sheets write them: read from the PIV table, with the
// grades on either side, and the place of each PIV's data box (its name and, for a
// vertical curve, L, i, e and k) above or below the grade.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/drawings/ProfileSheetLayout.h"

namespace vialtrix {

struct Project;
struct ProfileSheetSettings;

struct ProfilePiv {
    std::string name;
    long double p = 0, z = 0, grade = 0;
    bool hasCurve = false;
    long double l1 = 0, l2 = 0;
    std::string l1Text, l2Text;
};

// The PIVs with a progressiva, in table order; the last, with no grade after it,
// takes the one before.
std::vector<ProfilePiv> ReadProfilePivs(const Project& project);

// The grades coming into and going out of PIV j (the first takes its own grade in
// both, the last the one before).
std::pair<long double, long double> PivGrades(const std::vector<ProfilePiv>& pivs, std::size_t j);

// Where a PIV's data go: the PIV on the sheet, the side of its data, the top of
// their box, its lines (text, and the part that centres it) and its outline.
struct PivPlace {
    long double x = 0, yp = 0;
    int side = 1;
    long double r = 0, above = 0;
    std::vector<std::pair<std::string, std::string>> lines;
    TextBox box;
};
// The place of PIV j drawn at (x, yp) in a window from `windowBottom` to `windowTop`:
// its data on the side its grades ask for, unless one of the profile's `lines`
// drawn there (each running along the road) passes through the box; then on the
// other side, or further from the PIV, where none does.
PivPlace PlacePiv(const std::vector<ProfilePiv>& pivs, std::size_t j, const ProfileSheetSettings& c, long double x,
                  long double yp, long double windowBottom, long double windowTop,
                  const std::vector<std::vector<tPt>>& lines = {});

}  // namespace vialtrix
