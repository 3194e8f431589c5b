#pragma once

#include "midi/midi_link.h"
#include "voice/voice_data.h"

namespace velto {

// The whole of currentVoice to user voice programNumber.
void sendVoice(MidiLink& midi, const VoiceData& voice);
// currentVoice up to and including `address` (elementOffset already added).
void sendVoiceEdit(MidiLink& midi, const VoiceData& voice, int address);

}  // namespace velto
