// The editor over its own JACK ports on a JACK dummy server that this
// program starts (48 kHz, 256 frames a period), as a module would hear it: a
// JACK client of its own records the frame of every note that leaves "Velto
// Out" and plays notes into "Velto In".
//
// - The sequencer at about 120 BPM sixteenths (a step every 124 ms) for 1000 notes:
//   each note's frame against the ideal grid from the first note (jitter), and
//   the whole run's length against the grid's (drift).
// - 200 notes played into the input at frames that fall anywhere in a cycle:
//   the frames from each note to its echo.
// - The editor's CPU time (every thread of the process but the two recording
//   clients' process threads) with the sequencer at RATE 20 for 10 s.
// The window is shown throughout, with the sequencer panel open.
// Each JACK run prints the server's xruns beside its figures.
// Run with "cpu" to measure the CPU time alone.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "midi/jack/jack_midi.h"
#include "midi/ui/window_thread.h"
#include "sequencer/ui/qt_coarse_timer.h"
#include "sequencer/ui/qt_timer.h"
#include "shell/ui/main_window.h"
#include "shell/velto_window.h"
#include "support/memory_platform.h"

namespace {

using namespace std::chrono_literals;

// Its own name, so that benchmarks run at the same time from other trees
// each have a server; it always ends cleanly, so its registry slot is freed.
const std::string ServerName = "velto-bench-" + std::to_string(getpid());
constexpr int Rate = 48000;
constexpr int Period = 256;
constexpr int Notes = 1000;
// A step is two ticks (its note, then its end) of whole milliseconds: 62 ms
// ticks make a step of 124 ms, the nearest to sixteenths at 120 BPM (125 ms).
constexpr int TickMs = 62;
constexpr int Echoes = 200;
constexpr jack_nframes_t EchoSpacing = 4801;  // a tenth of a second and a frame: every place in a cycle

void print(const char* name, double value, const char* unit) { std::printf("%s: %.4f %s\n", name, value, unit); }

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5))];
}

void runFor(std::chrono::milliseconds time) {
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

class DummyServer {
public:
    DummyServer() {
        jack_set_error_function([](const char*) {});  // the looks before the server answers
        jack_set_info_function([](const char*) {});
        setenv("JACK_DEFAULT_SERVER", ServerName.c_str(), 1);
        pid_ = fork();
        if (pid_ == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            const std::string rate = std::to_string(Rate), period = std::to_string(Period);
            execlp("jackd", "jackd", "-n", ServerName.c_str(), "-d", "dummy", "-r", rate.c_str(), "-p", period.c_str(),
                   nullptr);
            _exit(127);
        }
        for (int wait = 0; wait < 100; ++wait) {
            if (jack_client_t* probe = jack_client_open("Bench Probe", JackNoStartServer, nullptr)) {
                jack_client_close(probe);
                up_ = true;
                return;
            }
            std::this_thread::sleep_for(50ms);
        }
    }
    ~DummyServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool up() const { return up_; }

private:
    pid_t pid_ = -1;
    bool up_ = false;
};

// Records the frame of each note-on that reaches it, plays notes at the
// frames it is given, and counts the server's xruns. Its process thread
// takes no lock: fixed arrays and atomic counts.
class Recorder {
public:
    static constexpr int Room = 4096;

    Recorder() {
        client_ = jack_client_open("Bench Recorder", JackNoStartServer, nullptr);
        if (!client_) return;
        in_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        keys_ = jack_port_register(client_, "keys", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(client_, process, this);
        jack_set_xrun_callback(
            client_,
            [](void* self) {
                ++static_cast<Recorder*>(self)->xruns_;
                return 0;
            },
            this);
        jack_activate(client_);
    }
    ~Recorder() {
        if (!client_) return;
        jack_deactivate(client_);
        jack_client_close(client_);
    }

    bool connect(const char* from, const char* to) { return client_ && jack_connect(client_, from, to) == 0; }
    jack_client_t* client() { return client_; }
    int xruns() const { return xruns_; }
    jack_nframes_t now() { return jack_frame_time(client_); }

    std::vector<jack_nframes_t> heard() {
        const int count = std::min<int>(heardCount_, Room);
        return {heard_, heard_ + count};
    }
    void forget() { heardCount_ = 0; }

    // The process thread plays a note at each of `frames` (rising).
    void play(const std::vector<jack_nframes_t>& frames) {
        playCount_ = 0;
        std::copy(frames.begin(), frames.end(), plays_);
        playTotal_ = int(frames.size());
        playCount_.store(0, std::memory_order_release);
        playing_.store(true, std::memory_order_release);
    }
    bool playing() const { return playing_; }

private:
    static int process(jack_nframes_t frames, void* self) {
        auto& r = *static_cast<Recorder*>(self);
        if (r.thread_ == 0) r.thread_ = pid_t(syscall(SYS_gettid));
        const jack_nframes_t start = jack_last_frame_time(r.client_);
        void* in = jack_port_get_buffer(r.in_, frames);
        for (jack_nframes_t i = 0, n = jack_midi_get_event_count(in); i < n; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, in, i) != 0 || event.size != 3) continue;
            if ((event.buffer[0] & 0xF0) != 0x90 || event.buffer[2] == 0) continue;
            const int at = r.heardCount_.load(std::memory_order_relaxed);
            if (at < Room) r.heard_[at] = start + event.time;
            r.heardCount_.store(at + 1, std::memory_order_release);
        }
        void* keys = jack_port_get_buffer(r.keys_, frames);
        jack_midi_clear_buffer(keys);
        if (!r.playing_.load(std::memory_order_acquire)) return 0;
        int next = r.playCount_.load(std::memory_order_relaxed);
        while (next < r.playTotal_ && r.plays_[next] < start + frames) {
            const jack_nframes_t offset = r.plays_[next] > start ? r.plays_[next] - start : 0;
            const jack_midi_data_t note[] = {0x90, jack_midi_data_t(48 + next % 24), 100};
            jack_midi_event_write(keys, offset, note, 3);
            ++next;
        }
        r.playCount_.store(next, std::memory_order_relaxed);
        if (next == r.playTotal_) r.playing_.store(false, std::memory_order_release);
        return 0;
    }

    jack_client_t* client_ = nullptr;
    jack_port_t* in_ = nullptr;
    jack_port_t* keys_ = nullptr;
    std::atomic<int> xruns_ = 0;
    jack_nframes_t heard_[Room] = {};
    std::atomic<int> heardCount_ = 0;
    jack_nframes_t plays_[Room] = {};
    int playTotal_ = 0;
    std::atomic<int> playCount_ = 0;
    std::atomic<bool> playing_ = false;

public:
    std::atomic<pid_t> thread_ = 0;  // its process thread, whose CPU is not the editor's
};

