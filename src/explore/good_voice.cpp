/*
 * Tests a voice image against the valid, well formed and audible rules, and mends a copy of it as
 * far as the locks allow. makeGood puts the shape in order first, then raises the volume, and
 * turns to the elements when the voice is still not audible. Addresses are written for element 1,
 * and at() shifts them to the element wanted. The mending asks isFree before it writes, and byteAt
 * reads 0 past the end of the image.
 */
#include "explore/good_voice.h"

#include <algorithm>
#include <array>

#include "voice/wave_lists.h"
#include "voice/address_map.h"
#include "voice/dump_format.h"

namespace velto::explore {

namespace {

// Element-1 addresses of what the rules look at.
constexpr int WaveBank = 0x3D, WaveIndex = 0x3E, Cutoff = 0x60, Level = 0x76, Attack = 0x84, Level1 = 0x88,
              Level2 = 0x89;
constexpr std::array<int, 2> BreakPointStarts{0x61, 0x77};
constexpr int ElementSwitch = 0x0B, Volume = 0x0C;

struct Floor {
    int address;  // element-1 address
    int floor;
};
// elementAudible tests this table and mendElement raises to it, so a floor added here is both
// checked and mended.
constexpr Floor ElementFloors[] = {
    {Level, LevelFloor}, {Attack, AttackFloor}, {Level1, DecayLevelFloor}, {Cutoff, CutoffFloor}};

int byteAt(const Bytes& voice, int address) {
    return std::size_t(address) < voice.size() ? voice[std::size_t(address)] : 0;
}

int at(int address, int element) { return address + element * ElementSize; }

// An address with no parameter counts as not free, so bytes outside the table are never mended.
bool isFree(int address, const Locks& locks) {
    const Param* param = paramAt(address);
    return param && !held(*param, locks);
}

bool isWave(int bank, int index) { return waves::forBank(bank)[std::size_t(std::clamp(index, 0, 127))] != "No Wave"; }

bool elementAudible(const Bytes& voice, int element) {
    if (!isWave(byteAt(voice, at(WaveBank, element)), byteAt(voice, at(WaveIndex, element)))) return false;
    return std::all_of(std::begin(ElementFloors), std::end(ElementFloors),
                       [&](const Floor& f) { return byteAt(voice, at(f.address, element)) >= f.floor; });
}

// The elements ELEMENT ON/OFF switches on: 1, 2, or both.
std::array<bool, 2> switchedOn(int elementSwitch) { return {elementSwitch != 2, elementSwitch != 1}; }

void raise(Bytes& voice, int address, int floor, const Locks& locks) {
    if (byteAt(voice, address) < floor && isFree(address, locks)) voice[std::size_t(address)] = std::uint8_t(floor);
}

// Moves the index first, which keeps the bank, and changes the bank only when the index is locked.
// With both locked nothing changes, and elementAudible then reports the failure to mendElement.
void mendWave(Bytes& voice, int element, const Locks& locks) {
    const int bank = at(WaveBank, element), index = at(WaveIndex, element);
    if (isWave(byteAt(voice, bank), byteAt(voice, index))) return;
    if (isFree(index, locks)) {
        // If entries 100 to 103 of a bank were "No Wave", an index of 102 would step down through
        // 101 and 100 to 99.
        int wave = byteAt(voice, index);
        while (!isWave(byteAt(voice, bank), wave)) --wave;  // "No Wave" never starts a bank
        voice[std::size_t(index)] = std::uint8_t(wave);
    } else if (isFree(bank, locks)) {
        voice[std::size_t(bank)] = 0;  // bank 0 holds no "No Wave"
    }
}

bool mendElement(Bytes& voice, int element, const Locks& locks) {
    mendWave(voice, element, locks);
    for (const Floor& f : ElementFloors) raise(voice, at(f.address, element), f.floor, locks);
    return elementAudible(voice, element);
}

// LEVEL2 is lowered rather than LEVEL1 raised: 50 over a LEVEL1 of 30 becomes 30. This can run
// before the floors are applied, since raising LEVEL1 later cannot put it below LEVEL2.
void shape(Bytes& voice, const Locks& locks) {
    for (int element : {0, 1}) {
        const int level1 = at(Level1, element), level2 = at(Level2, element);
        if (byteAt(voice, level2) > byteAt(voice, level1) && isFree(level2, locks))
            voice[std::size_t(level2)] = voice[std::size_t(level1)];
        for (int start : BreakPointStarts) {
            const int first = at(start, element);
            if (isFree(first, locks)) std::sort(voice.begin() + first, voice.begin() + first + 4);
        }
    }
}

}  // namespace

// A byte missing from a short image reads as 0, so it passes where the range includes 0.
bool valid(const Bytes& voice) {
    const bool inRange = std::all_of(params().begin(), params().end(), [&](const Param& param) {
        const int value = byteAt(voice, param.address);
        return value >= param.low && value <= param.high;
    });
    return inRange && std::all_of(voice.begin(), voice.end(), [](std::uint8_t b) { return b < 0x80; });
}

// Needs an image that reaches the last break point of element 2, since these iterators, unlike
// byteAt, do not check the size.
bool wellFormed(const Bytes& voice) {
    for (int element : {0, 1}) {
        if (byteAt(voice, at(Level2, element)) > byteAt(voice, at(Level1, element))) return false;
        for (int start : BreakPointStarts) {
            const int first = at(start, element);
            if (!std::is_sorted(voice.begin() + first, voice.begin() + first + 4)) return false;
        }
    }
    return true;
}

bool audible(const Bytes& voice) {
    if (voice.size() < std::size_t(ElementsEnd) || byteAt(voice, Volume) < VolumeFloor) return false;
    const auto on = switchedOn(byteAt(voice, ElementSwitch));
    return (on[0] && elementAudible(voice, 0)) || (on[1] && elementAudible(voice, 1));
}

std::optional<Bytes> makeGood(Bytes voice, const Locks& locks) {
    // Must come before shape, which sorts in place without checking the size.
    if (voice.size() < std::size_t(ElementsEnd)) return std::nullopt;
    shape(voice, locks);
    raise(voice, Volume, VolumeFloor, locks);
    if (audible(voice)) return voice;
    const auto on = switchedOn(byteAt(voice, ElementSwitch));
    // A mended element does not settle the matter: a VOLUME locked below its floor still fails the
    // voice, so audible is asked again.
    for (int element : {0, 1})
        if (on[std::size_t(element)] && mendElement(voice, element, locks))
            return audible(voice) ? std::optional(voice) : std::nullopt;
    // Reached when no switched-on element could be mended. Sounding the other one means changing
    // the switch, so a locked switch ends the search.
    if (!isFree(ElementSwitch, locks)) return std::nullopt;
    for (int element : {0, 1}) {
        if (on[std::size_t(element)]) continue;
        if (mendElement(voice, element, locks)) {
            // Element index 1 gives switch value 2, which switchedOn reads as element 2 alone.
            voice[ElementSwitch] = std::uint8_t(element + 1);
            return audible(voice) ? std::optional(voice) : std::nullopt;
        }
    }
    return std::nullopt;
}

void sealChecksum(Bytes& voice, int programNumber) {
    if (voice.size() != DumpSlotBytes) return;
    // The program number is part of the sum, so a voice sent to another number needs its checksum
    // made again.
    Bytes counted{0x02, 0x7D, 0x11, std::uint8_t(programNumber), 0x00};
    counted.insert(counted.end(), voice.begin(), voice.begin() + VoiceSize);
    voice.back() = dumpChecksum(counted);
}

}  // namespace velto::explore
