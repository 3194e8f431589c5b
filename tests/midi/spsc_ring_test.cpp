/*
 * Checks that the ring refuses a push when full, wraps around its storage and keeps its order,
 * first on one thread and then between a producer and a consumer.
 */
#include "midi/spsc_ring.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(SpscRing, KeepsTheOldestWhenFullAndGoesOnAcrossItsEnd) {
    SpscRing<int> ring(4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(ring.push(i));
    EXPECT_FALSE(ring.push(4));
    EXPECT_EQ(ring.size(), 4u);

    std::vector<int> taken;
    // Each round takes two items and adds two, so the ring is full again: 0 to 3 leave first, then
    // 10 and 11, with 12 to 15 left over.
    for (int round = 0; round < 3; ++round) {  // past the end of the storage several times
        taken.push_back(ring.front());
        ring.pop();
        taken.push_back(ring.front());
        ring.pop();
        EXPECT_TRUE(ring.push(10 + 2 * round));
        EXPECT_TRUE(ring.push(11 + 2 * round));
    }
    while (ring.size() > 0) {
        taken.push_back(ring.front());
        ring.pop();
    }
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 3, 10, 11, 12, 13, 14, 15}));
}

TEST(SpscRing, HandsEveryItemOverInOrderBetweenTwoThreads) {
    constexpr int Count = 200000;
    SpscRing<int> ring(64);
    std::thread producer([&] {
        for (int i = 0; i < Count;)
            if (ring.push(i)) ++i;
    });
    int expected = 0;
    bool inOrder = true;
    while (expected < Count) {
        if (ring.size() == 0) continue;
        // A mismatch is remembered rather than ending the loop, so the ring is still emptied and
        // the producer can finish before join().
        inOrder = inOrder && ring.front() == expected;
        ring.pop();
        ++expected;
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(ring.size(), 0u);
}

}  // namespace
}  // namespace velto
