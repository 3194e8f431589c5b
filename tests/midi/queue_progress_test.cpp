/*
 * Checks that a progress display follows a batch of voice dumps through the output queue, and that
 * Progress itself counts, cancels and ends properly. A test queues the dumps first and then calls
 * follow(); after that, at() moves the fake clock, pumps the queue and lets the progress look
 * again. The count rises when a dump's last byte has left, not when the dump is handed to the
 * port.
 */
#include "midi/queue_progress.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/number_text.h"
#include "midi/messages.h"
#include "support/recording_port.h"

namespace velto {
namespace {

using namespace std::chrono_literals;

Bytes wholeDump(int voice) { return msg::voiceDump(voice, Bytes(381, 0x11), 381); }

// The queue at the DIN rate on a fake clock, and what its progress shows.
struct Sending {
    test::RecordingOutput out;
    TimePoint now{};
    OutputQueue queue{out, Pacing{}, [this] { return now; }};
    Progress progress;
    // Built from the queue and the progress, so it has to be declared after both.
    QueueProgress follower{queue, progress};

    Sending() { out.open(); }
    SendBatch batch(int dumps) {
        // Voice 0 shows as "Loading 1", so numberText() supplies both the space and the count from
        // one.
        return {dumps, [](int voice) { return "Loading" + numberText(voice); }, "voices sent", {}};
    }
    // At `t`, what the status bar would show.
    std::string at(std::chrono::milliseconds t) {
        // The clock moves before the pump and the look, so both work with the same moment `t`.
        now = TimePoint{} + t;
        queue.pump(now);
        progress.look();
        return progress.active() ? progress.caption() + " | " + progress.countText() : "(ended)";
    }
};

// A whole dump holds the wire 125 ms, then the module rests 120 ms; the
// queue is pumped only at each look, as if its thread woke there.
TEST(QueueProgress, CountsTheBatchsDumpsAsTheirLastBytesLeaveAndEndsWithTheLast) {
    Sending s;
    s.queue.send(wholeDump(9));  // an edit ahead of the batch: not counted
    for (int voice = 0; voice < 3; ++voice) s.queue.send(wholeDump(voice));
    // A dump is 391 bytes, or 125.12 ms. The edit ends at 125 ms and its rest at 245, so the look
    // at 300 sends the batch's first dump, which ends at 425 and is counted at 450. The looks at
    // 600 and 900 send the other two.
    s.follower.follow(s.batch(3));
    EXPECT_EQ(s.progress.total(), 3);
    EXPECT_FALSE(s.progress.cancellable());
    EXPECT_EQ(s.at(0ms), "Loading 1 | 0 of 3 voices sent");
    EXPECT_EQ(s.at(200ms), "Loading 1 | 0 of 3 voices sent") << "the edit ahead is still going";
    EXPECT_EQ(s.at(300ms), "Loading 1 | 0 of 3 voices sent") << "the first of the batch is on the wire";
    EXPECT_EQ(s.at(450ms), "Loading 2 | 1 of 3 voices sent");
    EXPECT_EQ(s.at(600ms), "Loading 2 | 1 of 3 voices sent") << "the second is on the wire";
    EXPECT_EQ(s.at(800ms), "Loading 3 | 2 of 3 voices sent");
    EXPECT_EQ(s.at(900ms), "Loading 3 | 2 of 3 voices sent") << "the last one is on the wire";
    EXPECT_EQ(s.at(1100ms), "(ended)");
}

TEST(QueueProgress, ABatchAlreadyOutShowsNothingAndAClosedPortEndsIt) {
    Sending s;
    s.queue.setPacing(Pacing{.paced = false});
    s.queue.send(wholeDump(0));
    s.follower.follow(s.batch(1));
    EXPECT_FALSE(s.progress.active());

    s.queue.setPacing(Pacing{});
    for (int voice = 0; voice < 3; ++voice) s.queue.send(wholeDump(voice));
    s.follower.follow(s.batch(3));
    EXPECT_TRUE(s.progress.active());
    s.queue.close();
    EXPECT_EQ(s.at(200ms), "(ended)") << "what waited was dropped";
}

TEST(Progress, StartsAdvancesWithinItsTotalCancelsThroughTheWorkAndEnds) {
    Progress progress;
    int changes = 0;
    progress.observe([&] { ++changes; });
    int cancelled = 0;
    progress.start({"Sending 1", 32, "voices sent", {}, [&] {
                        ++cancelled;
                        progress.end();
                    }});
    EXPECT_TRUE(progress.active());
    EXPECT_TRUE(progress.cancellable());
    progress.advance(40, "Sending 32");
    EXPECT_EQ(progress.countText(), "32 of 32 voices sent");
    progress.advance(32, "Sending 32");
    // start() and the first advance() each notify once. The count was already held at 32, so the
    // second advance() changes nothing.
    EXPECT_EQ(changes, 2) << "nothing new, no repaint";
    progress.cancel();
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(progress.active());
    progress.cancel();
    EXPECT_EQ(cancelled, 1) << "an ended work is not told again";
}

}  // namespace
}  // namespace velto
