/*
 * Puts short messages into a scripted input and checks what Play sends on: which part a note goes
 * to, how many bytes a message has, and what a note-on does during a run. Messages wait in a queue
 * that the handler empties in batches, posting the remainder as later work. The running status and
 * the list of held notes outlast a single call, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace velto::test {
namespace {

class InputRoutingTest : public PlayTest {
protected:
    // Queues everything before the one handler call, so the messages are read as one batch, and
    // takes the output so that the next call starts from an empty list.
    Sent echo(std::initializer_list<ShortMessage> messages) {
        for (const ShortMessage& m : messages) in.waiting.push_back(m);
        play.onInputMessage();
        return out.take();
    }
};

struct Echo {
    ShortMessage in;
    const char* out;  // empty: nothing goes out
};

TEST_F(InputRoutingTest, EchoesEveryMessageWithItsOwnLengthAndNotesOnTheCurrentPart) {
    session.currentPart = 0;
    const Echo echoes[] = {
        {{0x95, 60, 100}, "90 3C 64"},  // note-on: to the current part
        {{0x85, 60, 64}, "80 3C 40"},   // note-off too
        {{0xB5, 7, 90}, "B5 07 5A"},    // other channel messages keep their status
        {{0xE5, 0, 64}, "E5 00 40"},
        {{0xC5, 9, 0}, "C5 09"},   // program change: two bytes
        {{0xD5, 80, 0}, "D5 50"},  // channel pressure: two bytes
        {{0xF8, 0, 0}, "F8"},      // real time: one byte
        {{0xF6, 0, 0}, "F6"},
        {{0xF0, 0x7E, 0x7F}, ""},  // SysEx is not echoed
        {{0xF7, 0, 0}, ""},
    };
    for (const Echo& e : echoes) {
        const Sent sent = echo({e.in});
        EXPECT_EQ(sent, std::string(e.out).empty() ? Sent{} : Sent{e.out}) << hexText({std::uint8_t(e.in.status)});
    }
    EXPECT_TRUE(in.waiting.empty());
}

TEST_F(InputRoutingTest, MessagesWithoutAStatusTakeTheRunningStatus) {
    EXPECT_EQ(echo({{0x3C, 0x40, 0}}), Sent{}) << "no running status yet: dropped";
    // A first byte below 80 hex is data, so 3E 40 is read as a note-on under the earlier 92. The
    // F8 in between leaves the running status in place.
    EXPECT_EQ(echo({{0x92, 0x3C, 0x40}, {0x3E, 0x40, 0}, {0xF8, 0, 0}, {0x40, 0x40, 0}}),
              (Sent{"90 3C 40", "90 3E 40", "F8", "90 40 40"}));
    EXPECT_EQ(echo({{0xC1, 5, 0}, {0x06, 0, 0}}), (Sent{"C1 05", "C1 06"}));
    EXPECT_EQ(echo({{0xF6, 0, 0}, {0x07, 0, 0}}), (Sent{"F6"})) << "a system message ends the running status";
}

TEST_F(InputRoutingTest, WhileRunningANoteOnTransposesCapturesAndEndsTheNotesFirst) {
    transport.startStop.click();
    out.sent.clear();
    session.currentPart = 2;
    EXPECT_EQ(echo({{0x90, 62, 90}}), (Sent{"B2 7B 00", "92 3E 5A"}));
    // The transposition is the distance from middle C: 62 - 60 = 2.
    EXPECT_EQ(seq.inputTranspose, 2);
    EXPECT_EQ(arp.count, 1);
    EXPECT_EQ(echo({{0x90, 67, 0}}), (Sent{"B2 7B 00", "92 43 00"}));
    EXPECT_EQ(seq.inputTranspose, 7) << "a note-on of velocity 0 transposes";
    EXPECT_EQ(arp.count, 1) << "but is not captured";
    EXPECT_EQ(echo({{0x80, 62, 0}}), (Sent{"82 3E 00"}));
}

TEST_F(InputRoutingTest, AFloodIsReadInBoundedBatchesOneTurnOfTheEventLoopEach) {
    for (int i = 0; i < 150; ++i) in.waiting.push_back({0xB0, 1, i % 128});
    play.onInputMessage();
    EXPECT_EQ(out.sent.size(), std::size_t(InputRouting::BatchSize));
    ASSERT_EQ(posted.size(), 1u);
    play.onInputMessage();
    EXPECT_EQ(out.sent.size(), std::size_t(InputRouting::BatchSize)) << "the rest waits for its turn";
    // Work posted while this runs waits for the next runPosted, so each call reads one batch.
    runPosted();
    EXPECT_EQ(out.sent.size(), std::size_t(2 * InputRouting::BatchSize));
    runPosted();
    EXPECT_EQ(out.sent.size(), 150u);
    EXPECT_TRUE(posted.empty());
    const Sent sent = out.take();
    // The last message carries 149 % 128 = 21, which is 15 in hex.
    EXPECT_EQ(sent[149], "B0 01 15") << "in order, none lost";
}

TEST_F(InputRoutingTest, AnInputThatGoesAwayWhileKeysAreHeldHasItsNotesEnded) {
    in.devices = {"Keys", "Pads"};
    in.setDevice(1);
    in.open();
    play.watchInput();
    watch.tick();  // the open device is noted
    echo({{0x90, 60, 100}, {0x90, 64, 100}, {0x80, 64, 0}});
    session.currentPart = 5;
    echo({{0x90, 67, 100}});
    // The device now has index 0 instead of 1, so it must be recognised by its name, not by its
    // place.
    in.devices = {"Pads"};  // moved, still there
    watch.tick();
    EXPECT_TRUE(in.isOpen());
    EXPECT_TRUE(out.sent.empty());

    in.devices = {"Keys"};
    watch.tick();
    // Each note ends on the part it began on, 60 on part 0 and 67 on part 5. Note 64 was released
    // before, so it gets no second note-off.
    EXPECT_EQ(out.take(), (Sent{"80 3C 00", "85 43 00"}));
    EXPECT_EQ(status.caption(), "The MIDI input \"Pads\" went away; the notes it held were ended.");
    EXPECT_FALSE(in.isOpen());
    watch.tick();
    EXPECT_TRUE(out.sent.empty());
}

}  // namespace
}  // namespace velto::test
