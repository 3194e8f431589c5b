// The sequencer's timing through the real timer and the window's event loop
// (offscreen), the ticks running ahead and the output queue's thread
// releasing their notes at their deadlines: every note is stamped on the
// steady clock as it leaves for the port. The queue is unpaced, as for a
// virtual port, so the figures are the window's and the queue's, not a
// wire's. Tempo 20 for 1000 ticks idle, then 1000 ticks while a voice knob
// is turned every 16 ms, the panel repainting what it changes; then notes
// played into the input at 100 a second for 10 s, idle and again while the
// knob turns.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "midi/rtmidi/rtmidi_ports.h"
#include "midi/ui/window_thread.h"
#include "sequencer/ui/qt_timer.h"
#include "shell/ui/main_window.h"
#include "shell/velto_window.h"
#include "support/bench_output.h"
#include "support/memory_platform.h"

namespace {

using namespace std::chrono_literals;
using velto::SteadyClock;
using velto::TimePoint;

constexpr int Ticks = 1000;
constexpr int PeriodMs = 20;
constexpr int InputPerSecond = 100;
constexpr auto InputRun = 10s;

// An output that keeps the moment each note left for it.
class StampingOutput : public velto::test::BenchOutput {
public:
    void send(const velto::Bytes& message) override {
        const TimePoint now = SteadyClock::now();
        if (!isOpen() || message.empty()) return;
        const int kind = message[0] & 0xF0;
        if (kind != 0x90 && kind != 0x80) return;
        std::lock_guard hold(lock_);
        notes_.push_back(now);
    }

    std::vector<TimePoint> take() {
        std::lock_guard hold(lock_);
        return std::exchange(notes_, {});
    }

private:
    std::mutex lock_;
    std::vector<TimePoint> notes_;
};

double ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5))];
}

void print(const char* name, double value, const char* unit) { std::printf("%s: %.4f %s\n", name, value, unit); }

