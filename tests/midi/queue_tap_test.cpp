// What the output queue hands to its port is what its tap sees, at the time
// it leaves, whichever thread sends it.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "midi/messages.h"
#include "midi/output_queue.h"
#include "support/recording_port.h"

namespace velto {
namespace {

using namespace std::chrono_literals;

struct Tapped {
    std::vector<Bytes> messages;
    std::vector<TimePoint> times;
};

struct TappedQueue {
    test::RecordingOutput out;
    TimePoint now{};
    OutputQueue queue;
    Tapped tapped;

    explicit TappedQueue(Pacing pacing) : queue(out, pacing, [this] { return now; }) {
        out.open();
        queue.setTap([this](const Bytes& m, TimePoint t) {
            tapped.messages.push_back(m);
            tapped.times.push_back(t);
        });
    }
    void runDry() {
        for (TimePoint wake = queue.pump(now); wake != TimePoint::max(); wake = queue.pump(now)) now = wake;
    }
};

const Bytes Dump = msg::voiceDump(0, Bytes(381, 0x10), 200);  // 210 bytes: 67.2 ms on the wire

TEST(QueueTap, UnpacedSeesEachMessageAsItLeavesAtOnce) {
    TappedQueue link(Pacing{.paced = false});
    link.now += 5ms;
    link.queue.send(Dump);
    link.queue.send({0x90, 60, 100});
    link.queue.sendAt({0x80, 60, 0}, link.now + 10ms);
    EXPECT_EQ(link.tapped.messages, (std::vector<Bytes>{Dump, {0x90, 60, 100}}));
    link.runDry();
    EXPECT_EQ(link.tapped.messages, link.out.sent);
    EXPECT_EQ(link.tapped.times, (std::vector<TimePoint>{TimePoint{} + 5ms, TimePoint{} + 5ms, TimePoint{} + 15ms}));
}

TEST(QueueTap, PacedSeesMergedDumpsOnceAndEachAtTheTimeItLeaves) {
    TappedQueue link(Pacing{});
    link.queue.send(msg::xgSystemOn());  // then everything waits 50 ms
    link.queue.send(msg::voiceDump(0, Bytes(381, 0x10), 20));
    link.queue.send(Dump);            // merges into the waiting dump
    link.queue.send({0xB0, 91, 40});  // after the dump and its gap
    link.runDry();
    ASSERT_EQ(link.tapped.messages, link.out.sent);
    ASSERT_EQ(link.tapped.messages.size(), 3u);
    EXPECT_EQ(link.tapped.messages[1], Dump);
    const auto ms = [&](int i) {
        return std::chrono::duration<double, std::milli>(link.tapped.times[i] - TimePoint{}).count();
    };
    EXPECT_NEAR(ms(0), 0.0, 1e-6);
    EXPECT_NEAR(ms(1), 9 * 0.32 + 50, 1e-6);             // XG System On's 9 bytes, then its rest
    EXPECT_NEAR(ms(2), ms(1) + 210 * 0.32 + 120, 1e-6);  // the dump's 210 bytes, then the rest after a dump
}

TEST(QueueTap, SeesWhatTheSendingThreadSendsAndNothingOnceRemoved) {
    test::RecordingOutput out;
    out.open();
    OutputQueue queue(out, Pacing{.paced = false});
    std::atomic<int> seen = 0;
    queue.setTap([&](const Bytes&, TimePoint) { ++seen; });
    queue.start();
    queue.sendAt({0x90, 60, 100}, steadyNow() + 5ms);
    for (int i = 0; i < 200 && seen == 0; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(seen, 1);
    queue.setTap(nullptr);
    queue.send({0x80, 60, 0});
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(out.sent.size(), 2u);
}

}  // namespace
}  // namespace velto
