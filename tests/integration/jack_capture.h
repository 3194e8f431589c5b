#pragma once

// A MIDI input on JACK, as a sound module would be: it keeps every message
// it receives, SysEx included, as hex text. It is a plain JACK client that
// stops its process thread before it lets go of its port, so that ending a
// capture in the middle of a test never races that thread.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <jack/jack.h>
#include <rtmidi/RtMidi.h>

namespace velto::test {

class JackCapture {
public:
    // The capture's input is offered under `portName`, for a port to open by name.
    explicit JackCapture(const std::string& portName = "Capture In");
    ~JackCapture();
    JackCapture(const JackCapture&) = delete;
    JackCapture& operator=(const JackCapture&) = delete;

    // Connects the first JACK MIDI output whose name contains `part` to this input.
    bool connectTo(const std::string& part);

    // Everything received up to and including the first `last`, or all that
    // came within the timeout if `last` did not.
    std::vector<std::string> until(const std::string& last,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // The frame each message arrived at, counted from the server's start, in
    // arrival order; and the frames of a second.
    std::vector<jack_nframes_t> frames();
    jack_nframes_t sampleRate() const { return client_ ? jack_get_sample_rate(client_) : 0; }

private:
    static int process(jack_nframes_t frames, void* capture);

    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<std::string> messages_;
    std::vector<jack_nframes_t> frames_;
    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
};

// A JACK connection takes hold at the server's next cycle; a message sent
// sooner may pass it by. Waits until the server has run two whole cycles
// from now, however long they take on a busy machine.
void settleConnections();

// The first port of `midi` whose name contains `part`, or -1.
int portContaining(RtMidi& midi, const std::string& part);

}  // namespace velto::test
