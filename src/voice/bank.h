#pragma once

// The 32 voices read from files: each slot keeps, by position, the bytes a
// loader put there (position p holds the byte at address p - 1), so a slot
// that was never filled holds nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "midi/bytes.h"

namespace velto {

constexpr std::size_t BankVoices = 32;
constexpr int BankSlots = 33;       // slots 0-31 are used; 32 is never filled
constexpr int SlotPositions = 393;  // position p holds the byte at address p - 1

using BankSlot = std::array<std::optional<std::uint8_t>, SlotPositions>;

struct Bank {
    std::array<BankSlot, BankSlots> voiceBank{};
    std::array<std::string, BankVoices> voiceNames{};

    // 0 for a cell that holds no byte.
    int readBankByte(int slot, int address) const;
    void writeBankByte(int slot, int address, int value);
    // The name from the slot's first ten cells, an empty cell adding nothing.
    void updateVoiceName(int slot);
    // Positions 1 to 381 of a slot, an empty cell adding nothing.
    Bytes slotImage(int slot) const;
    // The slot holds `image` from position 1 on; the cells past its end up to
    // 381 are emptied, so slotImage gives `image` back.
    void storeImage(int slot, const Bytes& image);
};

}  // namespace velto
