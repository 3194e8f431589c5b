#include "voice/voice_data.h"

#include <cstring>

namespace velto {

int VoiceData::elementAddress(int address) const {
    return address < CommonEnd ? address : address + ElementOffset;
}

void VoiceData::BuildInitVoice() {
    if (FirstInit) {
        std::memcpy(InitVoice.data(), InitVoiceName, NameSize);
        for (const auto& row : commonParams()) InitVoice[row.address] = std::uint8_t(row.byDefault);
    }
    for (const auto& row : elementParams())
        InitVoice[row.address + ElementOffset] = std::uint8_t(row.byDefault);
}

int VoiceData::ReadVoiceByte(int address) const {
    const std::size_t at = std::size_t(elementAddress(address));
    return at < CurrentVoice.size() ? CurrentVoice[at] : 0;
}

void VoiceData::writeVoiceByte(int address, int value) {
    if (address >= 0 && std::size_t(address) < CurrentVoice.size())
        CurrentVoice[address] = std::uint8_t(value);
}

int VoiceData::ReadBankByte(int slot, int address) const {
    const auto& cell = VoiceBank.at(slot).at(elementAddress(address) + 1);
    return cell ? *cell : 0;
}

void VoiceData::WriteBankByte(int slot, int address, int value) {
    VoiceBank.at(slot).at(address + 1) = std::uint8_t(value);
}

void VoiceData::UpdateVoiceName(int slot) {
    std::string name;
    for (int position = 1; position <= NameSize; ++position)
        if (const auto& cell = VoiceBank.at(slot)[position]) name += char(*cell);
    VoiceNames.at(slot) = name;
}

Bytes VoiceData::slotImage(int slot) const {
    Bytes image;
    for (int position = 1; position <= VoiceSize; ++position)
        if (const auto& cell = VoiceBank.at(slot)[position]) image.push_back(*cell);
    return image;
}

}  // namespace velto
