// The paced output queue at its DIN defaults in front of a modelled DIN wire,
// on simulated time: knob drags through the real panels, a bank load, and a
// note sequence played during a voice drag. Prints one figure a line.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "editor/voice_panel.h"
#include "effects/effects_panel.h"
#include "midi/messages.h"
#include "midi/midi_link.h"
#include "midi/output_queue.h"
#include "support/din_link.h"

namespace velto {
namespace {

using namespace std::chrono_literals;
using test::moduleImage;
using test::SimulatedLink;
using test::WireByteTime;

constexpr int DragChanges = 600;  // 10 s at 60 a second
constexpr Duration NotePeriod = 20ms;
constexpr Duration NoteLength = 10ms;
constexpr Duration NoteLead = 5ms;  // how far ahead of its deadline the sequence queues a note

// Multiplying before dividing keeps rounding from adding up: change 1 falls at 16,666,666 ns and
// change 600 at exactly 10 s.
Duration changeTime(int k) { return std::chrono::nanoseconds(k * 1'000'000'000LL / 60); }
double inMs(Duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The k-th value of a drag sweeping from `high` down to `low` and back, one step a change.
int sweep(int k, int low, int high) {
    const int span = high - low;
    // One full sweep takes 2 * span changes, so high must lie above low. From 127 to 0, k = 127
    // gives 0, k = 128 gives 127 - (254 - 128) = 1, and k = 254 is back at 127.
    const int phase = k % (2 * span);
    return high - (phase <= span ? phase : 2 * span - phase);
}

struct Event {
    TimePoint at;
    std::function<void()> run;
};

// Runs the events in order of time, whatever order they were pushed in; those with equal times
// keep their pushed order.
void play(SimulatedLink& link, std::vector<Event> events) {
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    for (const Event& event : events) {
        link.advanceTo(event.at);
        event.run();
        link.queued();
    }
    // The callers read the last arrival, so the link has to finish sending what still waits after
    // the last event.
    link.runDry();
}

// AMPLIFIER EG LEVEL2 of element 2 on the voice panel, sending every change.
struct KnobTurns {
    VoiceImage voice;
    Session session;
    Label readout;
    // Declared last because members are built in this order, and the panel's constructor is given
    // the three above.
    VoicePanel panel;
    static constexpr KnobId Level1 = KnobId::AmpEgLevel1, Level2 = KnobId::AmpEgLevel2;

    explicit KnobTurns(MidiLink& midi) : panel(midi, voice, session, readout) {
        voice.currentVoice = voice.initVoice;
        session.elementOffset = ElementSize;
        panel.boundKnobs.at(Level1).setValue(127);  // LEVEL2 never stands above it
        panel.boundKnobs.at(Level2).setValue(127);
        // Switched on only once both knobs stand at 127, the value the sweep starts from; turn(1)
        // then sets 126, a real change.
        session.editSendEnabled = true;
    }
    void turn(int k) { panel.boundKnobs.at(Level2).setValue(sweep(k, 0, 127)); }
};

struct DragFigures {
    long long bytes = 0;
    int maxWaitingDumps = 0;
    double settleMs = 0;
};

// Schedules the whole drag, and the notes if asked for, as events, plays them, then works the
// figures out from the wire's arrivals. noteDelaysMs may be null.
DragFigures voiceDrag(bool withNotes, std::vector<double>* noteDelaysMs) {
    SimulatedLink link;
    KnobTurns knob(link.midi);
    DragFigures figures;
    const TimePoint start = link.now;
    std::vector<Event> events;
    // k is captured by value because the events run after this loop has ended; the locals captured
    // by reference outlive play().
    for (int k = 1; k <= DragChanges; ++k)
        events.push_back({start + changeTime(k), [&, k] {
                              knob.turn(k);
                              // Read straight after the turn, before play() calls link.queued(),
                              // so a dump the turn has just queued can still be counted.
                              figures.maxWaitingDumps =
                                  std::max(figures.maxWaitingDumps, link.queue.status().waitingDumps);
                          }});
    const TimePoint lastChange = start + changeTime(DragChanges);
    std::vector<TimePoint> noteDeadlines;
    if (withNotes) {
        // Deadlines run from 20 ms to 10 s inclusive, which makes 500 notes. The first is queued
        // at 15 ms for 20 ms, and its note-off at 25 ms for 30 ms.
        for (TimePoint due = start + NotePeriod; due <= lastChange; due += NotePeriod) {
            const auto note = std::uint8_t(60 + noteDeadlines.size() % 12);
            noteDeadlines.push_back(due);
            events.push_back({due - NoteLead, [&, due, note] { link.queue.sendAt({0x90, note, 0x64}, due); }});
            events.push_back({due + NoteLength - NoteLead, [&, due, note] {
                                  link.queue.sendAt({0x80, note, 0x00}, due + NoteLength);
                              }});
        }
    }
    play(link, std::move(events));

    const auto& arrivals = link.wire.arrivals;
    for (const auto& a : arrivals) figures.bytes += (long long)a.message.size();
    // With notes, the last note-off is due 10 ms after the last change and may end the run, so
    // main prints this figure from the run without notes.
    figures.settleMs = inMs(arrivals.back().end - lastChange);
    const Bytes image = moduleImage(arrivals);
    // The + 1 takes in the edited byte itself; bytes after it are not compared.
    const int edited = elementAddress(0x89, knob.session.elementOffset) + 1;
    if (!std::equal(image.begin(), image.begin() + edited, knob.voice.currentVoice.begin()))
        std::fprintf(stderr, "the module does not end equal to the panel\n");
    if (noteDelaysMs) {
        std::size_t next = 0;
        for (const auto& a : arrivals) {
            // The n-th note-on to arrive is matched with the n-th deadline, which holds as long as
            // notes leave in the order they were queued.
            if (a.message[0] != 0x90) continue;
            // An arrival records when its last byte ended, so the message's own wire time is taken
            // off to get its start.
            const TimePoint started = a.end - Duration(WireByteTime * a.message.size());
            noteDelaysMs->push_back(inMs(started - noteDeadlines.at(next++)));
        }
    }
    return figures;
}

double effectDragSettleMs() {
    SimulatedLink link;
    Label readout;
    const Session session;
    EffectsPanel effects(link.midi, session, readout);
    effects.fillAndSelectTypes();
    link.queued();
    link.runDry();
    // What selecting the types sent is drained and dropped, and start is read only afterwards, so
    // the drag begins on an idle wire.
    link.wire.arrivals.clear();
    KnobControl& knob = effects.variationKnobs.begin()->second;
    const TimePoint start = link.now;
    std::vector<Event> events;
    for (int k = 1; k <= DragChanges; ++k)
        events.push_back({start + changeTime(k), [&, k] { knob.setValue(sweep(k, knob.lowest(), knob.highest())); }});
    play(link, std::move(events));
    return inMs(link.wire.arrivals.back().end - (start + changeTime(DragChanges)));
}

// 32 voices of 382 data bytes (the image and the checksum byte read with it), back to back.
void bankLoad(double& seconds, double& wireMinimum) {
    SimulatedLink link;
    long long bytes = 0;
    for (int slot = 0; slot < 32; ++slot) {
        // Each dump is filled with its slot number, 0 to 31, which stays within MIDI's 7-bit data
        // range.
        const Bytes dump = msg::voiceDump(slot, Bytes(VoiceSize + 1, std::uint8_t(slot)), VoiceSize + 1);
        bytes += (long long)dump.size();
        link.midi.sendSysEx(dump);
    }
    // Called once, after all 32 dumps are in the queue.
    link.queued();
    link.runDry();
    seconds = std::chrono::duration<double>(link.wire.arrivals.back().end - TimePoint{}).count();
    wireMinimum = double(bytes) / Pacing{}.bytesPerSecond;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    // Nearest rank: 500 delays at 0.99 give rank 495, index 494, leaving five larger values. Rank
    // is held to at least 1 so that p = 0 gives the smallest; an empty list makes at() throw.
    const auto rank = std::size_t(std::ceil(p * double(values.size())));
    return values.at(std::max<std::size_t>(rank, 1) - 1);
}

}  // namespace
}  // namespace velto

int main() {
    using namespace velto;
    const DragFigures drag = voiceDrag(false, nullptr);
    std::printf("wire.voice_drag_bytes: %lld bytes\n", drag.bytes);
    std::printf("wire.voice_drag_max_waiting_dumps: %d dumps\n", drag.maxWaitingDumps);
    std::printf("wire.voice_drag_settle_ms: %.1f ms\n", drag.settleMs);
    std::printf("wire.effect_drag_settle_ms: %.1f ms\n", effectDragSettleMs());
    double bankSeconds = 0, wireMinimum = 0;
    bankLoad(bankSeconds, wireMinimum);
    std::printf("wire.bank_load_s: %.2f s (wire minimum %.2f s)\n", bankSeconds, wireMinimum);
    std::vector<double> delays;
    // Run for its delays alone; the returned drag figures are dropped.
    voiceDrag(true, &delays);
    std::printf("wire.note_delay_p99_ms: %.1f ms\n", percentile(delays, 0.99));
    return 0;
}
