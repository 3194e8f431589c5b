/*
 * Compares the MIDI bytes that are built, and those that reach an output, with their hex text. The
 * message builders are tested directly; MidiLink is tested through a RecordingOutput, whose take
 * gives what was sent as one string per message. The output passes nothing on until it is opened,
 * so LinkTest opens it before each test.
 */
#include <gtest/gtest.h>

#include "midi/messages.h"
#include "midi/midi_link.h"
#include "support/recording_port.h"

namespace velto {
namespace {

struct MessageCase {
    const char* name;
    Bytes message;
    const char* hex;
};

TEST(XgMessages, BuildTheirBytes) {
    // Two-byte values are split into groups of seven bits, high group first: 7150 = 55 * 128 + 110
    // gives 37 6E, and 300 = 2 * 128 + 44 gives 02 2C.
    const MessageCase cases[] = {
        {"system on", msg::xgSystemOn(), "F0 43 10 4C 00 00 7E 00 F7"},
        {"parameter reset", msg::xgAllParameterReset(), "F0 43 10 4C 00 00 7F 00 F7"},
        {"variation system", msg::variationConnection(true), "F0 43 10 4C 02 01 5A 01 F7"},
        {"variation insertion", msg::variationConnection(false), "F0 43 10 4C 02 01 5A 00 F7"},
        {"mono", msg::monoPolyPart1(true), "F0 43 10 4C 08 00 05 00 F7"},
        {"poly", msg::monoPolyPart1(false), "F0 43 10 4C 08 00 05 01 F7"},
        {"two bytes 7150", msg::xgParameter14(2, 1, 0x42, 7150), "F0 43 10 4C 02 01 42 37 6E F7"},
        {"two bytes 300", msg::xgParameter14(2, 1, 0x46, 300), "F0 43 10 4C 02 01 46 02 2C F7"},
        {"two bytes 0", msg::xgParameter14(2, 1, 0x42, 0), "F0 43 10 4C 02 01 42 00 00 F7"},
    };
    for (const auto& c : cases) EXPECT_EQ(hexText(c.message), c.hex) << c.name;
}

TEST(VoiceDumpMessage, HeaderVoiceNumberDataAndEnd) {
    const Bytes voice{'I', 'n', 'i', 't'};
    EXPECT_EQ(hexText(msg::voiceDump(5, voice, 4)), "F0 43 00 4B 02 7D 11 05 00 49 6E 69 74 F7");
    EXPECT_EQ(hexText(msg::voiceDump(0, voice, 1)), "F0 43 00 4B 02 7D 11 00 00 49 F7");
    // Never reads past the data it is given.
    EXPECT_EQ(msg::voiceDump(0, voice, 100).size(), 9u + 4u + 1u);
}

class LinkTest : public ::testing::Test {
protected:
    test::RecordingOutput out;
    MidiLink link{out};
    void SetUp() override { out.open(); }
};

TEST_F(LinkTest, ProgramChangeSelectsTheUserBankFirst) {
    link.sendProgramChange(4, 2);
    // Both bank select messages must come before the program change, because a receiver applies
    // the bank when the program arrives.
    EXPECT_EQ(out.take(), (std::vector<std::string>{"B2 00 3F", "B2 20 00", "C2 04"}));
}

TEST_F(LinkTest, CleanUpIsSystemOnThenTheProgram) {
    link.cleanUp(5, 0);
    EXPECT_EQ(out.take(), (std::vector<std::string>{"F0 43 10 4C 00 00 7E 00 F7", "B0 00 3F", "B0 20 00", "C0 05"}));
}

TEST_F(LinkTest, NothingWithTheTopBitSetReachesTheWireInsideAMessage) {
    // The top bit is cleared inside the message, so 80 becomes 00 and FF becomes 7F, while the F0
    // and F7 around it stay. In the short message 200 is C8 and goes out as 48.
    link.sendSysEx({0xF0, 0x43, 0x00, 0x4B, 0x80, 0xFF, 0x7F, 0xF7});
    link.sendShortMessage(0x90, 200, 0x80);
    link.sendShortMessage(0xC0, 0x85);
    EXPECT_EQ(out.take(), (std::vector<std::string>{"F0 43 00 4B 00 7F 7F F7", "90 48 00", "C0 05"}));
}

TEST(ClosedPort, DiscardsWhatItIsGiven) {
    test::RecordingOutput out;
    MidiLink link{out};
    // Sent while closed, this is dropped and not kept for later: after opening, just the second
    // message appears.
    link.allNotesOff(0);
    out.open();
    link.allNotesOff(1);
    EXPECT_EQ(out.take(), (std::vector<std::string>{"B1 7B 00"}));
}

}  // namespace
}  // namespace velto
