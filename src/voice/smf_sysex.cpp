/*
 * Walks a Standard MIDI File chunk by chunk and gathers the voice dumps of its tracks.
 * readSmfDumps checks the header, then gives the bounds of each MTrk chunk to a fresh TrackReader,
 * which appends to one shared list; other chunks are stepped over and not counted as tracks. The
 * reader moves a single position through the events, and SysEx data collects in pending_ until an
 * F7 ends the message and finish judges it. The first failure ends the whole read, and dumps found
 * before it are not returned.
 */
#include "voice/smf_sysex.h"

#include <algorithm>
#include <optional>
#include <string>

#include "voice/dump_format.h"

namespace velto {

namespace {

constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t FileHeaderSize = 6;  // format, tracks, division
constexpr std::uint8_t MetaEvent = 0xFF, EndOfTrack = 0x2F;

// The first byte is the most significant: 00 00 01 80 gives 384. Only the last four bytes of a
// longer span would survive the shifts.
std::uint32_t bigEndian(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    for (std::uint8_t b : bytes) value = value << 8 | b;
    return value;
}

// Compares four characters, leaving out the literal's terminating zero. It checks no bounds, so
// the caller first makes sure that a chunk header fits at `at`.
bool chunkIs(std::span<const std::uint8_t> file, std::size_t at, const char (&id)[5]) {
    return std::equal(id, id + 4, file.begin() + std::ptrdiff_t(at));
}

// Reads the events of one track, from `pos` to `end`, adding every voice dump
// to `dumps`; gives the failure when the track is broken.
class TrackReader {
public:
    TrackReader(std::span<const std::uint8_t> file, std::size_t pos, std::size_t end, std::vector<FoundDump>& dumps)
        : file_(file), pos_(pos), end_(end), dumps_(dumps) {}

    std::optional<DumpRead> read() {
        while (pos_ < end_) {
            const std::size_t eventAt = pos_;
            // The delta time is read only to get past it, since a dump's tick is not kept. A delta
            // time with no event after it counts as cut off.
            if (!variableLength() || pos_ >= end_) return cutOff(eventAt);
            const std::size_t statusAt = pos_;
            const std::uint8_t status = file_[pos_];
            std::optional<DumpRead> failure;
            if (status == 0xF0 || status == 0xF7) {
                failure = sysEx(statusAt);
            } else if (status == MetaEvent) {
                ++pos_;
                if (pos_ >= end_) return cutOff(statusAt);
                const std::uint8_t type = file_[pos_++];
                if (!skipData()) return cutOff(statusAt);
                // Meta and SysEx events cancel running status, so a data byte right after one is
                // reported as following no status byte.
                running_ = 0;
                if (type == EndOfTrack) break;
            } else {
                failure = channelMessage(statusAt);
            }
            if (failure) return failure;
        }
        // Reached both at End of Track and when the chunk's bytes run out. An open message that
        // cannot be a voice dump is dropped without a failure.
        if (open_ && mayBeVoiceDump(pending_))
            return readFailure(ReadStatus::Malformed, pendingAt_,
                               "the voice dump " + atByte(pendingAt_) + " is not finished when its track ends");
        return std::nullopt;
    }

private:
    // A length or delta time: at most four bytes, seven bits each.
    bool variableLength(std::uint32_t* value = nullptr) {
        // Seven bits a byte, high group first, the top bit meaning that more follow: 81 48 gives 1
        // * 128 + 72 = 200. It fails when the track ends first or when the fourth byte still has
        // its top bit set.
        std::uint32_t v = 0;
        for (int i = 0; i < 4 && pos_ < end_; ++i) {
            const std::uint8_t b = file_[pos_++];
            v = v << 7 | (b & 0x7F);
            if (b < 0x80) {
                if (value) *value = v;
                return true;
            }
        }
        return false;
    }

    // Reads a length and steps over that many bytes, if the track holds them.
    bool skipData(std::span<const std::uint8_t>* data = nullptr) {
        std::uint32_t length = 0;
        // Comparing with what is left, instead of adding to pos_, cannot overflow; pos_ never
        // passes end_, so the subtraction does not wrap.
        if (!variableLength(&length) || length > end_ - pos_) return false;
        if (data) *data = file_.subspan(pos_, length);
        pos_ += length;
        return true;
    }

    std::optional<DumpRead> sysEx(std::size_t statusAt) {
        // F0 starts a message, while F7 continues the open one or, with none open, is an escape.
        const bool starts = file_[pos_++] == 0xF0;
        std::span<const std::uint8_t> data;
        if (!skipData(&data)) return cutOff(statusAt);
        running_ = 0;
        if (starts) {
            if (open_ && mayBeVoiceDump(pending_))
                return readFailure(
                    ReadStatus::Malformed, pendingAt_,
                    "the voice dump " + atByte(pendingAt_) + " is not finished before the SysEx " + atByte(statusAt));
            // The F0 is the event's status byte and not part of its data, so it is put back here.
            // It also keeps pending_ from being empty when its last byte is tested below, even
            // after an event of length 0.
            pending_.assign(1, 0xF0);
            pendingAt_ = statusAt;
            open_ = true;
        } else if (!open_) {
            return std::nullopt;  // an escape: raw bytes, no message of ours
        }
        pending_.insert(pending_.end(), data.begin(), data.end());
        if (pending_.back() != 0xF7) return std::nullopt;  // more packets follow
        open_ = false;
        return finish();
    }

