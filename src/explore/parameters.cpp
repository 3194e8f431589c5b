#include "explore/parameters.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "voice/address_map.h"
#include "voice/knobs.h"

namespace velto::explore {

namespace {

struct SectionLock {
    std::string_view section;  // as the address map names it
    Lock lock;
};

// The address map's sections, grouped as the panel's lockable sections: the
// key scaling frame holds the FEG and AEG knobs and both break-point curves.
constexpr SectionLock SectionLocks[] = {
    {"OSCILLATOR", Lock::Oscillator},
    {"FILTER", Lock::Filter},
    {"FILTER EG", Lock::FilterEg},
    {"PITCH EG", Lock::PitchEg},
    {"LFO", Lock::Lfo},
    {"LFO DEPTH", Lock::LfoDepth},
    {"AMPLIFIER EG", Lock::AmplifierEg},
    {"SCALING", Lock::KeyScaling},
    {"FEG", Lock::KeyScaling},
    {"AEG", Lock::KeyScaling},
    {"OUTPUT", Lock::Output},
    {"ELEMENT ON/OFF", Lock::Common},
};

Lock lockOf(const VoiceParam& row) {
    if (row.address < CommonEnd) return Lock::Common;
    const std::string_view section = row.binding == Binding::Knob ? knobAt(row.address)->section : row.section;
    for (const auto& entry : SectionLocks)
        if (entry.section == section) return entry.lock;
    throw std::logic_error("a bound parameter outside every lockable section");
}

// The range a control can set: a reversed knob's ends swapped; the wave
// index the list's 128 positions; the break points and their levels 0-127.
std::pair<int, int> rangeOf(const VoiceParam& row) {
    switch (row.binding) {
        case Binding::Knob: {
            const VoiceKnob& knob = *knobAt(row.address);
            return {std::min(knob.min, knob.max), std::max(knob.min, knob.max)};
        }
        case Binding::ElementSwitch: return {1, 3};
        case Binding::WaveBank:
        case Binding::KeySync: return {0, 1};
        case Binding::WaveIndex:
        case Binding::BreakPoint:
        case Binding::ScalingLevel: return {0, 127};
        case Binding::None: break;
    }
    throw std::logic_error("an unbound byte has no range");
}

// A choice among values rather than an amount: the element switch, the wave,
// the key sync, the LFO shape and the velocity curve.
Kind kindOf(const VoiceParam& row) {
    switch (row.binding) {
        case Binding::ElementSwitch:
        case Binding::WaveBank:
        case Binding::WaveIndex:
        case Binding::KeySync: return Kind::Discrete;
        case Binding::Knob: {
            const KnobId knob = knobAt(row.address)->id;
            return knob == KnobId::LfoShape || knob == KnobId::AegVelocityCurve ? Kind::Discrete : Kind::Continuous;
        }
        default: return Kind::Continuous;
    }
}

std::vector<Param> buildParams() {
    std::vector<Param> all;
    auto add = [&all](const VoiceParam& row, int element) {
        if (row.binding == Binding::None) return;
        const auto [low, high] = rangeOf(row);
        const int address = element < 0 ? row.address : row.address + element * ElementSize;
        all.push_back({address, low, high, kindOf(row), lockOf(row), element});
    };
    for (const auto& row : commonParams()) add(row, -1);
    for (int element : {0, 1})
        for (const auto& row : elementParams()) add(row, element);
    return all;
}

const std::vector<Param>& table() {
    static const std::vector<Param> all = buildParams();
    return all;
}

}  // namespace

std::string_view lockName(Lock lock) {
    constexpr std::array<std::string_view, LockCount> names{"OSCILLATOR", "FILTER",    "FILTER EG",    "PITCH EG",
                                                            "LFO",        "LFO DEPTH", "AMPLIFIER EG", "KEY SCALING",
                                                            "OUTPUT",     "ELEMENT 1", "ELEMENT 2",    "COMMON"};
    return names.at(std::size_t(lock));
}

std::span<const Param> params() { return table(); }

const Param* paramAt(int address) {
    for (const Param& param : table())
        if (param.address == address) return &param;
    return nullptr;
}

bool held(const Param& param, const Locks& locks) {
    if (locks.closed(param.section)) return true;
    if (param.element == 0) return locks.closed(Lock::Element1);
    if (param.element == 1) return locks.closed(Lock::Element2);
    return false;
}

}  // namespace velto::explore
