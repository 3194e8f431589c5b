#pragma once

// What a MIDI input receives on the MIDI system's thread (under JACK, the
// real-time thread): short messages and SysEx wait in fixed rings, and a
// thread of its own wakes the window thread, where the port's Message event
// is raised. The receiving side takes no lock and allocates nothing.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "midi/ports.h"
#include "midi/short_message_reader.h"
#include "midi/spsc_ring.h"
#include "midi/sysex_reader.h"

namespace velto {

class InputReception {
public:
    static constexpr int Capacity = 8192;     // messages kept waiting in a flood; the rest are counted
    static constexpr int Batch = 256;         // messages the window is given per turn of its event loop
    static constexpr int SysExCapacity = 16;  // SysEx messages kept waiting

    // `onMessage` is the port's Message event, raised on the window thread.
    InputReception(Poster postToWindowThread, std::function<void()>& onMessage);
    ~InputReception();
    InputReception(const InputReception&) = delete;
    InputReception& operator=(const InputReception&) = delete;

    // On the window thread; the waker starts with the first reception.
    void setReceiving(bool on);

    // Bytes as the MIDI system hands them over, on its own thread, that came
    // in at `time`: whole short messages and SysEx are kept while receiving,
    // if there is room.
    void received(const std::uint8_t* bytes, std::size_t count, TimePoint time);

    // The window thread's side, as InputPort has it.
    void reset();
    int pending();
    ShortMessage oldest();
    void dropOldest();
    long long takeDropped() { return dropped_.exchange(0); }
    std::optional<Bytes> takeSysEx();

private:
    void wakeWindow();
    void serveWindow();

    Poster post_;
    std::function<void()>& onMessage_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // posted work checks it

    // Written on the MIDI system's thread.
    ShortMessageReader reader_;
    SpscRing<ShortMessage> waiting_{Capacity};
    SysExReader sysexReader_;
    SpscRing<SysExMessage> sysex_{SysExCapacity};
    std::atomic<long long> dropped_ = 0;
    std::atomic<bool> receiving_ = false;
    std::atomic<bool> wakeUpOutstanding_ = false;  // at most one wake-up is on its way
    std::atomic<unsigned> wakeUps_ = 0;            // the waker thread waits on it
    std::atomic<bool> ending_ = false;

    int leftInBatch_ = Batch;  // window thread
    std::thread waker_;        // started once receiving, when the rest is ready
};

}  // namespace velto