void runFor(std::chrono::milliseconds time) {
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

// A voice knob turned every 16 ms, while it lives: each turn sends its dump
// and repaints what it changes on the panel (the knob, the readout).
class KnobDrag {
public:
    explicit KnobDrag(velto::VeltoWindow& form) {
        velto::KnobControl& knob = form.voicePanel.boundKnobs.at(velto::KnobId::FilterEgRate4);
        QObject::connect(&timer_, &QTimer::timeout, [&knob, this] {
            knob.setValue(knob.lowest() + (turn_++ % (knob.highest() - knob.lowest() + 1)));
        });
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(16);
    }

private:
    QTimer timer_;
    int turn_ = 0;
};

struct Sequence {
    double driftPercent = 0;
    std::vector<double> jitter;  // |leaving - its tick's place on the ideal grid|, ms
    long long skipped = 0;       // places on the grid whose tick never came
};

// The tick's place on the ideal grid is its deadline: the grid starts where
// the timer is enabled and never moves at a steady tempo. Each tick sends
// exactly one note, so the k-th note belongs to the k-th tick.
Sequence measureSequence(velto::VeltoWindow& form, velto::PeriodicTimer& timer, StampingOutput& out) {
    velto::Transport& transport = form.play.transport;
    transport.tempo.setValue(PeriodMs);
    form.play.setTimerPeriod();
    std::vector<TimePoint> deadlines;
    const std::function<void()> tick = timer.Tick;
    timer.Tick = [&] {
        deadlines.push_back(timer.deadline());
        tick();
    };
    out.take();
    transport.startStop.click();
    std::vector<TimePoint> stamps;
    while (int(stamps.size()) < Ticks + 1) {
        runFor(100ms);
        for (TimePoint t : out.take()) stamps.push_back(t);
    }
    transport.startStop.click();
    timer.Tick = tick;

    Sequence result;
    const auto period = std::chrono::milliseconds(PeriodMs);
    for (int k = 0; k <= Ticks; ++k) result.jitter.push_back(std::abs(ms(stamps[k] - deadlines[k])));
    const long long places = (deadlines[Ticks] - deadlines[0]) / period;
    result.skipped = places - Ticks;
    // Drift: the time the run took against the time its places on the grid stand for.
    result.driftPercent = (ms(stamps[Ticks] - stamps[0]) / ms(period * places) - 1.0) * 100.0;
    return result;
}

// Notes into the input callback from a thread of its own, 100 a second;
// the time from each arrival to its echo leaving for the port.
std::vector<double> measureEcho(velto::RtMidiInputPort& in, StampingOutput& out) {
    out.take();
    std::vector<TimePoint> arrivals;
    std::atomic<bool> done = false;
    std::thread keyboard([&] {
        const TimePoint start = SteadyClock::now();
        const auto gap = std::chrono::microseconds(1'000'000 / InputPerSecond);
        for (int n = 0; SteadyClock::now() - start < InputRun; ++n) {
            std::this_thread::sleep_until(start + gap * n);
            const unsigned char note = static_cast<unsigned char>(48 + (n / 2) % 24);
            arrivals.push_back(SteadyClock::now());
            const std::uint8_t message[] = {std::uint8_t(n % 2 ? 0x80 : 0x90), note, 100};
            in.received(message, sizeof message);
        }
        done = true;
    });
    while (!done) runFor(100ms);
    keyboard.join();
    runFor(100ms);
    const std::vector<TimePoint> echoes = out.take();
    std::vector<double> delays;
    for (std::size_t i = 0; i < std::min(arrivals.size(), echoes.size()); ++i)
        delays.push_back(ms(echoes[i] - arrivals[i]));
    if (echoes.size() != arrivals.size())
        std::fprintf(stderr, "input: %zu arrived, %zu echoed\n", arrivals.size(), echoes.size());
    return delays;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);

    // The window's own output queue, unpaced as for a virtual port, releases the notes.
    StampingOutput stamping;
    velto::RtMidiInputPort in(velto::windowThreadPoster(&app));
    velto::test::MemorySettings settings;
    settings.values.insert_or_assign({"Velto", "Options", "Paced"}, std::string("0"));
    velto::test::ScriptedDialogs dialogs;
    velto::ui::QtPeriodicTimer stepTimer(velto::TickLead), inputWatch;
    velto::VeltoWindow form({stamping, in, settings, dialogs, ".", ""},
                            {&stepTimer, &inputWatch, nullptr, velto::windowThreadPoster(&app)});
    velto::ui::MainWindow window(form);
    form.startUp();
    form.voicePanel.onElementSelected(0);  // edits go out from here on, as dumps
    runFor(300ms);

    const Sequence idle = measureSequence(form, stepTimer, stamping);
    Sequence dragged;
    {
        KnobDrag drag(form);
        dragged = measureSequence(form, stepTimer, stamping);
    }
    in.start();
    const std::vector<double> echo = measureEcho(in, stamping);
    std::vector<double> dragEcho;
    {
        KnobDrag drag(form);
        dragEcho = measureEcho(in, stamping);
    }

    if (idle.skipped || dragged.skipped)
        std::fprintf(stderr, "ticks that never came: %lld idle, %lld while the knob turned\n", idle.skipped,
                     dragged.skipped);
    print("seq.drift_percent", idle.driftPercent, "%");
    print("seq.jitter_p50_ms", percentile(idle.jitter, 0.50), "ms");
    print("seq.jitter_p99_ms", percentile(idle.jitter, 0.99), "ms");
    print("seq.jitter_max_ms", percentile(idle.jitter, 1.0), "ms");
    print("seq.drag_jitter_p50_ms", percentile(dragged.jitter, 0.50), "ms");
    print("seq.drag_jitter_p99_ms", percentile(dragged.jitter, 0.99), "ms");
    print("seq.drag_jitter_max_ms", percentile(dragged.jitter, 1.0), "ms");
    print("input.echo_p99_ms", percentile(echo, 0.99), "ms");
    print("input.drag_echo_p99_ms", percentile(dragEcho, 0.99), "ms");
    return 0;
}
