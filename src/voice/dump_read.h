#pragma once

// What a voice-file reader found: every voice dump in file order with the
// bytes it gives a bank slot, or why the file gives none.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "midi/bytes.h"

namespace velto {

struct FoundDump {
    std::size_t offset;  // of the dump's F0 in the file
    Bytes slotBytes;     // slot positions 1-382: the 381 image bytes, then the file's checksum byte
    Bytes message;       // the whole dump as the file holds it, F0 to F7: its own voice number and checksum
};

enum class ReadStatus {
    Complete,
    NoVoiceDump,   // the file holds no voice dump at all
    Truncated,     // the file ends inside a dump (or inside a track holding one)
    NotVoiceData,  // a dump's image holds a byte of 0x80 or more
    Malformed,     // the file's structure is broken where a dump should be read
};

struct DumpRead {
    ReadStatus status = ReadStatus::Complete;
    std::vector<FoundDump> dumps;  // empty unless complete: nothing partial is handed on
    std::size_t where = 0;         // the file offset the failure is at
    std::string message;           // what is wrong and where; empty when complete

    bool complete() const { return status == ReadStatus::Complete; }
};

DumpRead readFailure(ReadStatus status, std::size_t where, std::string message);

// "at byte 1234 (0x4D2)": how failure messages name a file offset.
std::string atByte(std::size_t offset);
// "0xF7": how failure messages show a byte.
std::string hexByte(std::uint8_t b);

}  // namespace velto
