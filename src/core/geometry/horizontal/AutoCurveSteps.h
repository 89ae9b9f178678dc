#pragma once
// Steps shared by the automatic horizontal and vertical curve definitions.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/ProcessLog.h"
#include "core/common/Ui.h"

namespace vialtrix {

class StringGrid;
class Ui;

// A number of a dialog field; nothing when not given. Throws ConversionError naming
// `caption` when the text is not a finite number.
std::optional<long double> FieldNumber(const std::string& text, const std::string& caption);

// A length of a dialog field; nothing when not given, or when 0 with `zeroIsNone`.
// Throws ConversionError naming `caption` when it is not a number above 0.
std::optional<long double> LengthField(const std::string& text, const std::string& caption, bool zeroIsNone = false);

// A number of a table cell; nothing (with an "Erro -> " line naming the table, the
// row and the column title added to `errors`) when it is not a number.
std::optional<long double> TableNumber(const StringGrid& grid, const char* table, int col, int row,
                                       std::vector<std::string>& errors);

// Stores a curve's back and forward tangents of table row `row` (entries 2r - 4
// and 2r - 3), growing the array as needed.
void StoreTangentPair(std::vector<long double>& tangents, int row, long double back, long double forward);

// Runs the recalculation steps in order while each succeeds (a step that fails has
// logged why). An exception one raises becomes an "Erro -> " line of the process
// log followed by `abortLine`, and ends the steps.
void RunRecalculation(Ui& ui, const std::string& abortLine, const std::vector<std::function<bool()>>& steps);

// The frame of "Aplicar": reads the rules (a bad field: an error box under
// `caption`, nothing changed, false: the dialog stays open; no rules: nothing to
// do), plans, then logs the plan's errors with `abortLine` or applies it, and ends
// the process. True when the dialog is to close.
template <class Rules, class Plan, class Read, class Make, class Apply>
bool RunAutoDefinition(Ui& ui, const std::string& caption, const std::string& abortLine, Read read, Make plan,
                       Apply apply) {
    std::optional<Rules> rules;
    try {
        rules = read();
    } catch (const ConversionError& e) {
        ui.ErrorBox(caption, e.what());
        return false;
    }
    if (!rules) return true;
    const Plan p = plan(*rules);
    if (p.errors.empty()) {
        apply(*rules, p);
    } else {
        for (const std::string& line : p.errors) ui.AddLogLine(line);
        ui.AddLogLine(abortLine);
    }
    EndProcess(ui, true);
    return true;
}

}  // namespace vialtrix
