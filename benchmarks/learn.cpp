// A learned controller turned at 1000 messages a second for two seconds,
// sweeping FILTER CUTOFF end to end, on the DIN-rate link at the output
// queue's defaults, on simulated time: the most dumps that wait at once, and
// how long the window thread takes from a message's arrival to the knob's new
// value (the dump handed to the queue included). Checks that the module ends
// equal to the panel. Prints one figure a line.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "editor/voice_panel.h"
#include "midi/midi_link.h"
#include "midi/output_queue.h"
#include "support/bench_output.h"

namespace velto {
namespace {

using namespace std::chrono_literals;

// The module at the end of the wire: each dump's data over its user voice's bytes.
class Module : public test::BenchOutput {
public:
    Bytes voice;
    void send(const Bytes& message) override {
        if (message.size() < 11 || message[0] != 0xF0 || message[3] != 0x4B) return;
        const std::size_t data = message.size() - 10;
        if (voice.size() < data) voice.resize(data);
        std::copy(message.begin() + 9, message.end() - 1, voice.begin());
    }
};

struct Figures {
    int maxWaitingDumps = 0;
    double p99Ms = 0;
    bool moduleEqual = false;
};

Figures flood() {
    TimePoint now{};
    Module module;
    module.open();
    OutputQueue queue(module, Pacing{}, [&now] { return now; });
    MidiLink midi(queue);
    VoiceImage voice;
    Session session;
    Label readout;
    VoicePanel panel(midi, voice, session, readout);
    voice.currentVoice = voice.initVoice;
    session.editSendEnabled = true;
    panel.midiLearn.learn(KnobId::FilterCutoff);
    panel.midiLearn.take(0, 74, 0);

    Figures figures;
    std::vector<double> latencies;
    TimePoint wake = TimePoint::max();
    constexpr int Messages = 2000;
    for (int k = 0; k < Messages; ++k) {
        const TimePoint arrives = TimePoint{} + k * 1ms;
        while (wake <= arrives) {
            now = wake;
            wake = queue.pump(now);
        }
        now = arrives;
        const int value = k % 254 < 127 ? k % 254 : 253 - k % 254;  // end to end and back
        const auto started = std::chrono::steady_clock::now();
        panel.midiLearn.take(0, 74, value);
        latencies.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        wake = queue.pump(now);
        figures.maxWaitingDumps = std::max(figures.maxWaitingDumps, queue.status().waitingDumps);
    }
    while (wake != TimePoint::max()) {
        now = wake;
        wake = queue.pump(now);
    }
    std::sort(latencies.begin(), latencies.end());
    figures.p99Ms = latencies[std::size_t(0.99 * double(latencies.size() - 1))];
    figures.moduleEqual =
        !module.voice.empty() && std::equal(module.voice.begin(), module.voice.end(), voice.currentVoice.begin());
    return figures;
}

}  // namespace
}  // namespace velto

int main() {
    const velto::Figures figures = velto::flood();
    if (!figures.moduleEqual) std::fprintf(stderr, "the module does not end equal to the panel\n");
    std::printf("learn.flood_max_waiting_dumps: %d dumps\n", figures.maxWaitingDumps);
    std::printf("learn.cc_to_knob_p99_ms: %.4f ms\n", figures.p99Ms);
    return figures.moduleEqual ? 0 : 1;
}
