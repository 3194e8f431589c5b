/*
 * Moves voice bytes between single addresses, whole images and the bank's cells, where address a
 * sits at position a + 1. Storing bytes leaves the names as they are, so updateVoiceName has to
 * run afterwards.
 */
#include "voice/bank.h"

#include "voice/address_map.h"

namespace velto {

int Bank::readBankByte(int slot, int address) const {
    const auto& cell = voiceBank.at(slot).at(address + 1);
    return cell ? *cell : 0;
}

void Bank::writeBankByte(int slot, int address, int value) { voiceBank.at(slot).at(address + 1) = std::uint8_t(value); }

void Bank::updateVoiceName(int slot) {
    std::string name;
    for (int position = 1; position <= NameSize; ++position)
        if (const auto& cell = voiceBank.at(slot)[position]) name += char(*cell);
    // Slot 32 has cells but no name, so it throws here.
    voiceNames.at(slot) = name;
}

Bytes Bank::slotImage(int slot) const {
    Bytes image;
    for (int position = 1; position <= VoiceSize; ++position)
        if (const auto& cell = voiceBank.at(slot)[position]) image.push_back(*cell);
    return image;
}

// An image longer than 381 bytes is cut there, and position 382 keeps what it held.
void Bank::storeImage(int slot, const Bytes& image) {
    BankSlot& cells = voiceBank.at(std::size_t(slot));
    for (int position = 1; position <= VoiceSize; ++position) {
        const auto address = std::size_t(position - 1);
        if (address < image.size()) cells[std::size_t(position)] = image[address];
        else cells[std::size_t(position)].reset();
    }
}

}  // namespace velto
