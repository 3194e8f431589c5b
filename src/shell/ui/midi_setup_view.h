#pragma once

#include "shell/midi_setup.h"
#include "widgets/twips_canvas.h"

namespace velto::ui {

// The MIDI SETUP panel: the device lists, the pacing of the output and Ok.
TwipsCanvas* buildMidiSetupView(MidiSetup& setup);

}  // namespace velto::ui
