#pragma once

// A fixed ring of timed messages between one writer and one reader on other
// threads, in the manner of a real-time audio ring: neither side locks,
// waits or allocates. The writer may change threads if something else (a
// lock) orders its writes; so may the reader.
//
// The ring holds at most `slots` messages and `bytes` bytes between them. A
// message that finds no room is refused, so the writer never waits for the
// reader; the reader sees the messages in the order they were written.

#include <atomic>
#include <cstdint>
#include <memory>

#include "midi/bytes.h"
#include "midi/clock.h"

namespace velto {

class MessageRing {
public:
    MessageRing(std::size_t slots, std::size_t bytes);
    MessageRing(const MessageRing&) = delete;
    MessageRing& operator=(const MessageRing&) = delete;

    // The writer's side: false, and nothing kept, when there is no room.
    bool push(const Bytes& message, TimePoint time);

    // The reader's side: the oldest message, or false when the ring is empty.
    bool pop(Bytes& message, TimePoint& time);

private:
    struct Slot {
        TimePoint::rep time;  // since the clock's epoch: a plain number leaves the slots unwritten until used
        std::uint64_t start;  // where its bytes begin, counted over the ring's life
        std::size_t size;
    };

    // Left unwritten until used, so a large ring costs no memory before its messages come.
    std::size_t slotCount_, byteCount_;
    std::unique_ptr<Slot[]> slots_;
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::uint64_t bytesWritten_ = 0;  // the writer's own
    // Raised by the writer once a message's bytes are in, by the reader once
    // they are out; apart, so the two threads do not share a cache line.
    alignas(64) std::atomic<std::uint64_t> written_{0};
    alignas(64) std::atomic<std::uint64_t> read_{0};
    std::atomic<std::uint64_t> bytesRead_{0};
};

}  // namespace velto
