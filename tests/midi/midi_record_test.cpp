/*
 * Tests the path of a MIDI message into the record that is shown. Sent messages wait in a ring,
 * which one thread can fill while another empties it, and drain moves them into the record.
 * Received messages are entered at their place among the sent ones. The messages carry a number in
 * their data bytes, so a lost, doubled or misplaced one shows up. Both ring and record are
 * bounded: a full ring refuses the newcomer, a full record lets its oldest go.
 */
#include "midi/midi_record.h"

#include <thread>

#include <gtest/gtest.h>

#include "midi/message_ring.h"

namespace velto {
namespace {

using namespace std::chrono_literals;

TimePoint at(int ms) { return TimePoint{} + std::chrono::milliseconds(ms); }
// A note on whose two data bytes spell out `n`, so each message of a run differs.
Bytes numbered(int n) { return {0x90, std::uint8_t(n / 128 % 128), std::uint8_t(n % 128)}; }
// Gives back the number modulo 128 * 128 = 16384, because two data bytes hold 14 bits; needs a
// message of at least three bytes.
int numberOf(const Bytes& m) { return m[1] * 128 + m[2]; }

TEST(MessageRing, GivesBackWhatWasPushedInOrderAcrossTheEndOfItsBytes) {
    MessageRing ring(4, 16);
    Bytes message;
    TimePoint time;
    EXPECT_FALSE(ring.pop(message, time));
    // Ten bytes, then six: full; the next message only fits once the first is read.
    ASSERT_TRUE(ring.push(Bytes(10, 0x01), at(1)));
    ASSERT_TRUE(ring.push(Bytes(6, 0x02), at(2)));
    // Two of the four slots are still free; it is the 16 bytes that are used up.
    EXPECT_FALSE(ring.push({0x03}, at(3)));
    ASSERT_TRUE(ring.pop(message, time));
    EXPECT_EQ(message, Bytes(10, 0x01));
    EXPECT_EQ(time, at(1));
    // These nine bytes run from the end of the buffer on from its start.
    const Bytes wrapping{0xF0, 1, 2, 3, 4, 5, 6, 7, 0xF7};
    // Nine bytes fit into the ten that the first pop freed, while the six of the second message
    // are still unread.
    ASSERT_TRUE(ring.push(wrapping, at(4)));
    ASSERT_TRUE(ring.pop(message, time));
    EXPECT_EQ(message, Bytes(6, 0x02));
    ASSERT_TRUE(ring.pop(message, time));
    EXPECT_EQ(message, wrapping);
    EXPECT_EQ(time, at(4));
    EXPECT_FALSE(ring.pop(message, time));
    EXPECT_FALSE(ring.push(Bytes(17, 0x00), at(5)));  // longer than the whole ring
}

TEST(MessageRing, RefusesAMessageWhenEverySlotIsTaken) {
    // Three one-byte messages are far from filling 64 bytes, so the slots set the limit here.
    MessageRing ring(2, 64);
    EXPECT_TRUE(ring.push({0xF8}, at(0)));
    EXPECT_TRUE(ring.push({0xF8}, at(0)));
    EXPECT_FALSE(ring.push({0xF8}, at(0)));
}

TEST(MessageRing, AWriterThreadAndAReaderThreadPassEveryMessageInOrder) {
    // Tiny beside 50,000 messages, so the slots are used over and over. At three bytes each, 64
    // messages take 192 bytes, and the slots run out before the bytes do.
    MessageRing ring(64, 512);
    constexpr int Count = 50'000;
    std::thread writer([&] {
        for (int n = 0; n < Count; ++n)
            while (!ring.push(numbered(n), at(n))) std::this_thread::yield();
    });
    Bytes message;
    TimePoint time;
    for (int n = 0; n < Count;) {
        // An empty ring is no error here: the reader tries again without moving on to the next
        // number.
        if (!ring.pop(message, time)) continue;
        ASSERT_EQ(numberOf(message), n % (128 * 128));
        // The number repeats after 16384 messages; the time does not, so it catches a whole round
        // going missing.
        ASSERT_EQ(time, at(n));
        ++n;
    }
    writer.join();
}

std::vector<int> numbersIn(const MidiRecord& record) {
    std::vector<int> numbers;
    for (const RecordedMessage& m : record.messages()) numbers.push_back(numberOf(m.bytes));
    return numbers;
}

TEST(MidiRecord, SentMessagesShowOnlyOnceDrainedAndInTheirOrder) {
    MidiRecord record;
    record.recordSent(numbered(1), at(1));
    record.recordSent(numbered(2), at(2));
    EXPECT_TRUE(record.messages().empty());
    // Drain returns how many messages it moved this time, not how many the record holds.
    EXPECT_EQ(record.drain(), 2u);
    record.recordSent(numbered(3), at(3));
    EXPECT_EQ(record.drain(), 1u);
    EXPECT_EQ(record.drain(), 0u);
    EXPECT_EQ(numbersIn(record), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(record.messages()[2].time, at(3));
    EXPECT_EQ(record.messages()[2].direction, Direction::Sent);
    EXPECT_EQ(record.firstSerial(), 0);
    // One past the last serial, so the end minus the first is the number of messages kept.
    EXPECT_EQ(record.endSerial(), 3);
}

TEST(MidiRecord, AReceivedMessageComesAfterTheSentOnesBeforeIt) {
    MidiRecord record;
    record.recordSent(numbered(1), at(1));
    // The first message has not been drained yet, but must still come before this one.
    record.recordReceived(numbered(2), at(2));
    record.recordSent(numbered(3), at(3));
    record.drain();
    EXPECT_EQ(numbersIn(record), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(record.messages()[1].direction, Direction::Received);
}

TEST(MidiRecord, KeepsTheLastTenThousandAcrossTheRingsWrapAround) {
    MidiRecord record;
    // Filling every slot of the ring before a drain loses nothing; one more is refused.
    for (int n = 0; n < int(MidiRecord::Capacity); ++n) record.recordSent(numbered(n), at(n));
    // The refused message is counted as lost and gets no serial; that is why the end below is
    // 25,005 and not one more.
    record.recordSent(numbered(99), at(0));
    EXPECT_EQ(record.lost(), 1);
    EXPECT_EQ(record.drain(), MidiRecord::Capacity);
    // In batches, past the end of the ring's slots, the oldest leave the record.
    for (int n = int(MidiRecord::Capacity); n < 25'005; ++n) {
        record.recordSent(numbered(n), at(n));
        // Drains often enough that the ring never fills, so no further message is lost.
        if (n % 700 == 0) record.drain();
    }
    record.drain();
    ASSERT_EQ(record.messages().size(), MidiRecord::Capacity);
    // 25,005 messages came in and 10,000 are kept, so the oldest left is number 15,005.
    EXPECT_EQ(record.firstSerial(), 15'005);
    EXPECT_EQ(record.endSerial(), 25'005);
    const auto numbers = numbersIn(record);
    // The expected number wraps as well: at i = 1379 the sum is 16384 and the message reads 0.
    for (std::size_t i = 0; i < numbers.size(); ++i) ASSERT_EQ(numbers[i], int(15'005 + i) % (128 * 128)) << i;
    EXPECT_EQ(record.messages().back().time, at(25'004));
    // Messages that leave the record because of their age do not count as lost.
    EXPECT_EQ(record.lost(), 1);
}

TEST(MidiRecord, PausedItDropsWhatArrivesAndClearedItStartsEmpty) {
    MidiRecord record;
    record.recordSent(numbered(1), at(1));
    record.drain();
    record.setPaused(true);
    record.recordSent(numbered(2), at(2));
    record.recordReceived(numbered(3), at(3));
    // What came during the pause was dropped, not held back, so nothing turns up once the pause is
    // over.
    EXPECT_EQ(record.drain(), 0u);
    record.setPaused(false);
    record.recordSent(numbered(4), at(4));
    record.drain();
    EXPECT_EQ(numbersIn(record), (std::vector<int>{1, 4}));

    record.recordSent(numbered(5), at(5));  // not drained yet: cleared with the rest
    record.clear();
    EXPECT_TRUE(record.messages().empty());
    EXPECT_EQ(record.drain(), 0u);
    // Equal serials mean an empty range, whether or not the count starts again from 0.
    EXPECT_EQ(record.firstSerial(), record.endSerial());
}

}  // namespace
}  // namespace velto
