/*
 * Checks how the output queue paces, merges, orders and drops MIDI messages by comparing what
 * reaches a recording port with expected logs. Tests on FakeLink use no real time: send() and
 * sendAt() hand messages in, runUntil() moves a fake clock to the wake time pump() returns, and
 * record() turns what arrived into lines of microseconds and hex. The OutputQueueThread tests call
 * start() instead and run on the real steady clock, polling status() for a bounded time. The
 * expected times come from the byte budget: at 3125 bytes per second, one byte takes 320 us.
 */
#include "midi/output_queue.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "midi/messages.h"
#include "midi/midi_link.h"
#include "support/recording_port.h"

namespace velto {
namespace {

using namespace std::chrono_literals;
using Log = std::vector<std::string>;

TimePoint at(std::chrono::microseconds t) { return TimePoint{} + t; }

// A voice image whose bytes differ from those of another `seed`.
Bytes image(int seed) {
    Bytes bytes(381);
    // Masking with 0x7F keeps the values valid as SysEx data. Seeds less than 128 apart differ at
    // every index, so a merged dump shows which image supplied which byte.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t((i * 7 + seed) & 0x7F);
    return bytes;
}

// The voice dump ending at `address`.
Bytes dump(int voice, int address, int seed = 0) { return msg::voiceDump(voice, image(seed), address + 1); }
Bytes effect(int low, int value) { return msg::xgParameter(0x02, 0x01, low, {value}); }
const Bytes NoteOn{0x90, 0x3C, 0x64};
const Bytes NoteOff{0x80, 0x3C, 0x00};
const Bytes allNotesOff{0xB0, 0x7B, 0x00};

// Short messages in full; dumps by their header and the count of bytes after it.
std::string describe(const Bytes& m) {
    if (m.size() <= 12) return hexText(m);
    return hexText(Bytes(m.begin(), m.begin() + 9)) + " +" + std::to_string(m.size() - 9);
}
// The byte at `address` is included, so this dump carries 17 voice bytes. With 9 header bytes and
// the closing F7 it has 27 bytes, or 8640 us on the wire.
const std::string Dump0End0x10 = "F0 43 00 4B 02 7D 11 00 00 +18";  // dump(0, 0x10)

// The queue on a fake clock in front of a recording port.
struct FakeLink {
    test::RecordingOutput out;
    TimePoint now{};
    OutputQueue queue;
    std::vector<Bytes> wire;  // every message sent, in full

    // The clock lambda captures `this`, so a FakeLink must stay where it was built. The port is
    // opened here because the queue discards messages while it is closed.
    explicit FakeLink(Pacing pacing = {}) : queue(out, pacing, [this] { return now; }) { out.open(); }