    std::optional<DumpRead> finish() {
        if (isVoiceDump(pending_)) {
            const auto slot = std::span(pending_).subspan(DumpImageStart, DumpSlotBytes);
            // The slot holds the image and its checksum byte, the last member the whole message.
            // The position is that of the F0 event, even when the dump ended in a later packet.
            dumps_.push_back({pendingAt_, Bytes(slot.begin(), slot.end()), pending_});
        } else if (pending_.size() > VoiceHeaderSize && mayBeVoiceDump(pending_)) {
            return readFailure(
                ReadStatus::Malformed, pendingAt_,
                "the voice dump " + atByte(pendingAt_) +
                    (pending_.size() == DumpSize ? " holds a byte of 0x80 or more"
                                                 : " is " + std::to_string(pending_.size()) +
                                                       " bytes long instead of " + std::to_string(DumpSize)));
        }
        return std::nullopt;
    }

    // A channel message, by its own status byte or the running one.
    std::optional<DumpRead> channelMessage(std::size_t statusAt) {
        // With running status this byte is already the first data byte, so pos_ moves on only when
        // a new status byte is found.
        const std::uint8_t b = file_[pos_];
        if (b >= 0xF0)
            return readFailure(ReadStatus::Malformed, statusAt,
                               "the track holds " + hexByte(b) + " " + atByte(statusAt) + ", which starts no event");
        if (b >= 0x80) {
            running_ = b;
            ++pos_;
        } else if (!running_) {
            return readFailure(ReadStatus::Malformed, statusAt,
                               "the data byte " + atByte(statusAt) + " follows no status byte");
        }
        // The mask joins 0xC0-0xDF: 0xC5 & 0xE0 is 0xC0, so one data byte follows; 0x93 & 0xE0 is
        // 0x80, so two do.
        const std::size_t dataBytes = (running_ & 0xE0) == 0xC0 ? 1 : 2;  // program change, channel pressure
        if (dataBytes > end_ - pos_) return cutOff(statusAt);
        pos_ += dataBytes;
        return std::nullopt;
    }

    DumpRead cutOff(std::size_t at) const {
        return readFailure(ReadStatus::Malformed, at, "the event " + atByte(at) + " runs past the end of its track");
    }

    std::span<const std::uint8_t> file_;
    std::size_t pos_;
    std::size_t end_;
    std::vector<FoundDump>& dumps_;
    // 0 means no running status; a real one is 0x80 or more.
    std::uint8_t running_ = 0;
    Bytes pending_;  // a SysEx message still arriving in packets
    std::size_t pendingAt_ = 0;
    bool open_ = false;
};

}  // namespace

DumpRead readSmfDumps(std::span<const std::uint8_t> file) {
    if (file.size() < ChunkHeaderSize || !chunkIs(file, 0, "MThd"))
        return readFailure(ReadStatus::Malformed, 0, "not a Standard MIDI File: it does not begin with MThd");
    const std::uint32_t headerLength = bigEndian(file.subspan(4, 4));
    if (headerLength < FileHeaderSize) return readFailure(ReadStatus::Malformed, 4, "the file header is too short");
    // With a length of at least 6 that also fits, the file has 14 bytes or more, so the track
    // count at offset 10 can be read.
    if (headerLength > file.size() - ChunkHeaderSize)
        return readFailure(ReadStatus::Truncated, 0, "the file header is cut off by the end of the file");
    const std::uint32_t tracks = bigEndian(file.subspan(10, 2));

    DumpRead read;
    std::size_t pos = ChunkHeaderSize + headerLength;
    // Only an MTrk chunk advances the count, but every pass moves pos by at least a chunk header,
    // so the loop ends. Bytes after the last announced track are not looked at.
    for (std::uint32_t track = 0; track < tracks;) {
        if (file.size() - pos < ChunkHeaderSize)
            return readFailure(ReadStatus::Truncated, pos,
                               "the file ends " + atByte(pos) + ", before track " + std::to_string(track + 1) + " of " +
                                   std::to_string(tracks));
        const std::size_t body = pos + ChunkHeaderSize;
        const std::uint32_t length = bigEndian(file.subspan(pos + 4, 4));
        if (length > file.size() - body)
            return readFailure(ReadStatus::Truncated, pos,
                               "the chunk " + atByte(pos) + " is cut off: it announces " + std::to_string(length) +
                                   " bytes and the file holds " + std::to_string(file.size() - body));
        if (chunkIs(file, pos, "MTrk")) {
            if (auto failure = TrackReader(file, body, body + length, read.dumps).read()) return *failure;
            ++track;
        }
        // The announced length decides where the next chunk starts, even if End of Track came
        // earlier. It was checked against the file above, so pos stays within it.
        pos = body + length;
    }
    if (read.dumps.empty()) return readFailure(ReadStatus::NoVoiceDump, file.size(), "no voice dump in the file");
    return read;
}

}  // namespace velto
