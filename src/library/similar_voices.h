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

// Every voice's features (hidden ones left out), in the order of their ids.
struct SoundTable {
    std::vector<VoiceId> ids;
    SoundFeatures features;  // every voice's, one after the other
};

// Reads the sound table through `library`, on whichever thread owns that connection.
SoundTable readSounds(VoiceLibrary& library);

class SimilarVoices {
public:
    explicit SimilarVoices(VoiceLibrary& library) : library_(library) {}

    // Whether the library changed since the sounds were read (or none were yet).
    bool stale();
    // Reads the sounds again, at once, when they are stale.
    void refresh();
    // Sounds that another connection read after `mark` (library.changeMark()) was taken.
    void take(SoundTable sounds, std::uint64_t mark);
    // The `count` voices nearest to `id` among the sounds as last read, nearest
    // first; hidden voices are left out.
    std::vector<VoiceId> nearest(VoiceId id, std::size_t count = 20);

private:
    VoiceLibrary& library_;
    std::uint64_t mark_ = 0;
    bool loaded_ = false;
    SoundTable sounds_;
};

}  // namespace velto
