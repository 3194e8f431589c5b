// The output port on a real JACK server, captured as a sound module would.

#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "event_loop.h"
#include "jack_capture.h"
#include "jack_server.h"

namespace velto::test {
namespace {

const Bytes Note{0x90, 0x3C, 0x64};

// A voice edit's size: F0, 198 data bytes, F7.
Bytes longSysEx() {
    Bytes message{0xF0};
    for (int i = 0; i < 198; ++i) message.push_back(static_cast<std::uint8_t>(i & 0x7F));
    message.push_back(0xF7);
    return message;
}

int deviceContaining(OutputPort& out, const std::string& part) {
    const int count = out.deviceCount();
    for (int device = 0; device < count; ++device)
        if (out.deviceName(device).find(part) != std::string::npos) return device;
    return -2;
}

TEST(RtMidiOutput, OwnPortDeliversShortMessagesAndSysExByteForByte) {
    RtMidiOutputPort out(windowPoster(), JackOnly);
    EXPECT_EQ(out.deviceName(-1), "Velto Out");
    out.setDevice(-1);
    ASSERT_TRUE(out.open()) << out.lastError();
    JackCapture capture;
    ASSERT_TRUE(capture.connectTo("Velto Out"));

    out.send(Note);
    out.reset();
    out.stop();
    out.send(longSysEx());  // reset and stop leave the port open and sending

    EXPECT_TRUE(out.isOpen());
    EXPECT_EQ(capture.until(hexText(longSysEx())), (std::vector<std::string>{hexText(Note), hexText(longSysEx())}));
}

TEST(RtMidiOutput, OpensTheListedDeviceAfterPortsComeAndGo) {
    auto first = std::make_unique<JackCapture>("First In");
    JackCapture second("Second In");
    RtMidiOutputPort out(windowPoster(), JackOnly);
    const int firstDevice = deviceContaining(out, "First In");
    const int secondDevice = deviceContaining(out, "Second In");
    ASSERT_GE(firstDevice, 0);
    ASSERT_GT(secondDevice, firstDevice);

    first.reset();  // unplugged: the second moves up the system's list
    out.setDevice(secondDevice);
    ASSERT_TRUE(out.open()) << out.lastError();
    out.send(Note);
    EXPECT_EQ(second.until(hexText(Note)), std::vector<std::string>{hexText(Note)});

    out.setDevice(firstDevice);
    EXPECT_FALSE(out.open());
    EXPECT_FALSE(out.isOpen());
    EXPECT_NE(out.lastError().find("First In"), std::string::npos) << out.lastError();
}

// Ok in Midi > Setup with the same output chosen opens it again: whatever
// the user connected to "Velto Out" must stay connected.
TEST(RtMidiOutput, OpeningTheOpenDeviceAgainKeepsItsConnections) {
    RtMidiOutputPort out(windowPoster(), JackOnly);
    out.setDevice(-1);
    ASSERT_TRUE(out.open()) << out.lastError();
    JackCapture module;
    ASSERT_TRUE(module.connectTo("Velto Out"));

    out.deviceCount();  // the set-up panel reads the lists afresh
    ASSERT_TRUE(out.open()) << out.lastError();
    out.send(Note);

    EXPECT_EQ(module.until(hexText(Note)), std::vector<std::string>{hexText(Note)});
}

TEST(RtMidiOutput, SaysWhenTheJackServerGoesAndComesBackAndSendsAgain) {
    RtMidiOutputPort out(windowPoster(), JackOnly);
    std::vector<std::string> said;
    out.onStatus = [&](const std::string& text) { said.push_back(text); };
    out.setDevice(-1);
    ASSERT_TRUE(out.open()) << out.lastError();
    {
        JackCapture module;
        ASSERT_TRUE(module.connectTo("Velto Out"));
        out.send(Note);
        ASSERT_EQ(module.until(hexText(Note)), std::vector<std::string>{hexText(Note)});
    }  // the module's own client goes with the server

    jackServer().stop();
    // Before the window thread hears of it, the port stops sending: RtMidi
    // would wait for ever on a full buffer that no server empties.
    for (int wait = 0; wait < 500 && out.isOpen(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(out.isOpen());
    for (int dump = 0; dump < 100; ++dump) out.send(longSysEx());
    EXPECT_TRUE(said.empty());
    ASSERT_TRUE(runUntil([&] { return !said.empty(); })) << "the loss was not reported";
    EXPECT_EQ(said, std::vector<std::string>{"The JACK server has gone away; the MIDI output \"Velto Out\" is "
                                             "closed until it is back."});
    EXPECT_FALSE(out.isOpen());
    out.send(Note);  // discarded, as on any closed port

    ASSERT_TRUE(jackServer().start());
    ASSERT_TRUE(runUntil([&] { return said.size() == 2; })) << "the return was not reported";
    EXPECT_EQ(said.back(), "The JACK server is back; the MIDI output \"Velto Out\" is open again.");
    EXPECT_TRUE(out.isOpen());
    JackCapture module;
    ASSERT_TRUE(module.connectTo("Velto Out"));
    out.send(longSysEx());
    EXPECT_EQ(module.until(hexText(longSysEx())), std::vector<std::string>{hexText(longSysEx())});
}

}  // namespace
}  // namespace velto::test
