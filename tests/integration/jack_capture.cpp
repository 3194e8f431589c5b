#include "jack_capture.h"

#include <algorithm>

#include "event_loop.h"
#include "midi/bytes.h"

namespace velto::test {

int portContaining(RtMidi& midi, const std::string& part) {
    for (unsigned port = 0; port < midi.getPortCount(); ++port)
        if (midi.getPortName(port).find(part) != std::string::npos) return static_cast<int>(port);
    return -1;
}

JackCapture::JackCapture() {
    midi_.ignoreTypes(false, false, false);  // a module hears everything, SysEx most of all
    midi_.setCallback(keep, this);
}

bool JackCapture::connectTo(const std::string& part) {
    const int port = portContaining(midi_, part);
    if (port < 0) return false;
    midi_.openPort(static_cast<unsigned>(port), "Capture In");
    settleConnections();
    return midi_.isPortOpen();
}

void JackCapture::keep(double, std::vector<unsigned char>* message, void* capture) {
    auto& self = *static_cast<JackCapture*>(capture);
    {
        std::lock_guard hold(self.lock_);
        self.messages_.push_back(hexText(Bytes(message->begin(), message->end())));
    }
    self.arrived_.notify_all();
}

std::vector<std::string> JackCapture::until(const std::string& last, std::chrono::milliseconds timeout) {
    std::unique_lock hold(lock_);
    arrived_.wait_for(hold, timeout, [&] { return std::find(messages_.begin(), messages_.end(), last) != messages_.end(); });
    auto end = std::find(messages_.begin(), messages_.end(), last);
    if (end != messages_.end()) ++end;
    return {messages_.begin(), end};
}

}  // namespace velto::test
