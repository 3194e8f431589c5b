#include "midi/recorded_input.h"

#include "midi/messages.h"

namespace velto {

Bytes shortMessageBytes(const ShortMessage& message) {
    const int dataBytes = message.status < 0x80 ? 1 : msg::dataByteCount(message.status);
    Bytes bytes{std::uint8_t(message.status)};
    if (dataBytes > 0) bytes.push_back(std::uint8_t(message.data1));
    if (dataBytes > 1) bytes.push_back(std::uint8_t(message.data2));
    return bytes;
}

void RecordedInput::dropOldest() {
    if (port_.pending() > 0) record_.recordReceived(shortMessageBytes(port_.oldest()), clock_());
    port_.dropOldest();
}

}  // namespace velto
