#include "library/similar_voices.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "voice/address_map.h"

namespace velto {

namespace {

// A wave is its bank and its number: bank 1's list for bank 1, bank 0's for any other.
constexpr int WaveBankAddress = 0x3D;

struct Parameters {
    std::vector<int> continuous;  // addresses
    std::vector<float> weights;   // 1 / range of each
    std::vector<int> discrete;    // addresses; a wave's is its number's
};

bool isDiscrete(const VoiceParam& row) {
    switch (row.binding) {
    case Binding::ElementSwitch:
    case Binding::WaveIndex:
    case Binding::KeySync: return true;
    case Binding::Knob: return knobAt(row.address)->unit == Display::LfoWave;
    default: return false;
    }
}

int rangeOf(const VoiceParam& row) {
    const VoiceKnob* knob = row.binding == Binding::Knob ? knobAt(row.address) : nullptr;
    return knob ? std::abs(knob->max - knob->min) : 127;  // a byte no knob bounds may take any 7-bit value
}

Parameters parameters() {
    Parameters p;
    auto add = [&p](const VoiceParam& row, int address) {
        if (row.binding == Binding::WaveBank) return;  // read with the wave's number
        if (isDiscrete(row)) {
            p.discrete.push_back(address);
        } else {
            p.continuous.push_back(address);
            p.weights.push_back(1.0f / float(rangeOf(row)));
        }
    };
    for (const VoiceParam& row : commonParams()) add(row, row.address);
    for (int element = 0; element < 2; ++element)
        for (const VoiceParam& row : elementParams()) add(row, row.address + element * ElementSize);
    return p;
}

const Parameters& table() {
    static const Parameters p = parameters();
    return p;
}

std::size_t featureCount() { return table().continuous.size() + table().discrete.size(); }

int byteAt(std::span<const std::uint8_t> image, int address) {
    return std::size_t(address) < image.size() ? image[std::size_t(address)] : 0;
}

// Continuous parameters first, then discrete ones; a wave's number carries its bank in the top bit.
void appendFeatures(std::span<const std::uint8_t> image, std::vector<std::uint8_t>& out) {
    for (const int address : table().continuous) out.push_back(std::uint8_t(byteAt(image, address)));
    for (const int address : table().discrete) {
        int value = byteAt(image, address);
        if (address == WaveBankAddress + 1 || address == WaveBankAddress + 1 + ElementSize)
            value = (value & 0x7F) | (byteAt(image, address - 1) == 1 ? 0x80 : 0);
        out.push_back(std::uint8_t(value));
    }
}

float featureDistance(const std::uint8_t* a, const std::uint8_t* b) {
    const std::vector<float>& weights = table().weights;
    const std::size_t n = weights.size(), all = featureCount();
    float sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += weights[i] * float(std::abs(int(a[i]) - int(b[i])));
    int different = 0;
    for (std::size_t i = n; i < all; ++i) different += a[i] != b[i];
    return sum + float(different);
}

}  // namespace

double soundDistance(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    std::vector<std::uint8_t> features;
    appendFeatures(a, features);
    appendFeatures(b, features);
    return featureDistance(features.data(), features.data() + featureCount());
}

void SimilarVoices::refresh() {
    const std::uint64_t mark = library_.changeMark();
    if (loaded_ && mark == mark_) return;
    ids_.clear();
    features_.clear();
    sql::Statement query = library_.database().prepare("SELECT id, image FROM voice WHERE hidden = 0 ORDER BY id");
    while (query.step()) {
        ids_.push_back(query.integer(0));
        appendFeatures(query.blob(1), features_);
    }
    mark_ = mark;
    loaded_ = true;
}

std::vector<VoiceId> SimilarVoices::nearest(VoiceId id, std::size_t count) {
    refresh();
    std::vector<std::uint8_t> target;
    appendFeatures(library_.image(id), target);
    const std::size_t width = featureCount();
    std::vector<std::pair<float, VoiceId>> distances;
    distances.reserve(ids_.size());
    for (std::size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] != id) distances.emplace_back(featureDistance(target.data(), &features_[i * width]), ids_[i]);
    const std::size_t kept = std::min(count, distances.size());
    std::partial_sort(distances.begin(), distances.begin() + std::ptrdiff_t(kept), distances.end());
    std::vector<VoiceId> nearest;
    for (std::size_t i = 0; i < kept; ++i) nearest.push_back(distances[i].second);
    return nearest;
}

}  // namespace velto
