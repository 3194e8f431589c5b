#pragma once

// The front panel's rows, in twips, which every subsystem's block on it
// follows: the three rows of voice sections, the strip under them, and where
// knobs, their values and their printed captions stand in a row.

#include <QRect>
#include <QRectF>

namespace velto::ui::panel {

// Frame tops of the three voice rows and of the strip.
constexpr int Row1 = 285, Row2 = 1380, Row3 = 2490, Strip = 3570;
constexpr int RowHeight = 945, StripHeight = 810;
constexpr int KnobDrop = 120;  // knob tops below their frame's top edge
// A knob's disc, in the rows and in the strip; under it the line its value
// reads on (a line of the value's font), then its caption's line.
constexpr int RowKnob = 450, StripKnob = 390;
constexpr int ValueLine = 180, CaptionLine = 165;
constexpr int KnobWidth = 780;  // what a value may take across
constexpr int StripKnobTop = Strip + 45;

// The box of a printed caption centred on `centreX` from `top`.
inline QRectF labelAt(int centreX, int top) { return {centreX - 600.0, double(top), 1200.0, double(CaptionLine)}; }
// The caption's box under a knob whose disc is `size` across from `top`.
inline QRectF captionUnder(int centreX, int top, int size) { return labelAt(centreX, top + size + ValueLine); }
// Where a row's captions stand.
constexpr int captionTop(int row) { return row + KnobDrop + RowKnob + ValueLine; }

}  // namespace velto::ui::panel
