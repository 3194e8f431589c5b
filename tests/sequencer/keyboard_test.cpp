#include <gtest/gtest.h>

#include "play_fixture.h"

namespace velto::test {
namespace {

using KeyboardTest = PlayTest;

TEST(KeyboardMapping, NotesInSemitoneBandsAndVelocityByHeightHalvesToEven) {
    const std::pair<double, int> notes[] = {{0, 36},    {0.5, 36},  {0.51, 37}, {24.0, 60}, {24.5, 60},
                                            {25.5, 62}, {60.5, 96}, {60.51, 97}, {61.1, 97}};
    for (auto [x, note] : notes) EXPECT_EQ(Keyboard::noteAt(x), note) << x;
    const std::pair<double, int> velocities[] = {{0, 0}, {0.5, 0}, {0.51, 1}, {1.5, 2}, {100, 100}, {127, 127}};
    for (auto [y, velocity] : velocities) EXPECT_EQ(Keyboard::velocityAt(y), velocity) << y;

    const Point far = Keyboard::unitsAt({Keyboard::Width, Keyboard::Height});
    EXPECT_EQ(Keyboard::noteAt(far.x), 97);
    EXPECT_EQ(Keyboard::velocityAt(far.y), 127);
    EXPECT_NEAR(Keyboard::unitsAt({10335, 0}).x, 61.0, 1e-3) << "the key image spans 61 semitones";
}

TEST_F(KeyboardTest, APressPlaysOnTheCurrentPartAndTheReleaseEndsIt) {
    session.currentPart = 3;
    play.keyboard.mouseDown({24.0, 100.0});
    play.keyboard.mouseUp();
    play.keyboard.mouseDown({30.0, 0.2});
    EXPECT_EQ(out.take(), (Sent{"93 3C 64", "83 3C 64", "93 42 00"})) << "the topmost half unit sounds nothing";
    EXPECT_EQ(seq.keyboardTranspose, 6);
}

TEST_F(KeyboardTest, WhileTheArpeggiatorRunsAPressDoesNothingButTheReleaseEndsItsNote) {
    holdNotes({60});
    ticks(2);  // 60 + 12 sounds
    out.sent.clear();
    play.keyboard.mouseDown({10, 50});
    EXPECT_TRUE(out.sent.empty());
    play.keyboard.mouseUp();
    EXPECT_EQ(out.take(), (Sent{"80 48 7F"}));
}

}  // namespace
}  // namespace velto::test
