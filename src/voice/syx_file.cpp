/*
 * Reads and writes voice dumps as raw SysEx bytes. readSyxVoice takes one voice from fixed
 * offsets, while readSyxDumps finds messages by their status bytes and tests each one; both return
 * the image with its checksum byte and the message it came from. In the other direction,
 * writeBankSyx joins the dumps that writeVoiceSyx builds.
 */
#include "voice/syx_file.h"

#include <algorithm>
#include <string>

namespace velto {

namespace {

constexpr std::size_t FixedReadSize = DumpImageStart + DumpSlotBytes;  // 391: the F7 is not read

bool isStatus(std::uint8_t b) { return b >= 0x80; }

}  // namespace

DumpRead readSyxVoice(std::span<const std::uint8_t> file) {
    if (file.size() < FixedReadSize)
        return readFailure(ReadStatus::Truncated, file.size(),
                           "the file holds " + std::to_string(file.size()) + " bytes, fewer than the " +
                               std::to_string(FixedReadSize) + " of one voice dump");
    const auto image = file.subspan(DumpImageStart, VoiceSize);
    const auto high = std::find_if(image.begin(), image.end(), isStatus);
    if (high != image.end()) {
        const std::size_t at = DumpImageStart + std::size_t(high - image.begin());
        return readFailure(ReadStatus::NotVoiceData, at,
                           "the voice holds " + hexByte(*high) + " " + atByte(at) + ", which is not voice data");
    }
    const auto slot = file.subspan(DumpImageStart, DumpSlotBytes);
    // At most 392 bytes; a file of exactly 391 gives a message without its last byte.
    const auto message = file.first(std::min(file.size(), DumpSize));
    return {ReadStatus::Complete, {{0, Bytes(slot.begin(), slot.end()), Bytes(message.begin(), message.end())}}, 0, {}};
}

DumpRead readSyxDumps(std::span<const std::uint8_t> file) {
    DumpRead read;
    std::size_t start = 0;
    while ((start = std::size_t(std::find(file.begin() + std::ptrdiff_t(start), file.end(), 0xF0) - file.begin())) <
           file.size()) {
        // A message runs from its F0 to the next status byte, which must be F7.
        const std::size_t end =
            std::size_t(std::find_if(file.begin() + std::ptrdiff_t(start) + 1, file.end(), isStatus) - file.begin());
        const auto body = file.subspan(start, end - start);  // without the byte that ends it
        // No status byte follows, so this is the last message. If it cannot be a voice dump it is
        // ignored, and the dumps already found are still returned.
        if (end == file.size()) {
            if (mayBeVoiceDump(body))
                return readFailure(ReadStatus::Truncated, start,
                                   "the voice dump " + atByte(start) + " is cut off by the end of the file");
            break;
        }
        const auto message = file.subspan(start, end + 1 - start);
        if (isVoiceDump(message)) {
            const auto slot = message.subspan(DumpImageStart, DumpSlotBytes);
            read.dumps.push_back({start, Bytes(slot.begin(), slot.end()), Bytes(message.begin(), message.end())});
        } else if (body.size() >= VoiceHeaderSize && mayBeVoiceDump(body)) {
            // A fragment shorter than the voice header is passed over; a longer one fails, either
            // for its length or for the status byte that broke it.
            return readFailure(
                ReadStatus::Malformed, start,
                file[end] == 0xF7
                    ? "the voice dump " + atByte(start) + " is " + std::to_string(message.size()) +
                          " bytes long instead of " + std::to_string(DumpSize)
                    : "the voice dump " + atByte(start) + " is broken by " + hexByte(file[end]) + " " + atByte(end));
        }
        // An F7 is stepped over, but an F0 that interrupts a message must stay: broken at 20 by an
        // F0, the search resumes at 20 and finds it.
        start = end + (file[end] == 0xF7);  // any other status byte may open the next message
    }
    if (read.dumps.empty()) return readFailure(ReadStatus::NoVoiceDump, file.size(), "no voice dump in the file");
    return read;
}

Bytes writeVoiceSyx(int voiceNumber, std::span<const std::uint8_t> image) {
    Bytes dump{0xF0, 0x43, 0x00, 0x4B, 0x02, 0x7D, 0x11, std::uint8_t(voiceNumber & 0x7F), 0x00};
    // Padding and cutting to VoiceSize fixes the dump at 9 + 381 + 2 = 392 bytes, whatever the
    // image's length.
    for (std::size_t i = 0; i < VoiceSize; ++i) dump.push_back(i < image.size() ? image[i] & 0x7F : 0);
    // The sum skips the first four bytes and covers the rest of the header and the image, so it
    // has to be taken before the F7 is added.
    dump.push_back(dumpChecksum(std::span(dump).subspan(4)));
    dump.push_back(0xF7);
    return dump;
}

Bytes writeBankSyx(std::span<const BankVoice> voices) {
    Bytes file;
    for (const BankVoice& voice : voices) {
        const Bytes dump = writeVoiceSyx(voice.slot, voice.image);
        file.insert(file.end(), dump.begin(), dump.end());
    }
    return file;
}

}  // namespace velto
