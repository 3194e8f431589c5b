#pragma once

#include "editor/midi_learn.h"
#include "shell/midi_setup.h"
#include "widgets/twips_canvas.h"

namespace velto::ui {

// The MIDI SETUP panel: the device lists, the pacing of the output and Ok.
// With the learned controllers of the voice knobs, each to forget.
TwipsCanvas* buildMidiSetupView(MidiSetup& setup, MidiLearn& learn);

}  // namespace velto::ui
