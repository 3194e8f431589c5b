/*
 * Turns the editor's requests into whole messages, passes each through msg::wireSafe and hands it
 * to the output port in call order.
 */
#include "midi/midi_link.h"

#include "midi/messages.h"

namespace velto {

void MidiLink::sendShortMessage(int status, int data1, int data2) {
    Bytes message{static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(data1),
                  static_cast<std::uint8_t>(data2)};
    // For status C5 this drops data2 and leaves two bytes.
    message.resize(1 + msg::dataByteCount(status));
    out_.send(msg::wireSafe(std::move(message)));
}

void MidiLink::sendSysEx(const Bytes& message) { out_.send(msg::wireSafe(message)); }

void MidiLink::sendControlChange(int controller, int value, int channel) {
    sendShortMessage(0xB0 + (channel & 0x0F), controller, value);
}

void MidiLink::sendProgramChange(int program, int channel) {
    for (Bytes& message : msg::userVoiceSelection(program, channel)) out_.send(msg::wireSafe(std::move(message)));
}

void MidiLink::cleanUp(int program, int channel) {
    // System On resets the module, so the voice has to be selected after it.
    sendSysEx(msg::xgSystemOn());
    sendProgramChange(program, channel);
}

}  // namespace velto
