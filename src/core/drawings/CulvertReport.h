#pragma once
// The culvert report beside the project file (its ".rpr"): which stations have a
// culvert, under what label, and of which of the two symbols.
#include <string>
#include <vector>

namespace vialtrix {

struct Project;

struct Culvert {
    std::string label;
    bool first = false, second = false;  // the first symbol's value, the second's, not zero
};

// One entry per station row (entry 0 unused): the k-th "SGDR" line belongs to
// station row k; reading stops after the first such line without a second value.
// No report leaves every entry empty; a value that is not a number is a
// DrawingInputError naming the line.
std::vector<Culvert> ReadCulverts(const Project& project, int stationRows);

}  // namespace vialtrix
