// The input port: what it keeps from the MIDI system's thread, and how the
// window thread hears of it.

#include <condition_variable>
#include <mutex>
#include <thread>

#include <QThread>

#include <gtest/gtest.h>

#include "allocation_count.h"
#include "event_loop.h"
#include "jack_capture.h"

namespace velto {

// These two stand in velto, not in the test namespace, because std::vector's comparison and
// gtest's printer find them through the argument's type.
bool operator==(const ShortMessage& a, const ShortMessage& b) { return a.bytes() == b.bytes(); }
void PrintTo(const ShortMessage& m, std::ostream* os) { *os << hexText(m.bytes()); }

namespace test {
namespace {

using Messages = std::vector<ShortMessage>;

// A port whose wake-ups, posted from its own thread, wait in a list until
// the test runs them as the window thread would.
class InputQueue : public ::testing::Test {
protected:
    // Guards posted, which the port's own thread fills and the test thread empties.
    std::mutex lock;
    std::condition_variable postedOne;
    std::vector<std::function<void()>> posted;
    // Declared after the lock, the condition and the list, so it is built after them and destroyed
    // before them: its poster uses all three.
    RtMidiInputPort in{[this](std::function<void()> work) {
                           {
                               std::lock_guard hold(lock);
                               posted.push_back(std::move(work));
                           }
                           // Notified once the lock is free, so the woken test thread need not
                           // wait for it again.
                           postedOne.notify_all();
                       },
                       JackOnly};
    Messages read;

    // Calls received() on the calling thread, as the MIDI system's callback would, so these tests
    // need no open device.
    void feed(std::initializer_list<std::uint8_t> bytes) { in.received(std::data(bytes), bytes.size()); }

