/*
 * Fills the default voice image from the parameter tables and gives range-checked byte access to
 * the edited voice.
 */
#include "voice/voice_image.h"

#include <cstring>

namespace velto {

void VoiceImage::buildInitVoice(int elementOffset, bool withCommon) {
    if (withCommon) {
        std::memcpy(initVoice.data(), InitVoiceName, NameSize);
        for (const auto& row : commonParams()) initVoice[row.address] = std::uint8_t(row.byDefault);
    }
    // Unchecked, unlike the accessors below: address plus elementOffset must stay below VoiceSize.
    for (const auto& row : elementParams()) initVoice[row.address + elementOffset] = std::uint8_t(row.byDefault);
}

int VoiceImage::readVoiceByte(int address) const {
    return address >= 0 && std::size_t(address) < currentVoice.size() ? currentVoice[address] : 0;
}

void VoiceImage::writeVoiceByte(int address, int value) {
    // Only the low eight bits are kept, so 256 stores 0.
    if (address >= 0 && std::size_t(address) < currentVoice.size()) currentVoice[address] = std::uint8_t(value);
}

}  // namespace velto