double framesToMs(double frames) { return frames * 1000.0 / Rate; }

void measureSequence(velto::VeltoWindow& form, Recorder& recorder) {
    velto::Transport& transport = form.play.transport;
    transport.tempo.setValue(TickMs);
    form.play.setTimerPeriod();
    const int xrunsBefore = recorder.xruns();
    recorder.forget();
    transport.startStop.click();
    const auto giveUp = std::chrono::steady_clock::now() + Notes * 2 * std::chrono::milliseconds(TickMs) + 30s;
    while (int(recorder.heard().size()) < Notes && std::chrono::steady_clock::now() < giveUp) runFor(200ms);
    transport.startStop.click();
    const std::vector<jack_nframes_t> frames = recorder.heard();
    if (int(frames.size()) < Notes) {
        std::fprintf(stderr, "sequence: only %zu of %d notes arrived\n", frames.size(), Notes);
        return;
    }

    const double step = 2.0 * TickMs * Rate / 1000.0;
    std::vector<double> jitter;
    long long skipped = 0;
    for (int k = 0; k < Notes; ++k) {
        const double since = double(frames[k] - frames[0]);
        const double place = std::round(since / step);
        skipped = (long long)place - k;
        jitter.push_back(framesToMs(std::abs(since - place * step)));
    }
    const double places = std::round(double(frames[Notes - 1] - frames[0]) / step);
    const double drift = (double(frames[Notes - 1] - frames[0]) / (places * step) - 1.0) * 100.0;
    // The same with the drift taken out (the grid stretched to the run), and
    // from each note to the next: what the frames move besides the server's
    // clock running apart from the steady clock.
    std::vector<double> stretched, stepToStep;
    const double runStep = double(frames[Notes - 1] - frames[0]) / places;
    for (int k = 0; k < Notes; ++k) {
        const double since = double(frames[k] - frames[0]);
        stretched.push_back(framesToMs(std::abs(since - std::round(since / runStep) * runStep)));
        if (k > 0) stepToStep.push_back(framesToMs(std::abs(double(frames[k] - frames[k - 1]) - step)));
    }
    if (skipped) std::fprintf(stderr, "sequence: %lld steps never came\n", skipped);
    print("jack.seq_jitter_p99_ms", percentile(jitter, 0.99), "ms");
    print("jack.seq_jitter_max_ms", percentile(jitter, 1.0), "ms");
    print("jack.seq_drift_percent", drift, "%");
    print("jack.seq_jitter_undrifted_p99_ms", percentile(stretched, 0.99), "ms");
    print("jack.seq_step_jitter_p99_ms", percentile(stepToStep, 0.99), "ms");
    print("jack.seq_xruns", recorder.xruns() - xrunsBefore, "xruns");
}

