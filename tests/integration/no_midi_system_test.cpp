// With no JACK server to talk to, the ports stay closed and quiet, and they
// do not look again until asked to.

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "event_loop.h"
#include "jack_capture.h"

namespace velto::test {
namespace {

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

template <class Port>
int deviceContaining(Port& port, const std::string& part) {
    const int count = port.deviceCount();
    for (int device = 0; device < count; ++device)
        if (port.deviceName(device).find(part) != std::string::npos) return device;
    return -1;
}

TEST(NoMidiSystem, PortsStayClosedSayWhyAndPrintNothing) {
    NoJackServer none;
    ::testing::internal::CaptureStderr();
    RtMidiOutputPort out(windowPoster(), JackOnly);
    RtMidiInputPort in(windowPoster(), JackOnly);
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
    EXPECT_EQ(out.lastError(), "No MIDI system found: no JACK server is running.");
    EXPECT_EQ(inputs, 0);
    EXPECT_FALSE(inOpened);
    EXPECT_EQ(in.lastError(), "No MIDI system found: no JACK server is running.");
    EXPECT_EQ(printed, "");
}

// Every look for a missing JACK server leaves memory behind inside RtMidi,
// so listing devices does not look again; open() and refresh() do.
TEST(NoMidiSystem, ListingDevicesDoesNotLookAgainOpenAndRefreshDo) {
    JackCapture module("Module In");
    RtMidiOut keyboard(RtMidi::UNIX_JACK, "Keyboard");
    keyboard.openVirtualPort("Keys");
    std::optional<NoJackServer> none(std::in_place);
    RtMidiOutputPort out(windowPoster(), JackOnly);
    RtMidiInputPort in(windowPoster(), JackOnly);
    none.reset();  // the server answers from here on

    EXPECT_EQ(out.deviceCount(), 0);
    EXPECT_EQ(in.deviceCount(), 0);

    out.refresh();
    EXPECT_GE(deviceContaining(out, "Module In"), 0);
    in.setDevice(0);
    in.open();  // looks again, though device 0 was never listed
    EXPECT_GE(deviceContaining(in, "Keys"), 0);
}

}  // namespace
}  // namespace velto::test
