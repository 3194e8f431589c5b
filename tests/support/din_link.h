#pragma once

// The paced output queue at its DIN defaults in front of a modelled DIN wire,
// on simulated time, for the benchmarks and the tests of what a drag leaves
// waiting.

#include <algorithm>
#include <chrono>

#include "midi/midi_link.h"
#include "midi/output_queue.h"
#include "support/bench_output.h"
#include "voice/address_map.h"

namespace velto::test {

// The DIN wire carries as many bytes as the queue's default pacing assumes.
inline const Duration WireByteTime = std::chrono::nanoseconds(1'000'000'000 / Pacing{}.bytesPerSecond);

// A DIN wire: one byte after another at the wire's rate. Each message is
// stamped when its last byte reaches the module.
class DinWire : public BenchOutput {
public:
    struct Arrival {
        Bytes message;
        TimePoint end;
    };
    std::vector<Arrival> arrivals;

    explicit DinWire(const TimePoint& now) : now_(now) {}

    void send(const Bytes& message) override {
        free_ = std::max(now_, free_) + Duration(WireByteTime * message.size());
        arrivals.push_back({message, free_});
    }

private:
    const TimePoint& now_;
    TimePoint free_{};
};

// The queue in front of the wire, pumped on simulated time wherever it asks.
struct SimulatedLink {
    TimePoint now{};
    DinWire wire{now};
    OutputQueue queue{wire, Pacing{}, [this] { return now; }};
    MidiLink midi{queue};
    TimePoint wake = TimePoint::max();

    SimulatedLink() { wire.open(); }

    void advanceTo(TimePoint t) {
        while (wake <= t) {
            now = wake;
            wake = queue.pump(now);
        }
        now = t;
    }
    // After something was queued at `now`.
    void queued() { wake = queue.pump(now); }
    void runDry() {
        while (wake != TimePoint::max()) advanceTo(wake);
    }
};

// The module's image after the voice dumps that reached it.
inline Bytes moduleImage(const std::vector<DinWire::Arrival>& arrivals) {
    Bytes image(VoiceSize, 0);
    for (const auto& a : arrivals)
        if (a.message.size() > 10 && a.message[3] == 0x4B)
            std::copy(a.message.begin() + 9, a.message.end() - 1, image.begin());
    return image;
}

}  // namespace velto::test
