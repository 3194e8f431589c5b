#include "midi/input_reception.h"

#include <algorithm>

namespace velto {

InputReception::InputReception(Poster postToWindowThread, std::function<void()>& onMessage)
    : post_(std::move(postToWindowThread)), onMessage_(onMessage) {}

InputReception::~InputReception() {
    if (!waker_.joinable()) return;
    ending_ = true;
    ++wakeUps_;
    wakeUps_.notify_one();
    waker_.join();
}

void InputReception::setReceiving(bool on) {
    if (on && !waker_.joinable())
        waker_ = std::thread([this] {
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
        });
    receiving_ = on;
}

void InputReception::received(const std::uint8_t* bytes, std::size_t count, TimePoint time) {
    if (!receiving_) return;
    bool kept = false;
    reader_.read(bytes, count, [&](ShortMessage message) {
        message.time = time;
        if (waiting_.push(message)) kept = true;
        else ++dropped_;
    });
    sysexReader_.read(bytes, count, [&](const SysExMessage& message) {
        if (sysex_.push(message)) kept = true;
        else ++dropped_;
    });
    if (kept) wakeWindow();
}

std::optional<Bytes> InputReception::takeSysEx() {
    if (sysex_.size() == 0) return std::nullopt;
    Bytes oldest = sysex_.front().toBytes();
    sysex_.pop();
    return oldest;
}

void InputReception::wakeWindow() {
    if (wakeUpOutstanding_.exchange(true)) return;
    ++wakeUps_;
    wakeUps_.notify_one();
}

// On the window thread: raises Message while the handler takes messages,
// up to one batch; a longer flood is served again on the next turn of the
// event loop, so the window keeps painting and taking input.
void InputReception::serveWindow() {
    wakeUpOutstanding_ = false;  // what arrives from now on wakes the window again
    auto waitingNow = [this] { return pending() + int(sysex_.size()); };
    int waiting = waitingNow();
    bool handlerTakes = true;
    while (waiting > 0 && onMessage_ && handlerTakes) {
        onMessage_();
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

void InputReception::reset() {
    while (waiting_.size() > 0) waiting_.pop();
    while (sysex_.size() > 0) sysex_.pop();
}

int InputReception::pending() { return std::min(static_cast<int>(waiting_.size()), leftInBatch_); }

ShortMessage InputReception::oldest() { return pending() > 0 ? waiting_.front() : ShortMessage{}; }

void InputReception::dropOldest() {
    if (pending() == 0) return;
    waiting_.pop();
    --leftInBatch_;
}

}  // namespace velto
