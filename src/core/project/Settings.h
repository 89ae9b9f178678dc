#pragma once
// The project settings: one field per setting control of the main window, under
// the control's name. An edit is its text, a tick box a bool, a radio group its
// item index.
#include <string>

namespace vialtrix {

struct Settings {
    std::string incremento = "20";  // station interval (m)
};

}  // namespace vialtrix
