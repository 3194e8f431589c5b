#pragma once

// The seeded random source of every explore action. The engine's output is
// fixed by the language standard and the draws below are made from it here,
// not by the library's distributions (whose results differ between standard
// libraries), so a seed gives the same voices wherever the editor runs.

#include <cstdint>
#include <random>

namespace velto::explore {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}

    // A whole number from low to high, both included.
    int between(int low, int high) {
        const auto span = std::uint64_t(high - low) + 1;
        return low + int(engine_() % span);
    }
    // A number from 0 up to, not including, 1.
    double unit() { return double(engine_() >> 11) * 0x1.0p-53; }
    bool chance(double probability) { return unit() < probability; }
    std::uint64_t next() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

}  // namespace velto::explore
