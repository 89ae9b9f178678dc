#pragma once
// Names compared without regard to case, accented letters too.
#include <string>
#include <string_view>

namespace vialtrix {

// A copy of UTF-8 text in which every letter of ASCII and Latin-1 is lower case
// ("SEÇÕES" and "Seções" give "seções"; "Ÿ" gives "ÿ"): names compared through it
// match without regard to case. Other characters and invalid bytes stay as they are.
std::string FoldCase(std::string_view utf8);

}  // namespace vialtrix
