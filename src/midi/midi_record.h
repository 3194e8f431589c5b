#pragma once

// The record the MIDI monitor shows: the last messages sent and received,
// each with its time and direction.
//
// What is sent is written from the output queue's send path, on whichever
// thread sends, into a fixed ring that never makes the sender wait; the
// window thread moves it into the record in batches with drain(). What is
// received is read on the window thread and goes in at once, after the sent
// messages that came before it. A sent message that finds the ring full
// (the window thread has not drained it for a long while) is not kept, and
// counted.
//
// Every message gets a serial number in the order it was recorded, so a
// view can tell which of its rows have gone from the front of the record.

#include <atomic>
#include <deque>

#include "midi/bytes.h"
#include "midi/clock.h"
#include "midi/message_ring.h"

namespace velto {

enum class Direction { Sent, Received };

struct RecordedMessage {
    TimePoint time;
    Direction direction;
    Bytes bytes;
};

class MidiRecord {
public:
    static constexpr std::size_t Capacity = 10'000;    // messages kept; also the ring's slots
    static constexpr std::size_t RingBytes = 1 << 20;  // over a minute of unpaced voice dumps

    MidiRecord() = default;
    MidiRecord(const MidiRecord&) = delete;
    MidiRecord& operator=(const MidiRecord&) = delete;

    // The sending side: never waits, never allocates; one thread at a time.
    void recordSent(const Bytes& message, TimePoint time);

    // The rest is the window thread's.
    void recordReceived(const Bytes& message, TimePoint time);
    // Moves what was sent since the last drain into the record; returns how many.
    std::size_t drain();
    // While paused, what is drained or received is dropped.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    void clear();

    // Oldest first; at most Capacity.
    const std::deque<RecordedMessage>& messages() const { return messages_; }
    // The serial of messages().front(), and one past that of messages().back().
    long long firstSerial() const { return endSerial_ - (long long)messages_.size(); }
    long long endSerial() const { return endSerial_; }
    // Sent messages the ring had no room for.
    long long lost() const { return lost_.load(std::memory_order_relaxed); }

private:
    void keep(RecordedMessage message);

    MessageRing sent_{Capacity, RingBytes};
    std::atomic<long long> lost_{0};
    std::deque<RecordedMessage> messages_;
    long long endSerial_ = 0;
    bool paused_ = false;
};

}  // namespace velto
