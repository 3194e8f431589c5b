#include "voice/voice_dump.h"

#include "midi/messages.h"

namespace velto {

void SendVoice(MidiLink& midi, const VoiceData& voice) {
    midi.SendSysEx(msg::voiceDump(voice.ProgNo, voice.CurrentVoice, voice.CurrentVoice.size()));
}

void SendVoiceEdit(MidiLink& midi, const VoiceData& voice, int address) {
    midi.SendSysEx(msg::voiceDump(voice.ProgNo, voice.CurrentVoice, std::size_t(address) + 1));
}

}  // namespace velto
