#pragma once

// The front panel's rows, in twips, which every subsystem's block on it
// follows: the three rows of voice sections, the strip under them, and where
// knobs and their printed labels stand in a row.

#include <QRectF>

namespace velto::ui::panel {

// Frame tops of the three voice rows and of the strip.
constexpr int Row1 = 285, Row2 = 1380, Row3 = 2490, Strip = 3570;
constexpr int RowHeight = 945, StripHeight = 750;
constexpr int KnobDrop = 120;  // knob tops below their frame's top edge
constexpr int BigKnob = 570, SmallKnob = 450;
constexpr int StripKnobTop = Strip + 60;  // the strip's small knobs

// The box of a printed label centred under something whose bottom is `bottom`.
inline QRectF labelUnder(int centreX, int bottom) { return {centreX - 600.0, bottom + 15.0, 1200.0, 165.0}; }
// The bottom of a row's big knobs, where their labels hang.
constexpr int knobBottom(int row) { return row + KnobDrop + BigKnob; }

}  // namespace velto::ui::panel
