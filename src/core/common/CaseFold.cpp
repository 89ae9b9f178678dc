#include "core/common/CaseFold.h"

namespace vialtrix {

std::string FoldCase(std::string_view utf8) {
    std::string folded(utf8);
    for (size_t i = 0; i < folded.size(); ++i) {
        const auto c = static_cast<unsigned char>(folded[i]);
        if (c >= 'A' && c <= 'Z') {
            folded[i] = static_cast<char>(c + ('a' - 'A'));
            continue;
        }
        if (i + 1 >= folded.size()) break;
        const auto next = static_cast<unsigned char>(folded[i + 1]);
        if (c == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {
            // U+00C0 to U+00DE, the multiplication sign U+00D7 excepted: 32 code points on.
            folded[++i] = static_cast<char>(next + 0x20);
        } else if (c == 0xC5 && next == 0xB8) {
            // U+0178 (capital Y with diaeresis) is the capital of U+00FF, two bytes too.
            folded[i] = static_cast<char>(0xC3);
            folded[++i] = static_cast<char>(0xBF);
        }
    }
    return folded;
}

}  // namespace vialtrix
