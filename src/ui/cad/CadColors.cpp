#include "ui/cad/CadColors.h"

#include <array>

namespace vialtrix::ui {

namespace {

// 1 to 9 are the basic colours; 10 to 249 run through 24 hues 15 degrees apart,
// ten shades each (full, pale, then darker pairs); 250 to 255 are greys from
// dark (51) to white in five even steps.
QColor ComputeCadColor(int n) {
    static constexpr std::array<QRgb, 10> kBasic{0xFFFFFF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                                 0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    if (n >= 1 && n <= 9) return QColor::fromRgb(kBasic[static_cast<std::size_t>(n)]);
    if (n >= 250 && n <= 255) return QColor::fromHsv(0, 0, 51 + (n - 250) * 204 / 5);
    if (n < 10 || n > 249) return Qt::white;
    const int hue = ((n - 10) / 10) * 15;
    const int shade = n % 10;
    static constexpr std::array<int, 5> kValue{255, 204, 153, 127, 76};
    const int value = kValue[static_cast<std::size_t>(shade / 2)];
    const int saturation = shade % 2 == 0 ? 255 : 127;
    return QColor::fromHsv(hue % 360, saturation, value);
}

}  // namespace

QColor CadColor(int number) {
    static const std::array<QColor, 256> table = [] {
        std::array<QColor, 256> t;
        for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = ComputeCadColor(i);
        return t;
    }();
    return number >= 0 && number < 256 ? table[static_cast<std::size_t>(number)] : QColor(Qt::white);
}

QColor CadBackground() { return QColor(33, 40, 48); }

}  // namespace vialtrix::ui
