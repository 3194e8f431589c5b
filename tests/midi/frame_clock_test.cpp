#include "midi/frame_clock.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace velto {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t Rate = 48000, Period = 256;
// Counted so that the frames wrap past 2^32 a few cycles in.
constexpr std::uint32_t FirstFrame = 0xFFFFFFFFu - 5 * Period;
const TimePoint Origin = TimePoint{} + 1000s;

// Where cycle k begins when nothing holds the server up.
TimePoint onTime(int k) { return Origin + std::chrono::nanoseconds(k * 1'000'000'000LL * Period / Rate); }
std::uint32_t frameOf(int k) { return FirstFrame + std::uint32_t(k) * Period; }

TEST(FrameClock, CyclesThatBeginLateMoveNoFrame) {
    const std::vector<Duration> late = {0us, 300us, 0us, 2ms, 5ms, 0us, 40us, 4900us, 1ms, 0us, 0us, 3ms};
    FrameClock clock;
    for (int k = 0; k < 36; ++k) {
        clock.cycle(frameOf(k), onTime(k) + late[k % late.size()], Rate);
        // 3.2 ms into the cycle is 153.6 frames.
        EXPECT_EQ(clock.framesUntil(onTime(k) + 3200us), 153) << "cycle " << k;
        EXPECT_EQ(clock.framesUntil(onTime(k) - 1ms), -48) << "cycle " << k;
        const double intoCycle = std::chrono::duration<double, std::micro>(clock.momentOf(153) - onTime(k)).count();
        EXPECT_NEAR(intoCycle, 3187.5, 0.01) << "cycle " << k;
    }
}

// From cycle 20 on the server's frames lie elsewhere on the steady clock.
TEST(FrameClock, FollowsAServerWhoseFramesJump) {
    struct Case {
        const char* what;
        Duration shift;      // of the cycles from 20 on
        int cyclesToFollow;  // until the clock puts their first frame there
    };
    const std::vector<Case> cases = {
        {"lost 25 ms: taken for late cycles until no earlier one is remembered", 25ms, FrameClock::Remembered - 1},
        {"skipped two periods of frames", -2 * std::chrono::nanoseconds(1'000'000'000LL * Period / Rate), 0},
    };
    for (const Case& c : cases) {
        FrameClock clock;
        for (int k = 0; k < 20 + 2 * FrameClock::Remembered; ++k) {
            const TimePoint began = onTime(k) + (k >= 20 ? c.shift : 0ns);
            clock.cycle(frameOf(k), began, Rate);
            const bool followed = k >= 20 + c.cyclesToFollow;
            const TimePoint lineStart = k < 20 || !followed ? onTime(k) : began;
            EXPECT_EQ(clock.framesUntil(lineStart), 0) << c.what << ", cycle " << k;
        }
    }
}

// Servers whose cycles lie elsewhere on the steady clock as time goes on:
// `apart(k)` is how far cycle k begins from where the nominal rate puts it.
struct Server {
    const char* what;
    std::function<Duration(int)> apart;
    int cycles;
};

Duration ppm(int k, double partsPerMillion) {
    return std::chrono::nanoseconds(std::llround(double(k) * 1e9 * Period / Rate * partsPerMillion / 1e6));
}

// What a client counting frames would do: notes a step apart on the steady
// clock stay the same number of frames apart.
TEST(FrameClock, KeepsTheNominalGridWhileTheServerStaysWithinTheBand) {
    const std::vector<Server> servers = {
        {"loses 0.8 ms in an xrun", [](int k) { return k >= 40 ? Duration(800us) : Duration{}; }, 400},
        {"wanders by 0.6 ms and back",
         [](int k) { return std::chrono::duration_cast<Duration>(600us * std::sin(k / 2000.0)); }, 20000},
        {"drifts 5 ppm for 3 minutes", [](int k) { return ppm(k, 5); }, 34000},
    };
    for (const Server& server : servers) {
        FrameClock clock;
        for (int k = 0; k < server.cycles; ++k) {
            clock.cycle(frameOf(k), onTime(k) + server.apart(k), Rate);
            ASSERT_EQ(clock.framesUntil(onTime(k)), 0) << server.what << ", cycle " << k;
        }
    }
}

TEST(FrameClock, SlewsAfterAServerThatRunsFurther) {
    const std::vector<Server> servers = {
        {"drifts 50 ppm", [](int k) { return ppm(k, 50); }, 60000},
        {"drifts -150 ppm", [](int k) { return ppm(k, -150); }, 60000},
        {"loses 2.5 ms in an xrun", [](int k) { return k >= 40 ? Duration(2500us) : Duration{}; }, 20000},
        {"held up 6 ms by a late client", [](int k) { return k >= 40 ? Duration(6ms) : Duration{}; }, 20000},
    };
    const Duration period = std::chrono::nanoseconds(1'000'000'000LL * Period / Rate);
    // Notes a step apart never move by more than a few microseconds against each other.
    const Duration mostSlew = period / 2000;
    for (const Server& server : servers) {
        FrameClock clock;
        TimePoint lastStart{};
        for (int k = 0; k < server.cycles; ++k) {
            clock.cycle(frameOf(k), onTime(k) + server.apart(k), Rate);
            const TimePoint start = clock.momentOf(0);
            if (k > FrameClock::Remembered) {
                const Duration moved = start - lastStart - period;
                ASSERT_LE(moved < Duration{} ? -moved : moved, mostSlew) << server.what << ", cycle " << k;
            }
            lastStart = start;
        }
        const int last = server.cycles - 1;
        // It went after the server, and ends within the band (and a frame) of its frames.
        EXPECT_GT(std::abs(clock.framesUntil(onTime(last))), Rate / 1000) << server.what;
        EXPECT_LE(std::abs(clock.framesUntil(onTime(last) + server.apart(last))), Rate / 1000 + 1) << server.what;
    }
}

}  // namespace
}  // namespace velto
