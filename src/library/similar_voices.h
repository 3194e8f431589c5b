#pragma once

// Voices near one another by sound: a distance over every parameter of the
// voice (the name left out), each continuous one scaled to its range so that
// each counts alike, each discrete one (a wave, the element switch, the LFO
// shape, key sync) counting 1 when it differs and 0 when it is equal.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "library/voice_library.h"

namespace velto {

double soundDistance(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

class SimilarVoices {
public:
    explicit SimilarVoices(VoiceLibrary& library) : library_(library) {}

    // The `count` voices nearest to `id`, nearest first; hidden voices are left out.
    std::vector<VoiceId> nearest(VoiceId id, std::size_t count = 20);

private:
    void refresh();

    VoiceLibrary& library_;
    std::uint64_t mark_ = 0;
    bool loaded_ = false;
    std::vector<VoiceId> ids_;
    std::vector<std::uint8_t> features_;  // each voice's parameters, one row after the other
};

}  // namespace velto
