#pragma once
// A cell formatter that keeps the text of the last value it formatted: the rows of a
// per-station table repeat their values over long runs (the stations of a curve's
// full superelevation, the widths of a widened stretch), and each value is then
// formatted once per run instead of once per row.
#include <cmath>
#include <string>
#include <utility>

#include "core/common/NumberText.h"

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

// The other way round: the number of a cell's text, parsed anew only when the text
// differs from the last one read.
class LastTextNumber {
public:
    // As TryStrToFloatDot: false, and `value` untouched, when the text is no number.
    bool operator()(const std::string& text, long double& value) {
        if (!known_ || text != text_) {
            text_ = text;
            read_ = TryStrToFloatDot(text, last_);
            known_ = true;
        }
        if (read_) value = last_;
        return read_;
    }

private:
    bool known_ = false, read_ = false;
    long double last_ = 0;
    std::string text_;
};

}  // namespace vialtrix
