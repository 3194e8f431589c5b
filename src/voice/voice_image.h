#pragma once

// The edited voice and the default image it is built from.

#include "midi/bytes.h"
#include "voice/address_map.h"

namespace velto {

struct VoiceImage {
    // 381 bytes normally, 382 after a file load, 221 after "Initialize Element1".
    Bytes currentVoice;
    Bytes initVoice = Bytes(VoiceSize, 0);

    // Writes the element defaults at + elementOffset into initVoice; with
    // `withCommon` (only during start-up) also the name and bytes 0x0A-0x0C.
    void buildInitVoice(int elementOffset, bool withCommon);
    // The byte at `address` of currentVoice; 0 past its end.
    int readVoiceByte(int address) const;
    // Writes one byte of currentVoice; an address past its end is ignored.
    void writeVoiceByte(int address, int value);
};

}  // namespace velto
