#pragma once

#include "midi/midi_link.h"

namespace velto {

// The whole voice to user voice `programNumber`.
void sendVoice(MidiLink& midi, const Bytes& voice, int programNumber);
// The voice up to and including `address` (elementOffset already added).
void sendVoiceEdit(MidiLink& midi, const Bytes& voice, int programNumber, int address);

}  // namespace velto
