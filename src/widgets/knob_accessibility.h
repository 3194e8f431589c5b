#pragma once

namespace velto::ui {

// Lets assistive technology read and turn every knob widget: its name, its
// value as a musician reads it, and its value and range as numbers, settable.
// Installed once, by the first knob widget.
void installKnobAccessibility();

}  // namespace velto::ui
