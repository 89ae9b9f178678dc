#pragma once
// The input and result panels of the curve types on the "Curvas Horizontais" tab,
// as data: the fields and labels of each panel under their controls' names, in the
// order they show. The tab builds its panels from them.
#include <string>
#include <vector>

namespace vialtrix::ui {

enum class PanelEntryKind {
    Edit,       // a value the designer types
    ShownEdit,  // a value the curve shows in an edit that cannot be typed into
    Label,      // a result label
};

struct PanelEntry {
    std::string name;     // the control's name, also its key in the tab's fields
    std::string caption;  // the text before it; may be empty
    PanelEntryKind kind;
};

// A group of entries; a group without a title sits in the panel itself.
struct PanelGroup {
    std::string title;
    std::vector<PanelEntry> entries;
};

struct CurvePanelLayout {
    std::string inputTitle;
    std::vector<PanelGroup> input;
    std::string resultTitle;
    std::vector<PanelGroup> result;
};

// The panels of the curve-type list's item; nullptr for a type the tab builds itself
// or has no panels for.
const CurvePanelLayout* CurvePanelLayoutAt(int comboIndex);

// Edits whose key press only marks a typed tangent (they give a spiral length).
bool IsTangentField(const std::string& name);

}  // namespace vialtrix::ui
