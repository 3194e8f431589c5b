/*
 * Ranks voices by how far their parameter bytes lie from those of a given voice. A table built
 * from the parameter ranges tells scaled values from plain choices; each image is turned into
 * features by that table, and the distance adds up the differences. SimilarVoices holds the
 * features of the voices that are not hidden, back to back, and compares change marks to tell when
 * they are out of date. Sounds must be read with refresh, or handed over with take, before nearest
 * has anything to search.
 */
#include "library/similar_voices.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "voice/param_ranges.h"

namespace velto {

namespace {

// A wave is its bank and its number: bank 1's list for bank 1, bank 0's for any other.
constexpr int WaveBankAddress = 0x3D;

// Distances count in 1/Unit of a parameter's range, in integers, so that the
// sum over 100,000 voices runs as fast as the processor adds.
constexpr int Unit = 256;

// The order of the addresses is the order of the features, so it must be the same for all voices
// compared. An address and its range share an index.
struct Parameters {
    std::vector<int> continuous;  // addresses
    std::vector<int> ranges;      // of each
    std::vector<int> discrete;    // addresses; a wave's is its number's
};

Parameters parameters() {
    Parameters p;
    for (const ParamRange& param : paramRanges()) {
        if (param.row->binding == Binding::WaveBank) continue;  // read with the wave's number
        if (param.kind == ParamKind::Discrete) {
            p.discrete.push_back(param.address);
        } else {
            p.continuous.push_back(param.address);
            // appendFeatures divides by this, so high must lie above low.
            p.ranges.push_back(param.high - param.low);
        }
    }
    // A byte no control sets may take any 7-bit value.
    auto addUnbound = [&p](const VoiceParam& row, int address) {
        if (row.binding != Binding::None) return;
        p.continuous.push_back(address);
        p.ranges.push_back(127);
    };
    for (const VoiceParam& row : commonParams()) addUnbound(row, row.address);
    for (int element = 0; element < 2; ++element)
        for (const VoiceParam& row : elementParams()) addUnbound(row, row.address + element * ElementSize);
    return p;
}

const Parameters& table() {
    // Built on the first call and then only read; the language makes this initialisation safe
    // across threads, which matters when readSounds runs on another one.
    static const Parameters p = parameters();
    return p;
}

int byteAt(std::span<const std::uint8_t> image, int address) {
    // A byte past the end reads as 0, so a short or empty image still gives a full set of
    // features.
    return std::size_t(address) < image.size() ? image[std::size_t(address)] : 0;
}

void appendFeatures(std::span<const std::uint8_t> image, SoundFeatures& out) {
    const Parameters& p = table();
    // Adding half the range rounds to the nearest step: 64 in a range of 127 gives (64 * 256 + 63)
    // / 127 = 129. The low end is not subtracted, since it cancels out, rounding aside, when two
    // voices are compared.
    for (std::size_t i = 0; i < p.continuous.size(); ++i)
        out.continuous.push_back(
            std::uint16_t((byteAt(image, p.continuous[i]) * Unit + p.ranges[i] / 2) / p.ranges[i]));
    for (const int address : p.discrete) {
        int value = byteAt(image, address);
        // The bank byte lies just before the number, in either element. Number 5 becomes 0x85 in
        // bank 1 and stays 0x05 otherwise, so equal numbers from different banks count as
        // different waves.
        if (address == WaveBankAddress + 1 || address == WaveBankAddress + 1 + ElementSize)
            value = (value & 0x7F) | (byteAt(image, address - 1) == 1 ? 0x80 : 0);
        out.discrete.push_back(std::uint8_t(value));
    }
}

// The pointers carry no length: each must lead to a full set of features as laid out by table(). A
// differing choice costs as much as a move over a whole range, so two of them and a quarter of a
// range make 2 * 256 + 64 = 576, which soundDistance gives as 2.25.
int featureDistance(const std::uint16_t* a, const std::uint16_t* b, const std::uint8_t* da, const std::uint8_t* db) {
    const std::size_t n = table().continuous.size(), m = table().discrete.size();
    int sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += std::abs(int(a[i]) - int(b[i]));
    int different = 0;
    for (std::size_t i = 0; i < m; ++i) different += da[i] != db[i];
    return sum + different * Unit;
}

}  // namespace

double soundDistance(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    SoundFeatures one, other;
    appendFeatures(a, one);
    appendFeatures(b, other);
    return double(featureDistance(one.continuous.data(), other.continuous.data(), one.discrete.data(),
                                  other.discrete.data())) /
           Unit;
}

SoundTable readSounds(VoiceLibrary& library) {
    SoundTable sounds;
    sql::Statement query = library.database().prepare("SELECT id, image FROM voice WHERE hidden = 0 ORDER BY id");
    while (query.step()) {
        // Id and features are added in the same step; nearest relies on entry i of one belonging
        // to entry i of the other.
        sounds.ids.push_back(query.integer(0));
        appendFeatures(query.blob(1), sounds.features);
    }
    return sounds;
}

bool SimilarVoices::stale() { return !loaded_ || library_.changeMark() != mark_; }

void SimilarVoices::refresh() {
    if (!stale()) return;
    // The mark is taken before the reading. A change that lands in between then leaves the sounds
    // stale, where a later mark would hide it.
    const std::uint64_t mark = library_.changeMark();
    take(readSounds(library_), mark);
}

void SimilarVoices::take(SoundTable sounds, std::uint64_t mark) {
    sounds_ = std::move(sounds);
    mark_ = mark;
    loaded_ = true;
}

std::vector<VoiceId> SimilarVoices::nearest(VoiceId id, std::size_t count) {
    const auto& ids = sounds_.ids;
    const auto& features = sounds_.features;
    SoundFeatures target;
    // The target is read from the library and not from the table, so a hidden voice can be asked
    // about too.
    appendFeatures(library_.image(id), target);
    const std::size_t width = target.continuous.size(), kinds = target.discrete.size();
    std::vector<std::pair<int, VoiceId>> distances;
    distances.reserve(ids.size());
    // Features of voice i start at i * width: with a width of 3, voice 2 begins at 6.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] != id)
            distances.emplace_back(featureDistance(target.continuous.data(), &features.continuous[i * width],
                                                   target.discrete.data(), &features.discrete[i * kinds]),
                                   ids[i]);
    const std::size_t kept = std::min(count, distances.size());
    // Only the kept front is put in order. Pairs compare by distance and then by id, so ties come
    // out the same way each time.
    std::partial_sort(distances.begin(), distances.begin() + std::ptrdiff_t(kept), distances.end());
    std::vector<VoiceId> nearest;
    for (std::size_t i = 0; i < kept; ++i) nearest.push_back(distances[i].second);
    return nearest;
}

}  // namespace velto
