// The periodic timers over Qt: their ticks come through the event loop on the
// window thread, timed to deadlines on one grid.
#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

#include "sequencer/ui/qt_coarse_timer.h"
#include "sequencer/ui/qt_timer.h"

namespace velto {
namespace {

using namespace std::chrono_literals;

// The waker thread's timer and the toolkit timer's keep the same grid.
template <typename Timer>
class QtTimers : public ::testing::Test {};
using Timers = ::testing::Types<ui::QtPeriodicTimer, ui::QtCoarseTimer>;
TYPED_TEST_SUITE(QtTimers, Timers);

TYPED_TEST(QtTimers, TickOnTheWindowThreadAtDeadlinesOnTheirGridAndANewPeriodFromTheLast) {
    TypeParam timer;
    std::vector<TimePoint> deadlines;
    bool onWindowThread = true;
    QEventLoop loop;
    timer.Tick = [&] {
        onWindowThread = onWindowThread && QThread::currentThread() == QApplication::instance()->thread();
        deadlines.push_back(timer.deadline());
        if (deadlines.size() == 3) timer.setPeriod(5);
        if (deadlines.size() == 6) {
            timer.setEnabled(false);
            loop.quit();
        }
    };
    timer.setPeriod(10);
    const TimePoint enabled = SteadyClock::now();
    timer.setEnabled(true);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();

    ASSERT_EQ(deadlines.size(), 6u);
    EXPECT_TRUE(onWindowThread);
    EXPECT_GE(deadlines[0], enabled + 10ms);
    // A window held up by a whole period skips a deadline; it never leaves the grid.
    for (int i = 1; i < 3; ++i) EXPECT_EQ((deadlines[i] - deadlines[0]) % 10ms, 0ms) << i;
    for (int i = 3; i < 6; ++i) EXPECT_EQ((deadlines[i] - deadlines[2]) % 5ms, 0ms) << i;
    EXPECT_FALSE(timer.enabled());
}

// Held up for ten periods, the window gets one tick for them, which says how
// many it missed; each tick's deadline follows from the last and the ones missed.
// The first tick may itself be late on a loaded machine, so only the hold-up's
// count is bounded.
TYPED_TEST(QtTimers, AWindowHeldUpGetsOneTickForThePeriodsItMissed) {
    TypeParam timer;
    std::vector<TimePoint> deadlines;
    std::vector<int> missed;
    QEventLoop loop;
    timer.Tick = [&] {
        deadlines.push_back(timer.deadline());
        missed.push_back(timer.missed());
        if (deadlines.size() == 1) std::this_thread::sleep_for(105ms);
        if (deadlines.size() == 4) {
            timer.setEnabled(false);
            loop.quit();
        }
    };
    timer.setPeriod(10);
    timer.setEnabled(true);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();

    ASSERT_EQ(deadlines.size(), 4u);
    EXPECT_GE(missed[1], 9);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(deadlines[i] - deadlines[i - 1], (missed[i] + 1) * 10ms) << i;
}

}  // namespace
}  // namespace velto
