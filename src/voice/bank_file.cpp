#include "voice/bank_file.h"

#include <algorithm>
#include <string>
#include <vector>

#include "voice/smf_writer.h"
#include "voice/syx_file.h"

namespace velto {

namespace {

// Offsets from a marker's F0.
constexpr std::size_t ImageStart = 11;
constexpr std::size_t ChecksumAt = ImageStart + VoiceSize;  // 392
constexpr std::size_t MarkedSize = ChecksumAt + 1;          // bytes the slot needs, F0 included

constexpr int Division = 96;           // ticks per quarter note
constexpr int TicksBetweenDumps = 96;  // 500 ms at the default 120 bpm

bool isMarker(std::span<const std::uint8_t> file, std::size_t o) {
    return file[o] == 0xF0 && o + 1 < file.size() && file[o + 1] == 0x83;
}

// The SysEx event at a marker as the message it carries: F0, then the event's
// data as long as its two-byte size says, or up to the end of the file.
Bytes eventMessage(std::span<const std::uint8_t> file, std::size_t o) {
    const std::size_t size = std::size_t(file[o + 1] & 0x7F) << 7 | (file[o + 2] & 0x7F);
    const auto data = file.subspan(o + 3, std::min(size, file.size() - (o + 3)));
    Bytes message{0xF0};
    message.insert(message.end(), data.begin(), data.end());
    return message;
}

}  // namespace

DumpRead scanMidDumps(std::span<const std::uint8_t> file, std::size_t limit) {
    DumpRead read;
    std::size_t passedOver = 0;
    for (std::size_t o = 0; o < file.size() && read.dumps.size() < limit; ++o) {
        if (!isMarker(file, o)) continue;
        // The image bytes the file holds; a cut-off dump has fewer.
        const std::size_t imageStart = std::min(o + ImageStart, file.size());
        const auto image = file.subspan(imageStart, std::min<std::size_t>(VoiceSize, file.size() - imageStart));
        if (std::any_of(image.begin(), image.end(), [](std::uint8_t b) { return b >= 0x80; })) {
            ++passedOver;
            continue;
        }
        if (file.size() - o < MarkedSize)
            return readFailure(ReadStatus::Truncated, o,
                               "the voice dump " + atByte(o) + " is cut off: the file ends " +
                                   std::to_string(file.size() - o) + " bytes into it, where " +
                                   std::to_string(MarkedSize) + " are needed");
        const auto slot = file.subspan(o + ImageStart, DumpSlotBytes);
        read.dumps.push_back({o, Bytes(slot.begin(), slot.end()), eventMessage(file, o)});
    }
    if (read.dumps.empty()) {
        std::string message = "no voice dump in the file";
        if (passedOver)
            message += " (passed over " + std::to_string(passedOver) +
                       " F0 83 mark(s) followed by bytes that are not voice data)";
        return readFailure(ReadStatus::NoVoiceDump, file.size(), message);
    }
    return read;
}

Bytes writeBankMidi(std::span<const BankVoice> voices) {
    std::vector<TimedMessage> dumps;
    for (const BankVoice& voice : voices)
        dumps.push_back({std::uint32_t(dumps.size()) * TicksBetweenDumps, writeVoiceSyx(voice.slot, voice.image)});
    return writeMidiFile(dumps, {Division});
}

}  // namespace velto
