#pragma once

// An RtMidi input on JACK, as a sound module would be: it keeps every message
// it receives, SysEx included, as hex text.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <rtmidi/RtMidi.h>

namespace velto::test {

class JackCapture {
public:
    JackCapture();

    // Connects to the first JACK output whose name contains `part`.
    bool connectTo(const std::string& part);
    // Offers an input of its own, for a port to open by name.
    void offerPort(const std::string& name) { midi_.openVirtualPort(name); }

    // Everything received up to and including the first `last`, or all that
    // came within the timeout if `last` did not.
    std::vector<std::string> until(const std::string& last,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    static void keep(double, std::vector<unsigned char>* message, void* capture);

    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<std::string> messages_;
    RtMidiIn midi_{RtMidi::UNIX_JACK, "Capture"};  // last: it stops first
};

// The first port of `midi` whose name contains `part`, or -1.
int portContaining(RtMidi& midi, const std::string& part);

}  // namespace velto::test
