#pragma once
// The drawing settings as a table of fields (see DrawingSettings.h): what the
// drawing configuration file and the "Desenhos" pages walk.
#include <span>

#include "core/project/Settings.h"

namespace vialtrix {

struct DrawingSettingField {
    enum class Kind { Text, Flag, Radio };
    Kind kind;
    const char* name;  // the control's name
    DrawingPage page;
    int line;    // line of the drawing configuration file; 0 when the file does not hold it
    int column;  // 1-based byte column of the field in its line
    int width;   // bytes the field takes in its line
    std::string Settings::*text = nullptr;
    bool Settings::*flag = nullptr;
    int Settings::*radio = nullptr;
    const char* caption = "";
    const char* item0 = "";  // the radio group's items
    const char* item1 = "";
};

// Every drawing setting, in the order of the file.
std::span<const DrawingSettingField> DrawingSettingFields();

}  // namespace vialtrix
