// The voice drag of the wire benchmark again with the MIDI monitor open, on
// the steady clock: AMPLIFIER EG LEVEL2 of element 2 turned 60 times a second
// for 10 s through the paced queue at its DIN defaults, its sending thread
// running, in front of a port that models the DIN wire's time. The monitor's
// record taps the queue as in the window, and the thread that turns the knob
// does the monitor's work as the window thread would: every batch period it
// drains the record and writes the texts of each new row. Prints the time from
// the last change to the module's last byte on the modelled wire.

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "editor/voice_panel.h"
#include "midi/midi_link.h"
#include "midi/output_queue.h"
#include "support/bench_output.h"
#include "shell/midi_monitor.h"
#include "shell/ui/midi_monitor_view.h"
#include "support/recording_port.h"

namespace velto {
namespace {

using namespace std::chrono_literals;

// The DIN wire carries as many bytes as the queue's default pacing assumes.
const Duration WireByteTime = std::chrono::nanoseconds(1'000'000'000 / Pacing{}.bytesPerSecond);
constexpr int DragChanges = 600;  // 10 s at 60 a second
constexpr auto BatchPeriod = std::chrono::milliseconds(ui::MidiMonitorView::BatchPeriodMs);

Duration changeTime(int k) { return std::chrono::nanoseconds(k * 1'000'000'000LL / 60); }

// The k-th value of a drag sweeping from 127 down to 0 and back, one step a change.
int sweep(int k) {
    const int phase = k % 254;
    return 127 - (phase <= 127 ? phase : 254 - phase);
}

// A DIN wire on the steady clock: one byte after another at the wire's rate.
// Keeps the image the module ends with and when its last byte arrived.
class DinWire : public test::BenchOutput {
public:
    Bytes moduleImage = Bytes(VoiceSize, 0);
    TimePoint lastEnd{};

    // Called one message at a time, from whichever thread sends.
    void send(const Bytes& message) override {
        lastEnd = std::max(steadyNow(), lastEnd) + Duration(WireByteTime * message.size());
        if (message.size() > 10 && message[3] == 0x4B)
            std::copy(message.begin() + 9, message.end() - 1, moduleImage.begin());
    }
};

struct Drag {
    DinWire wire;
    OutputQueue queue{wire};
    test::ScriptedInput input;
    MidiMonitor monitor{queue, input};
    MidiLink midi{queue};
    VoiceImage voice;
    Session session;
    Label readout;
    VoicePanel panel{midi, voice, session, readout};
    long long shownSerial = 0;
    std::size_t textBytes = 0;  // what the rows' texts came to, so that none is skipped

    static constexpr KnobId Level1 = KnobId::AmpEgLevel1, Level2 = KnobId::AmpEgLevel2;

    Drag() {
        wire.open();
        voice.currentVoice = voice.initVoice;
        session.elementOffset = ElementSize;
        panel.boundKnobs.at(Level1).setValue(127);  // LEVEL2 never stands above it
        panel.boundKnobs.at(Level2).setValue(127);
        session.editSendEnabled = true;
        queue.start();
    }

    // The monitor's timer: drain, then the texts of every row new since the last batch.
    void readBatch() {
        monitor.record.drain();
        const MidiRecord& record = monitor.record;
        for (long long serial = std::max(shownSerial, record.firstSerial()); serial < record.endSerial(); ++serial) {
            const MonitorRow row = monitor.row(record.messages()[std::size_t(serial - record.firstSerial())]);
            textBytes += row.time.size() + row.direction.size() + row.hex.size() + row.meaning.size();
        }
        shownSerial = record.endSerial();
    }
};

double settleMs() {
    Drag drag;
    const TimePoint start = steadyNow();
    TimePoint nextBatch = start + BatchPeriod;
    const auto batchesUntil = [&](TimePoint t) {
        for (; nextBatch <= t; nextBatch += BatchPeriod) {
            std::this_thread::sleep_until(nextBatch);
            drag.readBatch();
        }
    };
    TimePoint lastChange{};
    for (int k = 1; k <= DragChanges; ++k) {
        const TimePoint due = start + changeTime(k);
        batchesUntil(due);
        std::this_thread::sleep_until(due);
        lastChange = steadyNow();
        drag.panel.boundKnobs.at(Drag::Level2).setValue(sweep(k));
    }
    while (drag.queue.status().waiting > 0) batchesUntil(nextBatch);
    batchesUntil(nextBatch);

    const int edited = elementAddress(0x89, ElementSize) + 1;
    if (!std::equal(drag.voice.currentVoice.begin(), drag.voice.currentVoice.begin() + edited,
                    drag.wire.moduleImage.begin()))
        std::fprintf(stderr, "the module does not end equal to the panel\n");
    if (drag.monitor.record.lost() > 0 || drag.textBytes == 0) std::fprintf(stderr, "the monitor missed messages\n");
    return std::chrono::duration<double, std::milli>(drag.wire.lastEnd - lastChange).count();
}

}  // namespace
}  // namespace velto

int main() {
    std::printf("monitor.drag_settle_ms: %.1f ms\n", velto::settleMs());
    return 0;
}
