#include "voice/voice_dump.h"

#include "midi/messages.h"

namespace velto {

void sendVoice(MidiLink& midi, const VoiceData& voice) {
    midi.sendSysEx(msg::voiceDump(voice.programNumber, voice.currentVoice, voice.currentVoice.size()));
}

void sendVoiceEdit(MidiLink& midi, const VoiceData& voice, int address) {
    midi.sendSysEx(msg::voiceDump(voice.programNumber, voice.currentVoice, std::size_t(address) + 1));
}

}  // namespace velto
