#pragma once
// A cell formatter that keeps the text of the last value it formatted: the rows of a
// per-station table repeat their values over long runs (the stations of a curve's
// full superelevation, the widths of a widened stretch), and each value is then
// formatted once per run instead of once per row.
#include <cmath>
#include <string>
#include <utility>

namespace vialtrix {

template <class Format>
class LastValueText {
public:
    explicit LastValueText(Format format) : format_(std::move(format)) {}

    // The text of `value`, formatted anew only when it differs from the last value
    // (a zero of the other sign and a NaN are formatted anew).
    const std::string& operator()(long double value) {
        if (!known_ || !(value == last_) || std::signbit(value) != std::signbit(last_)) {
            text_ = format_(value);
            last_ = value;
            known_ = true;
        }
        return text_;
    }

private:
    Format format_;
    bool known_ = false;
    long double last_ = 0;
    std::string text_;
};

}  // namespace vialtrix
