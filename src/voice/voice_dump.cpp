/*
 * Sends a voice over a MidiLink as a single SysEx dump, whole or cut short.
 */
#include "voice/voice_dump.h"

#include "midi/messages.h"

namespace velto {

void sendVoice(MidiLink& midi, const Bytes& voice, int programNumber) {
    midi.sendSysEx(msg::voiceDump(programNumber, voice, voice.size()));
}

void sendVoiceEdit(MidiLink& midi, const Bytes& voice, int programNumber, int address) {
    // A count, not an index: address 10 gives 11.
    midi.sendSysEx(msg::voiceDump(programNumber, voice, std::size_t(address) + 1));
}

}  // namespace velto
