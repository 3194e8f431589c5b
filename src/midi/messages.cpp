/*
 * Assembles MIDI messages byte by byte and keeps stray status bits out of them. The XG parameter
 * builders and the program number go through data(), which keeps the low seven bits, so 130
 * becomes 2. voiceDump copies its voice number and data as given; wireSafe clears their top bits
 * when MidiLink sends the dump.
 */
#include "midi/messages.h"

#include <algorithm>

namespace velto::msg {

namespace {
std::uint8_t data(int value) { return static_cast<std::uint8_t>(value & 0x7F); }
}  // namespace

Bytes xgParameter(int high, int mid, int low, std::initializer_list<int> values) {
    Bytes message{0xF0, 0x43, 0x10, 0x4C, data(high), data(mid), data(low)};
    for (int value : values) message.push_back(data(value));
    message.push_back(0xF7);
    return message;
}

Bytes xgParameter14(int high, int mid, int low, int value) {
    // 300 goes out as 2 and 44.
    return xgParameter(high, mid, low, {value >> 7, value & 0x7F});
}

std::vector<Bytes> userVoiceSelection(int program, int channel) {
    const auto control = std::uint8_t(0xB0 | (channel & 0x0F));
    return {{control, 0, 63}, {control, 32, 0}, {std::uint8_t(0xC0 | (channel & 0x0F)), data(program)}};
}

int dataByteCount(int status) {
    switch (status & 0xF0) {
        case 0xC0:
        case 0xD0: return 1;
        case 0xF0:
            // F0 to FF share their high half, so the whole status decides here: F2 takes two data
            // bytes, F8 none.
            if (status == 0xF1 || status == 0xF3) return 1;
            if (status == 0xF2) return 2;
            return 0;
        default: return 2;
    }
}

Bytes wireSafe(Bytes message) {
    if (message.empty()) return message;
    if (message.front() == 0xF0) {
        // F7 is spared only as the last byte; one in the middle becomes 77.
        const std::size_t last = message.back() == 0xF7 ? message.size() - 1 : message.size();
        for (std::size_t i = 1; i < last; ++i) message[i] &= 0x7F;
    } else {
        for (std::size_t i = 1; i < message.size(); ++i) message[i] &= 0x7F;
    }
    return message;
}

}  // namespace velto::msg

namespace velto::msg {

Bytes voiceDump(int voiceNumber, const Bytes& data, std::size_t count) {
    static constexpr std::uint8_t DumpHeader[] = {0xF0, 0x43, 0x00, 0x4B, 0x02, 0x7D};
    Bytes message(std::begin(DumpHeader), std::end(DumpHeader));
    message.push_back(0x11);
    message.push_back(std::uint8_t(voiceNumber));
    message.push_back(0x00);
    // A count beyond the data is cut to what there is, so the copy stays in bounds.
    count = std::min(count, data.size());
    message.insert(message.end(), data.begin(), data.begin() + std::ptrdiff_t(count));
    message.push_back(0xF7);
    return message;
}

}  // namespace velto::msg