// The keyboard is a client of its own, so the graph runs keyboard, editor,
// module in one cycle, as with a real keyboard and synth.
void measureEcho(Recorder& keyboard, Recorder& recorder) {
    runFor(300ms);  // the sequencer's last notes have left
    const int xrunsBefore = recorder.xruns();
    recorder.forget();
    std::vector<jack_nframes_t> plays;
    const jack_nframes_t first = recorder.now() + Rate / 5;
    for (int i = 0; i < Echoes; ++i) plays.push_back(first + jack_nframes_t(i) * EchoSpacing);
    keyboard.play(plays);
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while (keyboard.playing() && std::chrono::steady_clock::now() < giveUp) runFor(100ms);
    runFor(300ms);
    const std::vector<jack_nframes_t> echoes = recorder.heard();
    // Each echo belongs to the last note played before it (they are 100 ms
    // apart), so a note that got no echo does not shift the others.
    std::vector<double> delays;
    for (const jack_nframes_t echo : echoes) {
        const auto after = std::upper_bound(plays.begin(), plays.end(), echo);
        if (after != plays.begin()) delays.push_back(framesToMs(double(echo) - double(*(after - 1))));
    }
    if (echoes.size() != plays.size()) std::fprintf(stderr, "echo: %d played, %zu echoed\n", Echoes, echoes.size());
    print("jack.echo_p50_ms", percentile(delays, 0.5), "ms");
    print("jack.echo_p99_ms", percentile(delays, 0.99), "ms");
    print("jack.echo_period_ms", framesToMs(Period), "ms");
    print("jack.echo_xruns", recorder.xruns() - xrunsBefore, "xruns");
}

// A thread's time on a CPU in nanoseconds, as the scheduler counts it: the
// clock ticks of its stat would round each thread to 10 ms.
double threadCpuSeconds(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/schedstat");
    long long nanos = 0;
    stat >> nanos;
    return double(nanos) / 1e9;
}

// The process's CPU time but the recording clients' process threads.
double cpuSeconds(const std::vector<Recorder*>& others) {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    double seconds =
        double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    for (Recorder* other : others)
        if (other->thread_) seconds -= threadCpuSeconds(other->thread_);
    return seconds;
}

void measureCpu(velto::VeltoWindow& form, Recorder& recorder, Recorder& keyboard) {
    velto::Transport& transport = form.play.transport;
    transport.tempo.setValue(20);
    form.play.setTimerPeriod();
    const int xrunsBefore = recorder.xruns();
    transport.startStop.click();
    runFor(1s);
    const double cpuBefore = cpuSeconds({&recorder, &keyboard});
    const auto wallBefore = std::chrono::steady_clock::now();
    runFor(10s);
    const double cpu = cpuSeconds({&recorder, &keyboard}) - cpuBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    transport.startStop.click();
    print("cpu.seq_running_percent", cpu / wall * 100.0, "%");
    print("cpu.seq_xruns", recorder.xruns() - xrunsBefore, "xruns");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    DummyServer server;
    if (!server.up()) {
        std::fprintf(stderr, "jack_timing: the JACK dummy server did not start\n");
        return 1;
    }
    QApplication app(argc, argv);
    velto::JackMidi jack(velto::windowThreadPoster(&app));
    Recorder recorder, keyboard;
    velto::test::MemorySettings settings;
    settings.values.insert_or_assign({"Velto", "Options", "Paced"}, std::string("0"));  // a software synth's port
    velto::test::ScriptedDialogs dialogs;
    velto::ui::QtPeriodicTimer stepTimer(velto::TickLead);
    velto::ui::QtCoarseTimer inputWatch;  // as the editor has it
    velto::VeltoWindow form({jack.output, jack.input, settings, dialogs, ".", ""},
                            {&stepTimer, &inputWatch, nullptr, velto::windowThreadPoster(&app)});
    // As a user runs the sequencer: the window shown, the sequencer panel
    // with its step lights open.
    velto::ui::MainWindow window(form);
    window.show();
    form.startUp();
    form.play.menuItems[0].click();
    const std::string own = jack_get_client_name(recorder.client()) + std::string(":");
    if (!jack.output.isOpen() || !recorder.connect("Velto:Velto Out", (own + "in").c_str())) {
        std::fprintf(stderr, "jack_timing: Velto Out did not open or connect\n");
        return 1;
    }
    const std::string keys = jack_get_client_name(keyboard.client()) + std::string(":keys");
    for (int device = 0; device < jack.input.deviceCount(); ++device)
        if (jack.input.deviceName(device) == keys) jack.input.setDevice(device);
    if (!jack.input.open()) {
        std::fprintf(stderr, "jack_timing: Velto In did not open: %s\n", jack.input.lastError().c_str());
        return 1;
    }
    jack.input.start();
    runFor(300ms);

    if (argc < 2 || std::string(argv[1]) != "cpu") {
        measureSequence(form, recorder);
        measureEcho(keyboard, recorder);
    }
    measureCpu(form, recorder, keyboard);
    return 0;
}