    // Waits for the waker's post when one is due, then runs what was posted.
    std::size_t runPosted() {
        // The work is moved out under the lock and run without it, since a post made meanwhile
        // needs that same lock; such a post stays for the next call. The result counts the pieces
        // run, and is 0 when nothing was posted within 5 seconds.
        std::vector<std::function<void()>> now;
        {
            std::unique_lock hold(lock);
            postedOne.wait_for(hold, std::chrono::seconds(5), [&] { return !posted.empty(); });
            now = std::move(posted);
            // A moved-from vector may hold anything, so it is emptied explicitly.
            posted.clear();
        }
        for (auto& work : now) work();
        return now.size();
    }
    std::size_t postedCount() {
        std::lock_guard hold(lock);
        return posted.size();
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

// Four messages count here: 91 3C 40, then 3E 40 completed with the remembered status to 91 3E 40,
// C5 07 and F8. The feeds before start() and after stop(), the SysEx and the empty one add
// nothing.
TEST_F(InputQueue, KeepsWholeMessagesOfTheirOwnLengthOnlyWhileReceiving) {
    feed({0x90, 0x01, 0x02});  // not started yet
    in.start();
    feed({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});  // SysEx is no short message
    feed({});
    feed({0x91, 0x3C, 0x40});
    feed({0x3E, 0x40});  // running status
    feed({0xC5, 0x07});
    feed({0xF8});
    in.stop();
    feed({0x92, 0x3C, 0x40});

    EXPECT_EQ(in.pending(), 4);  // stopping keeps what waits
    readAllOnMessage();
    runPosted();
    EXPECT_EQ(read, (Messages{{0x91, 0x3C, 0x40}, {0x91, 0x3E, 0x40}, {0xC5, 0x07}, {0xF8}}));
    std::vector<int> sizes;
    for (const auto& message : read) sizes.push_back(message.size());
    EXPECT_EQ(sizes, (std::vector<int>{3, 3, 2, 1}));
}

TEST_F(InputQueue, OneWakeUpCarriesEveryMessageThatArrivedBeforeIt) {
    in.start();
    std::thread midiThread([this] {
        for (std::uint8_t note = 60; note < 63; ++note) feed({0x90, note, 0x40});
    });
    // Joined before any posted work runs, so all three notes are waiting when the single wake-up
    // is carried out.
    midiThread.join();
    readAllOnMessage();
    EXPECT_EQ(runPosted(), 1u);
    EXPECT_EQ(read, (Messages{{0x90, 60, 0x40}, {0x90, 61, 0x40}, {0x90, 62, 0x40}}));

    feed({0x80, 60, 0});  // the wake-up ran: the next arrival wakes the window again
    EXPECT_EQ(runPosted(), 1u);
    EXPECT_EQ(read.size(), 4u);
}

TEST_F(InputQueue, RaisesMessageAgainWhileTheHandlerLeavesSomeWaiting) {
    in.start();
    for (std::uint8_t note = 60; note < 63; ++note) feed({0x90, note, 0x40});
    int raised = 0;
    // Takes one message per call, so the three notes need three calls, all within one run of the
    // posted work.
    in.onMessage = [&] {
        ++raised;
        in.dropOldest();
    };
    runPosted();
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(in.pending(), 0);

    feed({0x90, 64, 0x40});
    raised = 0;
    in.onMessage = [&] { ++raised; };  // a handler that reads nothing does not hold the window
    runPosted();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(in.pending(), 1);
    // No new wake-up is queued for the message left behind; otherwise a handler that never reads
    // would be called over and over.
    EXPECT_EQ(postedCount(), 0u);
}

TEST_F(InputQueue, AFloodIsHandedOverInBatchesAndTheDropsAreCounted) {
    in.start();
    // No posted work runs during the loop, so the queue fills and the last five messages are
    // dropped. Each carries its index in two 7-bit halves, low half first: 130 becomes B0 02 01.
    // That lets the checks below tell which messages were kept.
    for (int i = 0; i < InputReception::Capacity + 5; ++i)
        feed({0xB0, static_cast<std::uint8_t>(i & 0x7F), static_cast<std::uint8_t>((i >> 7) & 0x7F)});
    EXPECT_EQ(in.takeDropped(), 5);
    // Taking the count also clears it.
    EXPECT_EQ(in.takeDropped(), 0);

    int mostInOneTurn = 0;
    // The loop runs until pending() is 0, yet one call gets no more than Batch messages even while
    // more are queued.
    in.onMessage = [&] {
        int now = 0;
        for (; in.pending() > 0; ++now) {
            read.push_back(in.oldest());
            in.dropOldest();
        }
        mostInOneTurn = std::max(mostInOneTurn, now);
    };
    // The turn that completes the read ends the loop before ++turns, so the count is one short:
    // four batches would leave 3. Hence the + 1 in the check below.
    int turns = 0;
    while (runPosted() > 0 && read.size() < std::size_t(InputReception::Capacity)) ++turns;

    ASSERT_EQ(read.size(), std::size_t(InputReception::Capacity));  // the oldest kept, in order
    EXPECT_EQ(read.front(), (ShortMessage{0xB0, 0, 0}));
    EXPECT_EQ(read.back(),
              (ShortMessage{0xB0, (InputReception::Capacity - 1) & 0x7F, (InputReception::Capacity - 1) >> 7}));
    EXPECT_EQ(mostInOneTurn, InputReception::Batch);
    EXPECT_EQ(turns + 1, InputReception::Capacity / InputReception::Batch);

    feed({0x90, 60, 1});
    in.reset();
    EXPECT_EQ(in.pending(), 0);
}

// Under JACK the callback runs on the real-time thread.
TEST_F(InputQueue, ReceivingAllocatesNothingEvenInAFlood) {
    in.start();
    // One pass holds four short messages, 90 3C 40, 90 3E 40, F8 and C0 05, and a SysEx. Capacity
    // passes therefore overfill the queue.
    const std::uint8_t stream[] = {0x90, 0x3C, 0x40, 0x3E, 0x40, 0xF8, 0xC0, 0x05, 0xF0, 0x01, 0xF7};
    long long made = 0;
    {
        AllocationCount count;
        for (int i = 0; i < InputReception::Capacity; ++i) in.received(stream, sizeof stream);
        made = count.made();
    }
    EXPECT_EQ(made, 0);
    // Shows that the flood did overflow, so the zero above covers the dropping path too.
    EXPECT_GT(in.takeDropped(), 0);
}

// Gives the first match, or -1 for none. Part of a name is enough, as JACK puts the client in
// front: "Keyboard:Keys".
int deviceContaining(InputPort& in, const std::string& part) {
    for (int device = 0; device < in.deviceCount(); ++device)
        if (in.deviceName(device).find(part) != std::string::npos) return device;
    return -1;
}

// Over JACK: a keyboard plays into the editor's input.
TEST(RtMidiInput, RaisesMessageOnTheWindowThreadWithWhatWasPlayed) {
    RtMidiOut keyboard(RtMidi::UNIX_JACK, "Keyboard");
    keyboard.openVirtualPort("Keys");
    RtMidiInputPort in(windowPoster(), JackOnly);
    const int device = deviceContaining(in, "Keys");
    ASSERT_GE(device, 0);
    in.setDevice(device);
    ASSERT_TRUE(in.open()) << in.lastError();
    in.start();
    // A message played before JACK has made the connection would not arrive.
    settleConnections();

    Messages read;
    bool onWindowThread = true;
    in.onMessage = [&] {
        // Once false it stays false, so a single call on a wrong thread fails the test.
        onWindowThread = onWindowThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        while (in.pending() > 0) {
            read.push_back(in.oldest());
            in.dropOldest();
        }
    };
    // RtMidi hands over what each JACK event holds: a running-status event
    // without its status, or several messages in one.
    const std::vector<std::vector<unsigned char>> played = {{0x93, 0x40, 0x7F},
                                                            {0x41, 0x7F},
                                                            {0xC3, 0x05},
                                                            {0x06},
                                                            {0xF8},
                                                            {0xF0, 0x43, 0x01, 0xF7},
                                                            {0x83, 0x40, 0x00, 0x41, 0x00}};
    for (auto message : played) keyboard.sendMessage(&message);

    const Messages expected{{0x93, 0x40, 0x7F}, {0x93, 0x41, 0x7F}, {0xC3, 0x05}, {0xC3, 0x06}, {0xF8},
                            {0x83, 0x40, 0x00}, {0x83, 0x41, 0x00}};
    // The result is not checked here, because a missing message also fails the comparison that
    // follows.
    runUntil([&] { return read.size() >= expected.size(); });
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(onWindowThread);
}

TEST(RtMidiInput, ListsNeitherOfTheEditorsOwnPorts) {
    RtMidiOut keyboard(RtMidi::UNIX_JACK, "Keyboard");
    keyboard.openVirtualPort("Keys");
    RtMidiOutputPort out(windowPoster(), JackOnly);
    out.setDevice(-1);
    // Both ports must be open before the lists are read, or the absence of their names would prove
    // nothing.
    ASSERT_TRUE(out.open()) << out.lastError();
    RtMidiInputPort in(windowPoster(), JackOnly);
    in.setDevice(deviceContaining(in, "Keys"));
    ASSERT_TRUE(in.open()) << in.lastError();

    std::vector<std::string> inputs, outputs;
    for (int device = 0; device < in.deviceCount(); ++device) inputs.push_back(in.deviceName(device));
    for (int device = 0; device < out.deviceCount(); ++device) outputs.push_back(out.deviceName(device));

    EXPECT_EQ(inputs, std::vector<std::string>{"Keyboard:Keys"});
    for (const auto& name : outputs) EXPECT_EQ(name.find("Velto"), std::string::npos) << name;
}

// Notes played into the input and sent on from the handler, as the editor
// echoes them, reach a module on the output with their own lengths.
TEST(RtMidiPorts, NotesPlayedIntoTheInputGoOutThroughTheOutput) {
    RtMidiOut keyboard(RtMidi::UNIX_JACK, "Keyboard");
    keyboard.openVirtualPort("Keys");
    RtMidiOutputPort out(windowPoster(), JackOnly);
    out.setDevice(-1);
    ASSERT_TRUE(out.open()) << out.lastError();
    JackCapture module;
    ASSERT_TRUE(module.connectTo("Velto Out"));
    RtMidiInputPort in(windowPoster(), JackOnly);
    in.setDevice(deviceContaining(in, "Keys"));
    ASSERT_TRUE(in.open()) << in.lastError();
    in.start();
    settleConnections();
    in.onMessage = [&] {
        while (in.pending() > 0) {
            // Sent before it is dropped, since oldest() then moves on to the next message.
            out.send(in.oldest().bytes());
            in.dropOldest();
        }
    };

    for (std::vector<unsigned char> message :
         {std::vector<unsigned char>{0x92, 0x3C, 0x64}, {0x3E, 0x64}, {0xD2, 0x30}, {0xFE}, {0x82, 0x3C, 0x00}})
        keyboard.sendMessage(&message);
    std::vector<std::string> heard;
    runUntil([&] {
        // Asks without waiting: the handler that echoes the notes runs in this thread's event
        // loop, and blocking here would hold it up.
        heard = module.until("82 3C 00", std::chrono::milliseconds(0));
        return !heard.empty() && heard.back() == "82 3C 00";
    });

    EXPECT_EQ(heard, (std::vector<std::string>{"92 3C 64", "92 3E 64", "D2 30", "FE", "82 3C 00"}));
}

}  // namespace
}  // namespace test
}  // namespace velto
