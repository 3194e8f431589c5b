// With neither the ALSA sequencer (none on the test machines) nor a JACK
// server to talk to, the ports stay closed and quiet.

#include <cstdlib>

#include <gtest/gtest.h>

#include "midi/rtmidi/rtmidi_ports.h"

namespace velto::test {
namespace {

constexpr const char* NoMidiSystem = "No MIDI system found: neither the ALSA sequencer nor a JACK server is running.";

// Points this process's JACK clients at a server that does not exist.
class NoJackServer {
public:
    NoJackServer() : saved_(std::getenv("JACK_DEFAULT_SERVER")) {
        setenv("JACK_DEFAULT_SERVER", "velto-no-such-server", 1);
    }
    ~NoJackServer() { setenv("JACK_DEFAULT_SERVER", saved_.c_str(), 1); }

private:
    std::string saved_;
};

TEST(NoMidiSystem, PortsStayClosedSayWhyAndPrintNothing) {
    NoJackServer none;
    ::testing::internal::CaptureStderr();
    RtMidiOutputPort out;
    RtMidiInputPort in([](std::function<void()>) {});
    const int outputs = out.deviceCount();
    const std::string ownPort = out.deviceName(-1);
    out.setDevice(-1);
    const bool outOpened = out.open();
    out.send({0x90, 0x3C, 0x64});
    const int inputs = in.deviceCount();
    const bool inOpened = in.open();
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(outputs, 0);
    EXPECT_EQ(ownPort, "Velto Out");
    EXPECT_FALSE(outOpened);
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(out.lastError(), NoMidiSystem);
    EXPECT_EQ(inputs, 0);
    EXPECT_FALSE(inOpened);
    EXPECT_EQ(in.lastError(), NoMidiSystem);
    EXPECT_EQ(printed, "");
}

}  // namespace
}  // namespace velto::test
