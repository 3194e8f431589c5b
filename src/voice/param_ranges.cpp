#include "voice/param_ranges.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace velto {

namespace {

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
ParamKind kindOf(const VoiceParam& row) {
    switch (row.binding) {
        case Binding::ElementSwitch:
        case Binding::WaveBank:
        case Binding::WaveIndex:
        case Binding::KeySync: return ParamKind::Discrete;
        case Binding::Knob: {
            const KnobId knob = knobAt(row.address)->id;
            return knob == KnobId::LfoShape || knob == KnobId::AegVelocityCurve ? ParamKind::Discrete
                                                                                : ParamKind::Continuous;
        }
        default: return ParamKind::Continuous;
    }
}

std::vector<ParamRange> buildRanges() {
    std::vector<ParamRange> all;
    auto add = [&all](const VoiceParam& row, int element) {
        if (row.binding == Binding::None) return;
        const auto [low, high] = rangeOf(row);
        const int address = element < 0 ? row.address : row.address + element * ElementSize;
        all.push_back({address, element, &row, low, high, kindOf(row)});
    };
    for (const auto& row : commonParams()) add(row, -1);
    for (int element : {0, 1})
        for (const auto& row : elementParams()) add(row, element);
    return all;
}

}  // namespace

std::span<const ParamRange> paramRanges() {
    static const std::vector<ParamRange> all = buildRanges();
    return all;
}

}  // namespace velto
