/*
 * Moves bytes between the edited voice, the default image and the bank. The two byte reads shift
 * element addresses by elementOffset, while the two byte writes use the address as given, so a
 * caller editing element 2 passes it already shifted.
 */
#include "voice/voice_data.h"

#include <cstring>

namespace velto {

int VoiceData::elementAddress(int address) const {
    return address < CommonEnd ? address : address + elementOffset;
}

void VoiceData::buildInitVoice() {
    if (firstInit) {
        std::memcpy(initVoice.data(), InitVoiceName, NameSize);
        for (const auto& row : commonParams()) initVoice[row.address] = std::uint8_t(row.byDefault);
    }
    for (const auto& row : elementParams())
        initVoice[row.address + elementOffset] = std::uint8_t(row.byDefault);
}

int VoiceData::readVoiceByte(int address) const {
    // A negative address becomes a huge unsigned one and so reads as 0, like one past the end.
    const std::size_t at = std::size_t(elementAddress(address));
    return at < currentVoice.size() ? currentVoice[at] : 0;
}

void VoiceData::writeVoiceByte(int address, int value) {
    if (address >= 0 && std::size_t(address) < currentVoice.size())
        currentVoice[address] = std::uint8_t(value);
}

int VoiceData::readBankByte(int slot, int address) const {
    // Address 5 is at position 6. A slot or position out of range throws.
    const auto& cell = voiceBank.at(slot).at(elementAddress(address) + 1);
    return cell ? *cell : 0;
}

void VoiceData::writeBankByte(int slot, int address, int value) {
    voiceBank.at(slot).at(address + 1) = std::uint8_t(value);
}

void VoiceData::updateVoiceName(int slot) {
    std::string name;
    for (int position = 1; position <= NameSize; ++position)
        if (const auto& cell = voiceBank.at(slot)[position]) name += char(*cell);
    voiceNames.at(slot) = name;
}

// Bytes after an empty cell move forward, so an index equals its address only while no earlier
// cell is empty.
Bytes VoiceData::slotImage(int slot) const {
    Bytes image;
    for (int position = 1; position <= VoiceSize; ++position)
        if (const auto& cell = voiceBank.at(slot)[position]) image.push_back(*cell);
    return image;
}

}  // namespace velto
