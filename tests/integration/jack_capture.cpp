/*
 * Records the MIDI that reaches a JACK input port, for tests to wait on and compare. JACK's
 * process thread appends each message as hex text together with its frame, and the test's thread
 * reads both lists under the same lock. A capture has to be connected before anything is sent to
 * it, and connecting also waits until the server has taken the connection up.
 */
#include "jack_capture.h"

#include <jack/midiport.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "event_loop.h"
#include "midi/bytes.h"

namespace velto::test {

// The port is in place before the process thread starts, which reads it
// from then on: nothing writes it afterwards.
JackCapture::JackCapture(const std::string& portName) {
    // With no server running this gives null instead of starting one; the other methods then find
    // no client or port, and a capture simply receives nothing.
    client_ = jack_client_open("Capture", JackNoStartServer, nullptr);
    if (!client_) return;
    port_ = jack_port_register(client_, portName.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    jack_set_process_callback(client_, process, this);
    jack_activate(client_);
}

JackCapture::~JackCapture() {
    if (!client_) return;
    jack_deactivate(client_);  // the process thread stops here, before anything goes
    jack_client_close(client_);
}

bool JackCapture::connectTo(const std::string& part) {
    if (!port_) return false;
    const char** outputs = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput);
    bool connected = false;
    // JACK returns null when no port matches, and otherwise a list ended by null, so both are
    // tested. A failed connection moves on to the next matching name.
    for (const char** name = outputs; name && *name && !connected; ++name)
        if (std::string(*name).find(part) != std::string::npos)
            connected = jack_connect(client_, *name, jack_port_name(port_)) == 0;
    jack_free(outputs);
    settleConnections();
    return connected;
}

int JackCapture::process(jack_nframes_t frames, void* capture) {
    auto& self = *static_cast<JackCapture*>(capture);
    if (!self.port_) return 0;
    void* buffer = jack_port_get_buffer(self.port_, frames);
    const jack_nframes_t count = jack_midi_get_event_count(buffer);
    if (count == 0) return 0;
    {
        std::lock_guard hold(self.lock_);
        // An event's time is an offset within the cycle, so the cycle's first frame is added:
        // offset 100 in a cycle starting at 4096 gives 4196.
        const jack_nframes_t cycleStart = jack_last_frame_time(self.client_);
        for (jack_nframes_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            // Skipping before either list grows keeps them in step, so entry i of both belongs to
            // the same message.
            if (jack_midi_event_get(&event, buffer, i) != 0) continue;
            self.messages_.push_back(hexText(Bytes(event.buffer, event.buffer + event.size)));
            self.frames_.push_back(cycleStart + event.time);
        }
    }
    self.arrived_.notify_all();
    return 0;
}

std::vector<std::string> JackCapture::until(const std::string& last, std::chrono::milliseconds timeout) {
    std::unique_lock hold(lock_);
    // The condition is tested before the first wait too, so a message that came before this call
    // is found at once.
    arrived_.wait_for(hold, timeout,
                      [&] { return std::find(messages_.begin(), messages_.end(), last) != messages_.end(); });
    auto end = std::find(messages_.begin(), messages_.end(), last);
    if (end != messages_.end()) ++end;
    // Copied while the lock is held. Nothing is removed from the list, so a later call starts
    // again from the first message received.
    return {messages_.begin(), end};
}

std::vector<jack_nframes_t> JackCapture::frames() {
    std::lock_guard hold(lock_);
    return frames_;
}

void settleConnections() {
    jack_client_t* clock = jack_client_open("Settle", JackNoStartServer, nullptr);
    if (!clock) return;
    std::atomic<int> cycles = 0;
    jack_set_process_callback(
        clock,
        [](jack_nframes_t, void* count) {
            ++*static_cast<std::atomic<int>*>(count);
            return 0;
        },
        &cycles);
    jack_activate(clock);
    // The first cycle may have begun before this client took part in it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Three calls cover that first cycle and two whole ones after it; the deadline ends the wait
    // if the server stops running cycles.
    while (cycles < 3 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The callback writes to `cycles` on this function's stack, so it has to stop before the
    // function returns.
    jack_deactivate(clock);
    jack_client_close(clock);
}

int portContaining(RtMidi& midi, const std::string& part) {
    for (unsigned port = 0; port < midi.getPortCount(); ++port)
        if (midi.getPortName(port).find(part) != std::string::npos) return static_cast<int>(port);
    return -1;
}

}  // namespace velto::test
