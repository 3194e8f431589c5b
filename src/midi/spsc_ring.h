#pragma once

// A ring of fixed size between one producer thread and one consumer thread.
// Neither side locks or allocates, so the producer may be a real-time thread.

#include <atomic>
#include <cassert>
#include <cstddef>
#include <memory>

namespace velto {

template <class T>
class SpscRing {
public:
    // `capacity` is a power of two, so the counters may wrap.
    explicit SpscRing(std::size_t capacity) : items_(std::make_unique<T[]>(capacity)), capacity_(capacity) {
        assert(capacity > 0 && (capacity & (capacity - 1)) == 0);
    }

    std::size_t capacity() const { return capacity_; }

    // Producer: false, and nothing kept, when the ring is full.
    bool push(const T& item) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == capacity_) return false;
        items_[tail & (capacity_ - 1)] = item;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer: how many wait, the oldest (while size() > 0), and dropping it.
    std::size_t size() const { return tail_.load(std::memory_order_acquire) - head_.load(std::memory_order_relaxed); }
    const T& front() const { return items_[head_.load(std::memory_order_relaxed) & (capacity_ - 1)]; }
    void pop() { head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

private:
    std::unique_ptr<T[]> items_;
    std::size_t capacity_;
    alignas(64) std::atomic<std::size_t> head_ = 0;  // apart, so the two threads do not share a cache line
    alignas(64) std::atomic<std::size_t> tail_ = 0;
};

}  // namespace velto
