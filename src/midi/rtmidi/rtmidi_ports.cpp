#include "midi/rtmidi/rtmidi_ports.h"

#include <algorithm>

namespace velto {

namespace {

constexpr const char* OutPortName = "Velto Out";
constexpr const char* InPortName = "Velto In";

}  // namespace

// ---- Output ---------------------------------------------------------------

RtMidiOutputPort::RtMidiOutputPort(Poster postToWindowThread, MidiSystems systems)
    : connection_({"output", OutPortName}, std::move(systems),
                  [](RtMidi::Api api) { return std::make_shared<RtMidiOut>(api, MidiClientName); },
                  std::move(postToWindowThread), onStatus) {
    connection_.connect();
}

std::string RtMidiOutputPort::deviceName(int device) {
    if (device == -1 && connection_.hasVirtualPorts()) return OutPortName;
    return connection_.listedName(device == -1 ? 0 : device);
}

bool RtMidiOutputPort::open() {
    if (device_ == -1 && connection_.hasVirtualPorts()) return connection_.open({true, OutPortName, -1});
    return connection_.open(connection_.listed(device_ == -1 ? 0 : device_));
}

void RtMidiOutputPort::send(const Bytes& message) {
    if (!connection_.isOpen() || message.empty()) return;
    const std::string failure = connection_.attempt(
        [&](RtMidi& midi) { static_cast<RtMidiOut&>(midi).sendMessage(message.data(), message.size()); });
    if (!failure.empty()) connection_.setProblem("Sending to the MIDI output failed (" + failure + ").");
}

// ---- Input ----------------------------------------------------------------

namespace {

void deliver(double, std::vector<unsigned char>* message, void* port) {
    static_cast<RtMidiInputPort*>(port)->received(message->data(), message->size());
}

}  // namespace

RtMidiInputPort::RtMidiInputPort(Poster postToWindowThread, MidiSystems systems)
    : post_(postToWindowThread),
      waker_([this] {
          // Posting allocates, so it is done here, never on the MIDI system's thread.
          unsigned seen = 0;
          while (true) {
              wakeUps_.wait(seen);
              seen = wakeUps_.load();
              if (ending_) return;
              post_([this, alive = std::weak_ptr<int>(alive_)] {
                  if (!alive.expired()) serveWindow();
              });
          }
      }),
      connection_({"input", InPortName}, std::move(systems),
                  [this](RtMidi::Api api) {
                      auto midi = std::make_shared<RtMidiIn>(api, MidiClientName);
                      midi->ignoreTypes(false, false, false);  // SysEx, clock and sensing all come in
                      midi->setCallback(deliver, this);
                      return midi;
                  },
                  std::move(postToWindowThread), onStatus) {
    connection_.connect();
}

RtMidiInputPort::~RtMidiInputPort() {
    ending_ = true;
    ++wakeUps_;
    wakeUps_.notify_one();
    waker_.join();
}

void RtMidiInputPort::close() {
    receiving_ = false;
    connection_.close();
}

void RtMidiInputPort::received(const std::uint8_t* bytes, std::size_t count) {
    if (!receiving_) return;
    bool kept = false;
    reader_.read(bytes, count, [&](const ShortMessage& message) {
        if (waiting_.push(message))
            kept = true;
        else
            ++dropped_;
    });
    sysexReader_.read(bytes, count, [&](const SysExMessage& message) {
        if (sysex_.push(message))
            kept = true;
        else
            ++dropped_;
    });
    if (kept) wakeWindow();
}

std::optional<Bytes> RtMidiInputPort::takeSysEx() {
    if (sysex_.size() == 0) return std::nullopt;
    Bytes oldest = sysex_.front().toBytes();
    sysex_.pop();
    return oldest;
}

void RtMidiInputPort::wakeWindow() {
    if (wakeUpOutstanding_.exchange(true)) return;
    ++wakeUps_;
    wakeUps_.notify_one();
}

// On the window thread: raises Message while the handler takes messages,
// up to one batch; a longer flood is served again on the next turn of the
// event loop, so the window keeps painting and taking input.
void RtMidiInputPort::serveWindow() {
    wakeUpOutstanding_ = false;  // what arrives from now on wakes the window again
    auto waitingNow = [this] { return pending() + int(sysex_.size()); };
    int waiting = waitingNow();
    bool handlerTakes = true;
    while (waiting > 0 && onMessage && handlerTakes) {
        onMessage();
        const int left = waitingNow();
        handlerTakes = left < waiting;  // if not, the next arrival calls again
        waiting = left;
    }
    leftInBatch_ = Batch;
    if (handlerTakes && waiting_.size() + sysex_.size() > 0 && !wakeUpOutstanding_.exchange(true))
        post_([this, alive = std::weak_ptr<int>(alive_)] {
            if (!alive.expired()) serveWindow();
        });
}

void RtMidiInputPort::reset() {
    while (waiting_.size() > 0) waiting_.pop();
    while (sysex_.size() > 0) sysex_.pop();
}

int RtMidiInputPort::pending() { return std::min(static_cast<int>(waiting_.size()), leftInBatch_); }

ShortMessage RtMidiInputPort::oldest() { return pending() > 0 ? waiting_.front() : ShortMessage{}; }

void RtMidiInputPort::dropOldest() {
    if (pending() == 0) return;
    waiting_.pop();
    --leftInBatch_;
}

}  // namespace velto
