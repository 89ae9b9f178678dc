#pragma once
// Text fields that are never narrower than the text they hold.
class QLineEdit;

namespace vialtrix::ui {

// Widens `edit` (its least and, when needed, its greatest width) to show its whole
// text, now and whenever the text changes.
void KeepTextWhole(QLineEdit& edit);

}  // namespace vialtrix::ui
