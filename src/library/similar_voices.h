#pragma once

// Voices near one another by sound: a distance over every parameter of the
// voice (the name left out), each continuous one scaled to its range so that
// each counts alike, each discrete one (a wave, the element switch, the LFO
// shape, the velocity curve, key sync) counting 1 when it differs and 0 when
// it is equal. Ranges and kinds are those of voice/param_ranges.h.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "library/voice_library.h"

namespace velto {

// A voice's parameters as the distance reads them: each continuous one as its
// value in 1/256 of its range, then each discrete one as it stands (a wave's
// number carrying its bank in the top bit).
struct SoundFeatures {
    std::vector<std::uint16_t> continuous;
    std::vector<std::uint8_t> discrete;
};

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
    SoundFeatures features_;  // every voice's, one row after the other
};

}  // namespace velto