    // Pumps at each time the queue asks for, up to `end`; returns what went,
    // as "<microseconds> <message>".
    Log runUntil(TimePoint end) {
        Log log;
        for (;;) {
            // Pumping comes before the comparison with `end`, so messages due exactly at `end`
            // still go out. `now` stays at the last pumped moment and does not jump to `end`.
            const TimePoint wake = queue.pump(now);
            record(log);
            if (wake > end) return log;
            now = wake;
        }
    }
    // pump() returns TimePoint::max() when nothing is left to wait for. The end lies a second
    // below that so `wake > end` can become true; with max() itself the loop would not finish.
    Log runToEnd() { return runUntil(TimePoint::max() - 1s); }
    // What the calls so far sent at once.
    Log sentNow() {
        // There is no pump() here, so the log shows what the queue calls released by themselves,
        // stamped with the current `now`.
        Log log;
        record(log);
        return log;
    }

private:
    void record(Log& log) {
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now - TimePoint{}).count();
        for (const Bytes& m : out.sent) {
            log.push_back(std::to_string(micros) + " " + describe(m));
            wire.push_back(m);
        }
        // Without this, the next call would log the same messages again under a later time.
        out.sent.clear();
    }
};

// ---- pacing

struct SequenceCase {
    const char* name;
    std::vector<Bytes> sent;  // all at time 0
    Log expected;
};

TEST(OutputQueuePacing, SpendsTheByteBudgetAndWaitsAfterDumpsAndSystemOn) {
    // The 27-byte dump ends at 8640 us and its 120 ms rest at 128640; the 9 bytes of System On end
    // at 2880 and its 50 ms rest at 52880. In the last two cases the note overtakes edits queued
    // before it, but neither the dump already on the wire nor the rest after System On.
    const SequenceCase cases[] = {
        {"three bytes take 960 us at 3125 bytes/s",
         {{0xB0, 0x07, 0x64}, {0xB0, 0x07, 0x65}, {0xC0, 0x05}, {0xB0, 0x07, 0x66}},
         {"0 B0 07 64", "960 B0 07 65", "1920 C0 05", "2560 B0 07 66"}},
        {"a dump holds the next edit 120 ms after its last byte",
         {dump(0, 0x10), {0xC0, 0x00}},
         {"0 " + Dump0End0x10, "128640 C0 00"}},
        {"XG System On holds everything 50 ms, notes too",
         {msg::xgSystemOn(), msg::xgAllParameterReset(), NoteOn},
         {"0 F0 43 10 4C 00 00 7E 00 F7", "52880 90 3C 64", "53840 F0 43 10 4C 00 00 7F 00 F7"}},
        {"a note waits for the dump on the wire, not for the gap or a waiting dump",
         {dump(0, 0x10), dump(1, 0x10), NoteOn},
         {"0 " + Dump0End0x10, "8640 90 3C 64", "128640 F0 43 00 4B 02 7D 11 01 00 +18"}},
    };
    for (const auto& c : cases) {
        FakeLink link;
        for (const Bytes& m : c.sent) link.queue.send(m);
        EXPECT_EQ(link.runToEnd(), c.expected) << c.name;
    }
}

TEST(OutputQueuePacing, SettingsChangeTheBudgetAndTheGaps) {
    // At 31250 bytes per second a byte takes 32 us. The dump's 864 us plus its 10 ms rest give
    // 10864; System On's 288 us plus its 5 ms rest then give 16152.
    FakeLink link{Pacing{true, 31250, 10ms, 5ms}};
    link.queue.send(dump(0, 0x10));
    link.queue.send(msg::xgSystemOn());
    link.queue.send({0xC0, 0x01});
    EXPECT_EQ(link.runToEnd(), (Log{"0 " + Dump0End0x10, "10864 F0 43 10 4C 00 00 7E 00 F7", "16152 C0 01"}));
}

TEST(OutputQueuePacing, UnpacedPassesEverythingThroughAtOnceInOrder) {
    FakeLink link{Pacing{.paced = false}};
    MidiLink midi{link.queue};
    midi.sendSysEx(dump(3, 0xD9));
    midi.cleanUp(3, 0);
    midi.sendShortMessage(0x90, 0x3C, 0x64);
    midi.allNotesOff(0);
    EXPECT_EQ(link.sentNow(), (Log{"0 F0 43 00 4B 02 7D 11 03 00 +219", "0 F0 43 10 4C 00 00 7E 00 F7", "0 B0 00 3F",
                                   "0 B0 20 00", "0 C0 03", "0 90 3C 64", "0 B0 7B 00"}));
    EXPECT_EQ(link.wire.front(), dump(3, 0xD9));
}

TEST(OutputQueuePacing, TurningPacingOffReleasesWhatWaits) {
    FakeLink link;
    link.queue.send(dump(0, 0x10));
    link.queue.send({0xC0, 0x02});
    EXPECT_EQ(link.sentNow(), (Log{"0 " + Dump0End0x10}));
    // Paced, the program change would wait until 128640 us. setPacing() releases it by itself: the
    // log has it at time 0 with no pump in between.
    link.queue.setPacing(Pacing{.paced = false});
    EXPECT_EQ(link.sentNow(), (Log{"0 C0 02"}));
}

// ---- merging

// Everything queued while a dump is on the wire, and what follows it.
TEST(OutputQueueMerging, MergesWaitingEditsOfOneTargetWhereNothingBetweenDependsOnThem) {
    const std::string Dump0 = "F0 43 00 4B 02 7D 11 00 00 ";
    // A merged message takes the place of the earlier one. In the second case the dump up to 0xD9
    // replaces the one up to 0x60, giving 218 voice bytes and F7 (+219), and so leaves before the
    // bank and program messages queued between them. Where a message in between may not be
    // overtaken, such as System On, both stay.
    const SequenceCase cases[] = {
        {"one dump per voice waits",
         {dump(0, 0x60), dump(1, 0x30), dump(0, 0x40), dump(1, 0x20)},
         {Dump0 + "+98", "F0 43 00 4B 02 7D 11 01 00 +50"}},
        {"the program change stays after the dump of its voice",
         {dump(0, 0x60), {0xB0, 0x00, 0x3F}, {0xB0, 0x20, 0x00}, {0xC0, 0x00}, dump(0, 0xD9)},
         {Dump0 + "+219", "B0 00 3F", "B0 20 00", "C0 00"}},
        {"a dump passes effect parameters",
         {dump(0, 0x60), effect(0x42, 5), dump(0, 0x70)},
         {Dump0 + "+114", "F0 43 10 4C 02 01 42 05 F7"}},
        {"XG System On keeps two dumps of one voice apart",
         {dump(0, 0x60), msg::xgSystemOn(), dump(0, 0x70)},
         {Dump0 + "+98", "F0 43 10 4C 00 00 7E 00 F7", Dump0 + "+114"}},
        {"an effect parameter merges with its address, the newer value wins",
         {effect(0x42, 5), effect(0x42, 6), effect(0x44, 1), dump(0, 0x60), effect(0x44, 2)},
         {"F0 43 10 4C 02 01 42 06 F7", "F0 43 10 4C 02 01 44 02 F7", Dump0 + "+98"}},
        {"another effect message keeps an address's changes apart",
         {effect(0x42, 5), msg::xgParameter(0x02, 0x01, 0x40, {0x05, 0x00}), effect(0x42, 6)},
         {"F0 43 10 4C 02 01 42 05 F7", "F0 43 10 4C 02 01 40 05 00 F7", "F0 43 10 4C 02 01 42 06 F7"}},
        {"a part parameter merges with its address, the newer value wins",
         {msg::xgParameter(0x08, 0x02, 0x0B, {0x10}), msg::xgParameter(0x08, 0x02, 0x0B, {0x12}), dump(0, 0x60),
          msg::xgParameter(0x08, 0x02, 0x09, {0x08, 0x00}), msg::xgParameter(0x08, 0x02, 0x09, {0x07, 0x0F})},
         {"F0 43 10 4C 08 02 0B 12 F7", Dump0 + "+98", "F0 43 10 4C 08 02 09 07 0F F7"}},
        {"a drum setup parameter merges past a dump, not past another parameter",
         {msg::xgParameter(0x31, 0x24, 0x02, {0x10}), dump(0, 0x60), msg::xgParameter(0x31, 0x24, 0x02, {0x11}),
          msg::xgParameter(0x30, 0x24, 0x02, {0x11}), msg::xgParameter(0x31, 0x24, 0x02, {0x12})},
         {"F0 43 10 4C 31 24 02 11 F7", Dump0 + "+98", "F0 43 10 4C 30 24 02 11 F7", "F0 43 10 4C 31 24 02 12 F7"}},
        {"a part parameter stays behind the controllers and program changes before it",
         {msg::xgParameter(0x08, 0x00, 0x0B, {0x10}), {0xB0, 0x07, 0x40}, msg::xgParameter(0x08, 0x00, 0x0B, {0x12})},
         {"F0 43 10 4C 08 00 0B 10 F7", "B0 07 40", "F0 43 10 4C 08 00 0B 12 F7"}},
        {"other XG parameters never merge",
         {msg::xgParameter(0x00, 0x00, 0x04, {0x10}), msg::xgParameter(0x00, 0x00, 0x04, {0x11})},
         {"F0 43 10 4C 00 00 04 10 F7", "F0 43 10 4C 00 00 04 11 F7"}},
    };
    for (const auto& c : cases) {
        FakeLink link;
        // Dump 5 occupies the wire, so the messages of the case wait together and can merge.
        // sentNow() then takes it out of the log, which keeps it out of `after`.
        link.queue.send(dump(5, 0x10));
        link.sentNow();
        for (const Bytes& m : c.sent) link.queue.send(m);
        Log after;
        for (const std::string& line : link.runToEnd()) after.push_back(line.substr(line.find(' ') + 1));
        EXPECT_EQ(after, c.expected) << c.name;
    }
}

TEST(OutputQueueMerging, TheLongerDumpWinsWithTheNewerBytesFirst) {
    FakeLink link;
    link.queue.send(dump(5, 0x10));
    link.queue.send(dump(0, 0xD9, 1));
    link.queue.send(dump(0, 0x20, 2));
    link.queue.send(dump(0, 0x08, 3));
    EXPECT_EQ(link.queue.status().waitingDumps, 1);
    EXPECT_EQ(link.queue.status().merged, 2);
    link.runToEnd();
    ASSERT_EQ(link.wire.size(), 2u);
    // Bytes 0 to 8 come from seed 3, 9 to 32 from seed 2 and 33 to 217 from seed 1: the newest
    // dump that covers a position supplies it, and the longest sets the length.
    Bytes expected = image(1);
    std::copy_n(image(2).begin(), 0x21, expected.begin());
    std::copy_n(image(3).begin(), 0x09, expected.begin());
    EXPECT_EQ(link.wire[1], msg::voiceDump(0, expected, 0xDA));
}

// ---- sharing the wire with notes

TEST(OutputQueueSharing, AnEditStartsWhereItEndsBeforeTheNextNote) {
    FakeLink link;
    link.queue.sendAt(NoteOn, at(50ms));
    // Started at 0 it would end at 72.96 ms, past the note at 50 ms, so it waits. Behind that
    // note's 960 us it runs from 50.96 to 123.92 ms, clear of the note off at 200 ms.
    link.queue.send(dump(0, 0xD9));  // 72.96 ms on the wire
    link.queue.sendAt(NoteOff, at(200ms));
    EXPECT_EQ(link.runToEnd(), (Log{"50000 90 3C 64", "50960 F0 43 00 4B 02 7D 11 00 00 +219", "200000 80 3C 00"}));
}

TEST(OutputQueueSharing, AnEditHeldLongestGoesAndTheNotesFollowIt) {
    FakeLink link;
    for (int t = 0; t <= 260; t += 20) link.queue.sendAt({0x90, std::uint8_t(t / 20), 0x64}, at(t * 1ms));
    link.queue.send(dump(0, 0xD9));
    // The dump fits nowhere between notes 20 ms apart, so after 150 ms of waiting it goes anyway
    // and ends at 222.96 ms. The notes due at 160, 180, 200 and 220 ms follow back to back, 960 us
    // apart, and the one at 240 ms is on time again.
    EXPECT_EQ(
        link.runUntil(at(260ms)),
        (Log{"0 90 00 64", "20000 90 01 64", "40000 90 02 64", "60000 90 03 64", "80000 90 04 64", "100000 90 05 64",
             "120000 90 06 64", "140000 90 07 64", "150000 F0 43 00 4B 02 7D 11 00 00 +219", "222960 90 08 64",
             "223920 90 09 64", "224880 90 0A 64", "225840 90 0B 64", "240000 90 0C 64", "260000 90 0D 64"}));
}

// ---- timed messages

TEST(OutputQueueTimed, ReleasesAtEachDeadlineInDeadlineOrder) {
    FakeLink link{Pacing{.paced = false}};
    link.queue.sendAt({0x90, 0x03, 0x64}, at(30ms));
    link.queue.sendAt({0x90, 0x01, 0x64}, at(10ms));
    link.queue.sendAt({0x90, 0x02, 0x64}, at(10ms));
    EXPECT_EQ(link.queue.pump(at(9999us)), at(10ms));
    EXPECT_EQ(link.sentNow(), Log{});
    // Equal deadlines keep the order of queueing, 01 before 02, while the note queued first of all
    // waits for its 30 ms.
    EXPECT_EQ(link.runUntil(at(20ms)), (Log{"10000 90 01 64", "10000 90 02 64"}));
    // An untimed note goes now, ahead of the later deadline; edits do not wait for it.
    link.now = at(15ms);
    link.queue.send(allNotesOff);
    link.queue.send({0xC0, 0x01});
    EXPECT_EQ(link.sentNow(), (Log{"15000 B0 7B 00", "15000 C0 01"}));
    EXPECT_EQ(link.runToEnd(), (Log{"30000 90 03 64"}));
}

TEST(OutputQueueTimed, AnUntimedNoteFollowsTimedOnesAlreadyDue) {
    FakeLink link{Pacing{.paced = false}};
    link.queue.sendAt(NoteOn, at(10ms));
    link.now = at(12ms);  // the sending thread has not woken yet
    // This call also releases the overdue NoteOn, and does so first. In the opposite order the
    // note would start after All Notes Off and keep sounding.
    link.queue.send(allNotesOff);
    EXPECT_EQ(link.sentNow(), (Log{"12000 90 3C 64", "12000 B0 7B 00"}));
}

TEST(OutputQueueTimed, FlushDropsWaitingNotesButKeepsEdits) {
    FakeLink link;
    link.queue.send(dump(0, 0x10));
    link.queue.sendAt(NoteOn, at(5ms));
    link.queue.sendAt(NoteOff, at(50ms));
    link.queue.send(dump(1, 0x10));
    // The count covers the two timed notes. Flushed notes do not add to `dropped`, which is still
    // 0 at the end.
    EXPECT_EQ(link.queue.flush(), 2);
    link.queue.send(allNotesOff);
    EXPECT_EQ(link.runToEnd(), (Log{"0 " + Dump0End0x10, "8640 B0 7B 00", "128640 F0 43 00 4B 02 7D 11 01 00 +18"}));
    EXPECT_EQ(link.queue.status().dropped, 0);
}

// A stop flushes right after it queued All Notes Off; the wire is busy with a
// dump, so the silencers still wait: they stay, in order, and only the notes go.
TEST(OutputQueueTimed, FlushKeepsTheSilencersThatWaitInTheirOrder) {
    FakeLink link;
    link.queue.send(dump(0, 0x10));
    link.queue.sendAt(NoteOn, at(5ms));
    link.queue.send(allNotesOff);
    link.queue.send({0xB0, 0x78, 0x00});  // All Sound Off
    link.queue.send({0xB0, 0x79, 0x00});  // Reset All Controllers
    link.queue.sendAt(NoteOff, at(50ms));
    EXPECT_EQ(link.queue.flush(), 2);
    // All Notes Off and All Sound Off go like notes, as soon as the wire is free. Reset All
    // Controllers goes like an edit and also waits out the 120 ms rest after the dump.
    EXPECT_EQ(link.runToEnd(), (Log{"0 " + Dump0End0x10, "8640 B0 7B 00", "9600 B0 78 00", "128640 B0 79 00"}));
}

// ---- the port behind

TEST(OutputQueuePort, ForwardsTheDeviceAndDiscardsWhileClosed) {
    FakeLink link;
    link.out.devices = {"Velto Out", "Synth"};
    EXPECT_EQ(link.queue.deviceCount(), 1);
    EXPECT_EQ(link.queue.deviceName(0), "Synth");
    link.queue.send(dump(0, 0x10));
    link.queue.send(dump(1, 0x10));
    link.queue.sendAt(NoteOn, at(1s));
    EXPECT_EQ(link.sentNow(), (Log{"0 " + Dump0End0x10}));
    link.queue.close();
    EXPECT_FALSE(link.queue.isOpen());
    // The first dump has already left; the second dump and the timed note were waiting, and
    // close() drops and counts both.
    EXPECT_EQ(link.queue.status().dropped, 2);
    EXPECT_EQ(link.queue.status().waiting, 0);
    link.queue.send({0xC0, 0x01});
    link.queue.setDevice(0);
    EXPECT_EQ(link.queue.device(), 0);
    link.out.failOpen = true;
    EXPECT_FALSE(link.queue.open());
    EXPECT_EQ(link.queue.lastError(), "The device is busy.");
    link.out.failOpen = false;
    EXPECT_TRUE(link.queue.open());
    link.queue.reset();
    link.queue.stop();
    // This is the dropped note's own deadline, so the log would show that note if close() had left
    // it queued.
    link.now = at(1s);
    link.queue.send({0xC0, 0x02});
    EXPECT_EQ(link.runToEnd(), (Log{"1000000 C0 02"}));
    EXPECT_EQ(link.out.actions, (std::vector<std::string>{"open -1", "close", "open 0", "open 0", "reset", "stop"}));
}

TEST(OutputQueueThread, TheSendingThreadReleasesTimedMessages) {
    test::RecordingOutput out;
    out.open();
    OutputQueue queue{out, Pacing{.paced = false}};
    queue.start();
    const TimePoint now = steadyNow();  // one time base: the order is the deadlines', not the calls'
    queue.sendAt(NoteOff, now + 40ms);
    queue.sendAt(NoteOn, now + 20ms);
    for (int i = 0; i < 500 && queue.status().waiting > 0; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(queue.status().waiting, 0);
    EXPECT_EQ(out.take(), (std::vector<std::string>{"90 3C 64", "80 3C 00"}));
}

// The thread sleeps until the first note is due; one queued for sooner wakes it.
TEST(OutputQueueThread, ASoonerNoteWakesTheThreadAsleepUntilALaterOne) {
    test::RecordingOutput out;
    out.open();
    OutputQueue queue{out, Pacing{.paced = false}};
    queue.start();
    queue.sendAt(NoteOff, steadyNow() + 60s);
    std::this_thread::sleep_for(10ms);  // asleep until the note off's moment
    queue.sendAt(NoteOn, steadyNow() + 20ms);
    // The note off stays a minute away, so the loop ends at one waiting message. If the thread
    // slept on, the loop would give up after about 5 s and nothing would have been taken.
    for (int i = 0; i < 500 && queue.status().waiting > 1; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(out.take(), std::vector<std::string>{"90 3C 64"});
}

// A port whose send() holds on to the first message until the test lets go
// (or ten seconds pass, so a queue that waits for it fails rather than hangs).
class HoldingOutput : public test::RecordingOutput {
public:
    void send(const Bytes& message) override {
        std::unique_lock lock(mutex_);
        if (++entered_ == 1) {
            changed_.notify_all();
            // wait_for() releases the mutex while it waits, which lets holding(), letGo() and
            // taken() run in the meantime. The predicate also covers a letGo() that came before
            // the wait began.
            changed_.wait_for(lock, 10s, [this] { return letGo_; });
            holding_ = false;
        }
        taken_.push_back(hexText(message));
    }
    void waitUntilHolding() {
        std::unique_lock lock(mutex_);
        ASSERT_TRUE(changed_.wait_for(lock, 10s, [this] { return entered_ > 0; }));
    }
    bool holding() {
        std::lock_guard lock(mutex_);
        return holding_;
    }
    void letGo() {
        std::lock_guard lock(mutex_);
        letGo_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> taken() {
        std::lock_guard lock(mutex_);
        return taken_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    // True even before a message arrives, so holding() tells something only after
    // waitUntilHolding(). It turns false once the first send() is let go or times out.
    bool holding_ = true;
    bool letGo_ = false;
    std::vector<std::string> taken_;
};

// Paced, the sending thread is in the port: queueing and status still return
// at once, and what was queued follows in order once the port is back.
TEST(OutputQueueThread, QueueingReturnsWhileTheSendingThreadIsInThePort) {
    HoldingOutput out;
    out.open();
    OutputQueue queue{out};
    std::vector<std::string> tapped;
    queue.setTap([&](const Bytes& m, TimePoint) { tapped.push_back(hexText(m)); });
    queue.start();
    queue.sendAt(NoteOn, steadyNow() + 5ms);
    out.waitUntilHolding();

    queue.send({0xC0, 0x05});
    queue.sendAt(NoteOff, steadyNow());
    EXPECT_EQ(queue.flush(), 1);
    queue.sendAt(NoteOff, steadyNow());
    // These are the program change, the second NoteOff and the NoteOn still inside the port: a
    // message counts as waiting until the port has returned. flush() could not take that NoteOn
    // back, hence its count of 1.
    EXPECT_EQ(queue.status().waiting, 3);
    EXPECT_TRUE(queue.isOpen());
    EXPECT_TRUE(out.holding()) << "a call waited for the port";

    out.letGo();
    EXPECT_TRUE(queue.waitUntilSent(5s));
    for (int i = 0; i < 500 && queue.status().waiting > 0; ++i) std::this_thread::sleep_for(10ms);
    queue.setTap(nullptr);  // waits for a tap call in progress, so `tapped` is whole
    const std::vector<std::string> inOrder{"90 3C 64", "80 3C 00", "C0 05"};
    EXPECT_EQ(out.taken(), inOrder);
    EXPECT_EQ(tapped, inOrder);
}

}  // namespace
}  // namespace velto
