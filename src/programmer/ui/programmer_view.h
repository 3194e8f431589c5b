#pragma once

// The programmer's blocks of the front panel's strip: VOICE (the lit
// display of PRESET and the voice name with the rename box, STORE and the
// VOICE selector) and CHANNEL (the part selector and its readout).

#include <QPainter>

#include "programmer/programmer.h"
#include "widgets/twips_canvas.h"

namespace velto::ui {

// Places the programmer's controls on the front panel `panel`.
void placeProgrammerViews(TwipsCanvas& panel, Programmer& programmer);
// Prints the VOICE and CHANNEL frames and the display's window, in panel twips.
void paintProgrammerArtwork(QPainter& p);

}  // namespace velto::ui
