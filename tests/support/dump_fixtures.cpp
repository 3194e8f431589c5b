/*
 * Builds test voices from the inside out: an image gets a header and checksum as a dump, dumps are
 * wrapped as timed events, events go into a track chunk, and chunks go behind a file header. Each
 * builder returns a new byte vector and keeps no state, so equal arguments give equal bytes.
 * Lengths are computed from the finished inner piece, so the inner piece must be complete before
 * it is wrapped.
 */
#include "support/dump_fixtures.h"

#include <cstdio>
#include <random>

namespace velto::test {

namespace {

void appendBig(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(std::uint8_t(value >> (8 * i)));
}

void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

}  // namespace

Bytes fixtureImage(int voice) {
    char name[16];
    std::snprintf(name, sizeof name, "Voice %02d  ", voice % 100);
    // The copy takes exactly 10 characters, six of "Voice ", two digits and two spaces, leaving
    // out the terminating null.
    Bytes image(name, name + 10);
    for (int a = 10; a < 381; ++a) image.push_back(std::uint8_t((a * 7 + voice * 13) % 128));
    return image;
}

Bytes qs300Dump(int voiceNumber, const Bytes& image, int device) {
    Bytes dump{0xF0, 0x43, std::uint8_t(device), 0x4B, 0x02, 0x7D, 0x11, std::uint8_t(voiceNumber), 0x00};
    append(dump, image);
    int sum = 0;
    // The sum starts after F0, 43, the device byte and 4B, so dumps that differ only in device
    // share a checksum.
    for (std::size_t i = 4; i < dump.size(); ++i) sum += dump[i];
    // Brings the low seven bits of sum plus checksum to zero: a sum of 300 gives 84, and 384 is 3
    // * 128.
    dump.push_back(std::uint8_t(-sum & 0x7F));
    dump.push_back(0xF7);
    return dump;
}

// Seven bits per byte, highest group first, with the top bit set on all but the last: 391 becomes
// 83 07, and 0 is a single 00.
Bytes variableLength(std::uint32_t value) {
    Bytes out{std::uint8_t(value & 0x7F)};
    while (value >>= 7) out.insert(out.begin(), std::uint8_t(0x80 | (value & 0x7F)));
    return out;
}

Bytes sysExEvent(const Bytes& message, std::uint32_t delta) {
    Bytes event = variableLength(delta);
    event.push_back(0xF0);
    // F0 is already written as the status byte, so the length leaves it out: 391 for a 392-byte
    // dump. The message must not be empty.
    append(event, variableLength(std::uint32_t(message.size() - 1)));
    event.insert(event.end(), message.begin() + 1, message.end());
    return event;
}

Bytes sysExPackets(const Bytes& message, std::size_t packet, std::uint32_t delta) {
    Bytes events;
    // The packet size must be at least 1, or the loop would not advance. A 392-byte message in
    // packets of 128 gives event lengths 127, 128, 128 and 8.
    for (std::size_t at = 0; at < message.size(); at += packet) {
        const std::size_t size = std::min(packet, message.size() - at);
        append(events, variableLength(at == 0 ? delta : 0));
        events.push_back(at == 0 ? 0xF0 : 0xF7);
        const std::size_t skip = at == 0 ? 1 : 0;  // the F0 is the event's own status byte
        append(events, variableLength(std::uint32_t(size - skip)));
        events.insert(events.end(), message.begin() + std::ptrdiff_t(at + skip),
                      message.begin() + std::ptrdiff_t(at + size));
    }
    return events;
}

Bytes metaEvent(std::uint8_t type, const Bytes& data, std::uint32_t delta) {
    Bytes event = variableLength(delta);
    event.push_back(0xFF);
    event.push_back(type);
    append(event, variableLength(std::uint32_t(data.size())));
    append(event, data);
    return event;
}

Bytes textEvent(std::string_view text, std::uint32_t delta) {
    return metaEvent(0x01, Bytes(text.begin(), text.end()), delta);
}

Bytes noteEvents(int notes) {
    Bytes events{0x00, 0x90, 60, 100};
    // Odd steps release a note with velocity 0, even steps start the next one up. Pitches stay
    // within 127 up to 68 notes.
    for (int i = 1; i < notes * 2; ++i) append(events, {0x10, std::uint8_t(60 + i / 2), std::uint8_t(i % 2 ? 0 : 100)});
    return events;
}

Bytes trackChunk(const Bytes& events) {
    Bytes chunk{'M', 'T', 'r', 'k'};
    // The extra 4 counts the End of Track event appended below.
    appendBig(chunk, std::uint32_t(events.size() + 4), 4);
    append(chunk, events);
    append(chunk, {0x00, 0xFF, 0x2F, 0x00});
    return chunk;
}

Bytes smfFile(const std::vector<Bytes>& tracks) {
    Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6};
    appendBig(file, tracks.size() == 1 ? 0 : 1, 2);
    appendBig(file, std::uint32_t(tracks.size()), 2);
    appendBig(file, 480, 2);
    for (const Bytes& track : tracks) append(file, track);
    return file;
}

std::vector<Bytes> fixtureDumps(int count) {
    std::vector<Bytes> dumps;
    for (int i = 0; i < count; ++i) dumps.push_back(qs300Dump(i % 128, fixtureImage(i)));
    return dumps;
}

Bytes bankMid(int count) {
    Bytes events = metaEvent(0x51, {0x07, 0xA1, 0x20});  // 120 bpm
    // 96 ticks at 480 per beat and 120 bpm put the dumps 0.1 s apart.
    for (const Bytes& dump : fixtureDumps(count)) append(events, sysExEvent(dump, 96));
    return smfFile({trackChunk(events)});
}

Bytes concatenatedSyx(int count) { return joined(fixtureDumps(count)); }

Bytes junk(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = std::uint8_t(random());
        // F0 83 is how the event of a 392-byte dump begins, so junk cannot imitate one.
        if (i > 0 && bytes[i - 1] == 0xF0 && bytes[i] == 0x83) bytes[i] = 0x84;
    }
    return bytes;
}

Bytes joined(const std::vector<Bytes>& pieces) {
    Bytes all;
    for (const Bytes& piece : pieces) append(all, piece);
    return all;
}

// Skips the 9 header bytes, takes 381 of image and the checksum at 390, and leaves out F7.
Bytes slotBytesOf(const Bytes& dump) { return Bytes(dump.begin() + 9, dump.begin() + 391); }

}  // namespace velto::test
