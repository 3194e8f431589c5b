#pragma once

#include "midi/midi_link.h"
#include "voice/voice_data.h"

namespace velto {

// The whole of CurrentVoice to user voice ProgNo.
void SendVoice(MidiLink& midi, const VoiceData& voice);
// CurrentVoice up to and including `address` (ElementOffset already added).
void SendVoiceEdit(MidiLink& midi, const VoiceData& voice, int address);

}  // namespace velto
