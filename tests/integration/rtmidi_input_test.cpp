// The input port: what it keeps from the MIDI system's thread, and how the
// window thread hears of it.

#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "jack_capture.h"
#include "midi/rtmidi/rtmidi_ports.h"
#include "midi/ui/window_thread.h"

namespace velto {

bool operator==(const ShortMessage& a, const ShortMessage& b) {
    return a.status == b.status && a.data1 == b.data1 && a.data2 == b.data2;
}
void PrintTo(const ShortMessage& m, std::ostream* os) { *os << m.status << " " << m.data1 << " " << m.data2; }

namespace test {
namespace {

// A port whose wake-ups wait in a list until the test runs them.
class InputQueue : public ::testing::Test {
protected:
    std::vector<std::function<void()>> posted;
    RtMidiInputPort in{[this](std::function<void()> wakeUp) { posted.push_back(std::move(wakeUp)); }};
    std::vector<ShortMessage> read;

    void runPosted() {
        auto now = std::move(posted);
        posted.clear();
        for (auto& wakeUp : now) wakeUp();
    }
    void readAllOnMessage() {
        in.onMessage = [this] {
            while (in.pending() > 0) {
                read.push_back(in.oldest());
                in.dropOldest();
            }
        };
    }
};

TEST_F(InputQueue, KeepsShortMessagesOnlyWhileReceiving) {
    in.received({0x90, 0x01, 0x02});  // not started yet
    in.start();
    in.received({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
    in.received({});
    in.received({0x91, 0x3C, 0x40});
    in.received({0xC5, 0x07});
    in.stop();
    in.received({0x92, 0x3C, 0x40});

    EXPECT_EQ(in.pending(), 2);  // stopping keeps what waits
    readAllOnMessage();
    runPosted();
    EXPECT_EQ(read, (std::vector<ShortMessage>{{0x91, 0x3C, 0x40}, {0xC5, 0x07, 0}}));
}

TEST_F(InputQueue, OneWakeUpCarriesEveryMessageThatArrivedBeforeIt) {
    in.start();
    std::thread midiThread([this] {
        for (int note = 60; note < 63; ++note) in.received({0x90, static_cast<unsigned char>(note), 0x40});
    });
    midiThread.join();
    ASSERT_EQ(posted.size(), 1u);

    readAllOnMessage();
    runPosted();
    EXPECT_EQ(read, (std::vector<ShortMessage>{{0x90, 60, 0x40}, {0x90, 61, 0x40}, {0x90, 62, 0x40}}));

    in.received({0x80, 60, 0});  // the wake-up ran: the next arrival posts again
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(InputQueue, RaisesMessageAgainWhileTheHandlerLeavesSomeWaiting) {
    in.start();
    for (int note = 60; note < 63; ++note) in.received({0x90, static_cast<unsigned char>(note), 0x40});
    int raised = 0;
    in.onMessage = [&] {
        ++raised;
        in.dropOldest();
    };
    runPosted();
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(in.pending(), 0);

    in.received({0x90, 64, 0x40});
    raised = 0;
    in.onMessage = [&] { ++raised; };  // a handler that reads nothing does not hold the window
    runPosted();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(in.pending(), 1);
}

TEST_F(InputQueue, AFloodKeepsTheOldestAndSaysHowManyWereDropped) {
    in.start();
    for (int i = 0; i < RtMidiInputPort::Capacity + 5; ++i)
        in.received({0xB0, static_cast<unsigned char>(i & 0x7F), static_cast<unsigned char>((i >> 7) & 0x7F)});

    EXPECT_EQ(in.pending(), RtMidiInputPort::Capacity);
    EXPECT_EQ(in.oldest(), (ShortMessage{0xB0, 0, 0}));
    EXPECT_EQ(in.lastError(), "MIDI input overflow: 5 messages dropped");
    EXPECT_EQ(posted.size(), 1u);

    in.reset();
    EXPECT_EQ(in.pending(), 0);
    EXPECT_EQ(in.lastError(), "");
}

// Over JACK: a keyboard plays into the editor's input.
TEST(RtMidiInput, RaisesMessageOnTheWindowThreadWithWhatWasPlayed) {
    RtMidiOut keyboard(RtMidi::UNIX_JACK, "Keyboard");
    keyboard.openVirtualPort("Keys");
    RtMidiInputPort in(windowThreadPoster(QCoreApplication::instance()));
    int device = -1;
    for (int d = 0; d < in.deviceCount(); ++d)
        if (in.deviceName(d).find("Keys") != std::string::npos) device = d;
    ASSERT_GE(device, 0);
    in.setDevice(device);
    ASSERT_TRUE(in.open()) << in.lastError();
    in.start();

    QEventLoop loop;
    std::vector<ShortMessage> read;
    bool onWindowThread = true;
    in.onMessage = [&] {
        onWindowThread = onWindowThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        while (in.pending() > 0) {
            read.push_back(in.oldest());
            in.dropOldest();
        }
        if (read.size() >= 2) loop.quit();
    };
    const unsigned char note[] = {0x93, 0x40, 0x7F};
    const unsigned char program[] = {0xC3, 0x05};
    keyboard.sendMessage(note, sizeof note);
    keyboard.sendMessage(program, sizeof program);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_EQ(read, (std::vector<ShortMessage>{{0x93, 0x40, 0x7F}, {0xC3, 0x05, 0}}));
    EXPECT_TRUE(onWindowThread);
}

}  // namespace
}  // namespace test
}  // namespace velto
