/*
 * Passes messages between two threads through two circular stores, one of fixed-size slots and one
 * of raw bytes. push copies the bytes, fills the slot and only then raises written_, which pop
 * checks first, so a half-written message is never read. The counters are not wrapped: the
 * remainder by a store's size gives the index, and the difference of two counters gives what is in
 * use.
 */
#include "midi/message_ring.h"

#include <algorithm>

namespace velto {

MessageRing::MessageRing(std::size_t slots, std::size_t bytes)
    : slotCount_(slots),
      byteCount_(bytes),
      slots_(std::make_unique_for_overwrite<Slot[]>(slots)),
      bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(bytes)) {}

bool MessageRing::push(const Bytes& message, TimePoint time) {
    const std::uint64_t written = written_.load(std::memory_order_relaxed);
    if (written - read_.load(std::memory_order_acquire) >= slotCount_) return false;
    const std::uint64_t inUse = bytesWritten_ - bytesRead_.load(std::memory_order_acquire);
    if (byteCount_ - inUse < message.size()) return false;

    // The bytes may run past the end of the buffer and on from its start.
    const std::size_t at = std::size_t(bytesWritten_ % byteCount_);
    // In a buffer of 8 bytes, a message of 5 starting at 6 puts 2 bytes at the end and 3 from
    // index 0.
    const std::size_t first = std::min(message.size(), byteCount_ - at);
    std::copy_n(message.begin(), first, bytes_.get() + std::ptrdiff_t(at));
    std::copy(message.begin() + std::ptrdiff_t(first), message.end(), bytes_.get());

    slots_[written % slotCount_] = {time.time_since_epoch().count(), bytesWritten_, message.size()};
    bytesWritten_ += message.size();
    written_.store(written + 1, std::memory_order_release);
    return true;
}

bool MessageRing::pop(Bytes& message, TimePoint& time) {
    const std::uint64_t read = read_.load(std::memory_order_relaxed);
    if (read == written_.load(std::memory_order_acquire)) return false;
    const Slot& slot = slots_[read % slotCount_];

    const std::size_t at = std::size_t(slot.start % byteCount_);
    const std::size_t first = std::min(slot.size, byteCount_ - at);
    message.assign(bytes_.get() + std::ptrdiff_t(at), bytes_.get() + std::ptrdiff_t(at + first));
    message.insert(message.end(), bytes_.get(), bytes_.get() + std::ptrdiff_t(slot.size - first));
    time = TimePoint(TimePoint::duration(slot.time));

    // slot refers into the ring itself, so read_ rises last: from then on the writer may overwrite
    // it.
    bytesRead_.store(slot.start + slot.size, std::memory_order_release);
    read_.store(read + 1, std::memory_order_release);
    return true;
}

}  // namespace velto
