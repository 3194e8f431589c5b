#include "midi/midi_link.h"

#include "midi/messages.h"

namespace velto {

void MidiLink::SendShortMessage(int status, int data1, int data2) {
    Bytes message{static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(data1),
                  static_cast<std::uint8_t>(data2)};
    message.resize(1 + msg::dataByteCount(status));
    out_.send(msg::wireSafe(std::move(message)));
}

void MidiLink::SendSysEx(const Bytes& message) { out_.send(msg::wireSafe(message)); }

void MidiLink::SendControlChange(int controller, int value, int channel) {
    SendShortMessage(0xB0 + (channel & 0x0F), controller, value);
}

void MidiLink::SendProgramChange(int program, int channel) {
    SendControlChange(0, 63, channel);
    SendControlChange(32, 0, channel);
    SendShortMessage(0xC0 + (channel & 0x0F), program);
}

void MidiLink::CleanUp(int program, int channel) {
    SendSysEx(msg::xgSystemOn());
    SendProgramChange(program, channel);
}

}  // namespace velto
