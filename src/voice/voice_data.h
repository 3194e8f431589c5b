#pragma once

// The edited voice, the default image and the bank of 32 voices read from
// files, with the routines that move bytes between them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "midi/bytes.h"
#include "voice/address_map.h"
#include "voice/session.h"

namespace velto {

constexpr int BankSlots = 33;      // slots 0-31 are used; 32 is never filled
constexpr int SlotPositions = 393; // position p holds the byte at address p - 1

using BankSlot = std::array<std::optional<std::uint8_t>, SlotPositions>;

struct VoiceData {
    // 381 bytes normally, 382 after a file load, 221 after "Initialize Element1".
    Bytes currentVoice;
    Bytes initVoice = Bytes(VoiceSize, 0);
    std::array<BankSlot, BankSlots> voiceBank{};
    std::array<std::string, 32> voiceNames{};
    int programNumber = 0;
    int elementOffset = 0;  // 0 while element 1 is edited, 80 for element 2
    int currentPart = 0;    // the selected part 0-15, also its MIDI channel
    std::array<int, PartCount + 1> partVoice{};  // by part number 1-16
    bool firstInit = false;
    bool bankLoaded = false;
    bool editSendEnabled = false;

    // The address an edit of `address` reaches: + elementOffset for an element address.
    int elementAddress(int address) const;

    // Writes the element defaults at + elementOffset, and first the name and
    // the bytes 0x0A-0x0C while firstInit is set.
    void buildInitVoice();
    int readVoiceByte(int address) const;
    // Writes one byte of currentVoice; an address past its end is ignored.
    void writeVoiceByte(int address, int value);
    // 0 for a cell that holds no byte.
    int readBankByte(int slot, int address) const;
    void writeBankByte(int slot, int address, int value);
    void updateVoiceName(int slot);
    // Positions 1 to 381 of a slot, an empty cell adding nothing.
    Bytes slotImage(int slot) const;
};

}  // namespace velto
