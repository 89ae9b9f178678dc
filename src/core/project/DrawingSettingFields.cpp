/*
 * Expands the settings table into a constant array of descriptors, each tying a control's name and
 * file position to its member of Settings. Callers reach the value through the member pointer that
 * matches the kind; the other two pointers are null.
 */
#include "core/project/DrawingSettingFields.h"

#include <array>

namespace vialtrix {

namespace {

using Kind = DrawingSettingField::Kind;

// The arguments fill DrawingSettingField by position, so reordering its members breaks all three
// macros. `initial` is unused here; it serves the declaration of Settings.
#define VIALTRIX_TEXT_FIELD(name_, page_, line_, column_, width_, initial, caption_)                                \
    DrawingSettingField{Kind::Text, #name_,  DrawingPage::page_, line_, column_, width_, &Settings::name_, nullptr, \
                        nullptr,    caption_},
// Width is fixed at 2, matching the digit and blank that FieldBytes writes for a tick box.
#define VIALTRIX_FLAG_FIELD(name_, page_, line_, column_, initial, caption_)       \
    DrawingSettingField{Kind::Flag, #name_,  DrawingPage::page_, line_,   column_, \
                        2,          nullptr, &Settings::name_,   nullptr, caption_},
#define VIALTRIX_RADIO_FIELD(name_, page_, line_, column_, width_, initial, caption_, item0_, item1_) \
    DrawingSettingField{Kind::Radio, #name_,  DrawingPage::page_, line_,    column_, width_,          \
                        nullptr,     nullptr, &Settings::name_,   caption_, item0_,  item1_},
// The array length is deduced, so a new table row needs no count changed here.
const auto kFields = std::to_array<DrawingSettingField>(
    {VIALTRIX_DRAWING_SETTINGS(VIALTRIX_TEXT_FIELD, VIALTRIX_FLAG_FIELD, VIALTRIX_RADIO_FIELD)});
#undef VIALTRIX_TEXT_FIELD
#undef VIALTRIX_FLAG_FIELD
#undef VIALTRIX_RADIO_FIELD

}  // namespace

std::span<const DrawingSettingField> DrawingSettingFields() { return kFields; }

}  // namespace vialtrix
