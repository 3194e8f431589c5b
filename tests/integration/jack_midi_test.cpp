// The editor's own JACK ports on a real JACK server: each message at the
// frame of its moment, what the user connected made again by name when the
// server comes back, and what the server's loss kept from the module counted.

#include <cmath>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "event_loop.h"
#include "jack_capture.h"
#include "jack_server.h"
#include "midi/jack/jack_midi.h"
#include "midi/output_queue.h"

namespace velto::test {
namespace {

using namespace std::chrono_literals;

Bytes note(int i) { return {0x90, std::uint8_t(0x30 + i), 0x64}; }

// A voice edit's size: F0, 198 data bytes, F7.
Bytes longSysEx() {
    Bytes message{0xF0};
    for (int i = 0; i < 198; ++i) message.push_back(static_cast<std::uint8_t>(i & 0x7F));
    message.push_back(0xF7);
    return message;
}

bool waitFor(const std::function<bool()>& done) {
    for (int wait = 0; wait < 500 && !done(); ++wait) std::this_thread::sleep_for(10ms);
    return done();
}

struct JackMidiOutput : ::testing::Test {
    JackMidi jack{windowPoster()};
    std::vector<std::string> said;
    std::vector<long long> lost;

    void SetUp() override {
        jack.output.onStatus = [this](const std::string& text) { said.push_back(text); };
        jack.output.onMessagesLost = [this](long long count) { lost.push_back(count); };
        jack.output.setDevice(-1);
        ASSERT_TRUE(jack.output.open()) << jack.output.lastError();
    }
};

TEST_F(JackMidiOutput, DeliversShortMessagesAndSysExByteForByteInOrder) {
    EXPECT_EQ(jack.output.deviceName(-1), "Velto Out");
    JackCapture module;
    ASSERT_TRUE(module.connectTo("Velto Out"));

    jack.output.send(note(0));
    jack.output.send(longSysEx());
    jack.output.send(note(1));

    EXPECT_EQ(module.until(hexText(note(1))),
              (std::vector<std::string>{hexText(note(0)), hexText(longSysEx()), hexText(note(1))}));
}

// Through the unpaced queue, as the sequencer's notes go: 3.2 ms apart, so
// most fall inside a cycle rather than on its first frame.
TEST_F(JackMidiOutput, WritesEachTimedMessageAtTheFrameOfItsMoment) {
    JackCapture module;
    ASSERT_TRUE(module.connectTo("Velto Out"));
    Pacing unpaced;
    unpaced.paced = false;
    OutputQueue queue(jack.output, unpaced);
    queue.start();
    constexpr int Notes = 40;
    const auto spacing = 3200us;
    const TimePoint first = steadyNow() + 100ms;
    for (int i = 0; i < Notes; ++i) queue.sendAt(note(i), first + i * spacing);

    ASSERT_EQ(module.until(hexText(note(Notes - 1))).size(), std::size_t(Notes));
    const std::vector<jack_nframes_t> frames = module.frames();
    const double framesPerMs = module.sampleRate() / 1000.0;
    for (int i = 1; i < Notes; ++i)
        EXPECT_NEAR(double(frames[i] - frames[0]) / framesPerMs, i * 3.2, 1.0) << "note " << i;
}

TEST_F(JackMidiOutput, MakesTheUsersConnectionsAgainByNameWhenTheServerIsBack) {
    auto module = std::make_unique<JackCapture>("Module In");
    ASSERT_TRUE(module->connectTo("Velto Out"));  // as the user would in a patchbay
    ASSERT_TRUE(runUntil([&] { return jack.outputConnections() == std::vector<std::string>{"Capture:Module In"}; }))
        << "the window thread did not hear of the connection";

    module.reset();
    jackServer().stop();
    ASSERT_TRUE(runUntil([&] { return !said.empty(); })) << "the loss was not reported";
    EXPECT_EQ(said.back(), "The JACK server has gone away; the MIDI output \"Velto Out\" is closed until it is back.");
    EXPECT_FALSE(jack.output.isOpen());

    ASSERT_TRUE(jackServer().start());
    ASSERT_TRUE(runUntil([&] { return said.size() == 2; })) << "the return was not reported";
    EXPECT_EQ(said.back(), "The JACK server is back; the MIDI output \"Velto Out\" is open again.");
    EXPECT_TRUE(jack.output.isOpen());
    EXPECT_TRUE(lost.empty());

    // The module comes back after the editor: the connection is made as it appears.
    JackCapture returned("Module In");
    ASSERT_TRUE(runUntil([&] {
        jack.output.send(note(7));
        return !returned.until(hexText(note(7)), 20ms).empty();
    })) << "the connection was not made again";
}

TEST_F(JackMidiOutput, CountsWhatTheServersLossKeptFromTheModule) {
    {
        // A client of a dead server is let go before the next one starts:
        // closing it later could close a new client in its place.
        JackCapture module;
        ASSERT_TRUE(module.connectTo("Velto Out"));
        for (int i = 0; i < 5; ++i) jack.output.sendAt(note(i), steadyNow() + 60s);  // still waiting for their cycle
    }
    jackServer().stop();
    ASSERT_TRUE(waitFor([&] { return !jack.output.isOpen(); }));
    for (int i = 0; i < 3; ++i) jack.output.send(longSysEx());  // handed on while it is away
    ASSERT_TRUE(runUntil([&] { return !said.empty(); }));

    ASSERT_TRUE(jackServer().start());
    ASSERT_TRUE(runUntil([&] { return said.size() == 2; })) << "the return was not reported";
    EXPECT_EQ(said.back(),
              "The JACK server is back; the MIDI output \"Velto Out\" is open again. "
              "8 messages did not reach the module.");
    EXPECT_EQ(lost, std::vector<long long>{8});
}

TEST(JackMidiInput, ConnectsTheChosenSourceWhenItAppearsAfterTheServersReturn) {
    JackMidi jack(windowPoster());
    std::vector<std::string> said;
    jack.input.onStatus = [&](const std::string& text) { said.push_back(text); };
    auto keyboard = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, "Keyboard");
    keyboard->openVirtualPort("Keys");
    int source = -1;
    for (int device = 0; device < jack.input.deviceCount(); ++device)
        if (jack.input.deviceName(device).find("Keys") != std::string::npos) source = device;
    ASSERT_GE(source, 0);
    jack.input.setDevice(source);
    ASSERT_TRUE(jack.input.open()) << jack.input.lastError();
    jack.input.start();
    std::vector<std::string> heard;
    jack.input.onMessage = [&] {
        while (jack.input.pending() > 0) {
            heard.push_back(hexText(jack.input.oldest().bytes()));
            jack.input.dropOldest();
        }
    };

    keyboard.reset();
    jackServer().stop();
    ASSERT_TRUE(runUntil([&] { return !said.empty(); })) << "the loss was not reported";
    ASSERT_TRUE(jackServer().start());
    ASSERT_TRUE(runUntil([&] { return said.size() == 2; })) << "the return was not reported";

    keyboard = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, "Keyboard");
    keyboard->openVirtualPort("Keys");
    ASSERT_TRUE(runUntil([&] {
        keyboard->sendMessage(note(2).data(), 3);
        return !heard.empty();
    })) << "the source was not connected once it appeared";
    EXPECT_EQ(heard.front(), hexText(note(2)));
}

}  // namespace
}  // namespace velto::test
