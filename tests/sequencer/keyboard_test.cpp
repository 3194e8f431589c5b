/*
 * Checks how a point on the drawn keyboard becomes a note and a velocity, and how presses and
 * releases turn into messages. Key rectangles are given in twips, while presses arrive in the
 * picture's units, where x follows the note and y is the velocity, so the geometry tests convert
 * with unitsOf first. The tests on a started Play then press keys with the sequencer idle and with
 * the arpeggiator running.
 */
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace velto::test {
namespace {

using KeyboardTest = PlayTest;

// A point given in twips from the picture's top left, in the picture's units.
Point unitsOf(double twipsX, double twipsY) { return Keyboard::unitsAt({twipsX, twipsY}); }
constexpr double Inset = 4;  // twips inside a key's edge

TEST(KeyboardGeometry, SixtyOneKeysFromCToCInTheirOwnPlaceOneNoteEach) {
    const auto& keys = Keyboard::keys();
    int whites = 0;
    for (int i = 0; i < Keyboard::Keys; ++i) {
        EXPECT_EQ(keys[i].note, Keyboard::LowestNote + i);
        // Counted from C as 0, the black keys of an octave are 1, 3, 6, 8 and 10.
        const int semitone = keys[i].note % 12;
        const bool sharp = semitone == 1 || semitone == 3 || semitone == 6 || semitone == 8 || semitone == 10;
        EXPECT_EQ(keys[i].black, sharp) << keys[i].note;
        whites += !keys[i].black;
    }
    // Five octaves of seven white keys and the closing C make 36.
    EXPECT_EQ(whites, 36);
    EXPECT_DOUBLE_EQ(keys.back().left + keys.back().width, Keyboard::ImageWidth) << "the last C ends the image";
    EXPECT_NEAR(Keyboard::ImageWidth / Keyboard::TwipsPerSemitone, 61.0, 1e-3) << "the key image spans 61 units";
}

// Every key plays its own note wherever it is drawn: a black key over its
// whole face, a white key at the top between its black neighbours and across
// its whole width below them, near each edge as in the middle.
TEST(KeyboardGeometry, EveryDrawnKeyPlaysItsOwnNoteTopAndBottomEdgeToEdge) {
    for (const Keyboard::Key& key : Keyboard::keys()) {
        const double right = key.left + key.width;
        if (key.black) {
            for (double y : {Inset, key.height / 2, key.height - Inset})
                for (double x : {key.left + Inset, key.left + key.width / 2, right - Inset})
                    EXPECT_EQ(Keyboard::noteAt(unitsOf(x, y)), key.note) << key.note << " at " << x << "," << y;
            continue;
        }
        for (double y : {Keyboard::BlackHeight + Inset, double(Keyboard::Height) - Inset})
            for (double x : {key.left + Inset, key.left + key.width / 2, right - Inset})
                EXPECT_EQ(Keyboard::noteAt(unitsOf(x, y)), key.note) << key.note << " low at " << x << "," << y;
        // Near the top, black keys cover parts of the white ones, so the edges can't be tried
        // there. The x of pressPoint is used with a y just below the upper edge.
        const Point top = Keyboard::pressPoint(key.note);
        EXPECT_EQ(Keyboard::noteAt({top.x, Inset / Keyboard::TwipsPerVelocity}), key.note) << key.note << " at the top";
    }
}

TEST(KeyboardGeometry, TheKeysTheTesterFoundWrongAndTheEnds) {
    const Keyboard::Key& lowC = Keyboard::keys()[0];
    EXPECT_EQ(Keyboard::noteAt(unitsOf(lowC.width - Inset, 1400)), 36) << "the lower part of the low C";
    const Keyboard::Key& d = Keyboard::keys()[2];
    EXPECT_EQ(Keyboard::noteAt(unitsOf(d.left + d.width / 2, 1200)), 38) << "the D key";
    const Keyboard::Key& cSharp = Keyboard::keys()[1];
    EXPECT_EQ(Keyboard::noteAt(unitsOf(cSharp.left + cSharp.width - 2, 300)), 37) << "the first black key";
    const Keyboard::Key& fSharp = Keyboard::keys()[6];
    EXPECT_EQ(Keyboard::noteAt(unitsOf(fSharp.left + 2, 300)), 42) << "the F# key";
    // A point left of the picture counts as the lowest key, and one past its right end as the
    // highest.
    EXPECT_EQ(Keyboard::noteAt(unitsOf(-5, 700)), 36);
    EXPECT_EQ(Keyboard::noteAt(unitsOf(Keyboard::Width, Keyboard::Height)), 96) << "the strip beyond the image";
}

TEST(KeyboardMapping, VelocityByHeightHalvesToEvenAndTheSpecimenClicks) {
    // An exact half goes to the even neighbour, so 0.5 gives 0 but 1.5 gives 2; anything above the
    // half, such as 0.51, is rounded up.
    const std::pair<double, int> velocities[] = {{0, 0}, {0.5, 0}, {0.51, 1}, {1.5, 2}, {100, 100}, {127, 127}};
    for (auto [y, velocity] : velocities) EXPECT_EQ(Keyboard::velocityAt(y), velocity) << y;
    EXPECT_EQ(Keyboard::velocityAt(Keyboard::unitsAt({0, Keyboard::Height}).y), 127);
    // Low on the keys, where only white keys are drawn: x 24 and 24.5 lie on middle C, 25.5 on D.
    const std::pair<double, int> notes[] = {{24.0, 60}, {24.5, 60}, {25.5, 62}};
    for (auto [x, note] : notes) EXPECT_EQ(Keyboard::noteAt({x, 100.0}), note) << x;
    for (int note = 36; note <= 96; ++note)
        EXPECT_EQ(Keyboard::velocityAt(Keyboard::pressPoint(note).y), Keyboard::velocityAt(Keyboard::pressPoint(36).y))
            << "every key pressed through assistive technology sounds alike";
}

TEST_F(KeyboardTest, APressPlaysOnTheCurrentPartAndTheReleaseEndsIt) {
    session.currentPart = 3;
    // In these units x 24 is note 36 + 24 = 60 and y 100 is velocity 100, so the message is 93 3C
    // 64. The note-off repeats that velocity.
    play.keyboard.mouseDown({24.0, 100.0});
    play.keyboard.mouseUp();
    play.keyboard.mouseDown({30.0, 0.2});
    EXPECT_EQ(out.take(), (Sent{"93 3C 64", "83 3C 64", "93 42 00"})) << "the topmost half unit sounds nothing";
    // The press at x 30 is note 66, six above middle C. It still sets the transposition although
    // its velocity is 0.
    EXPECT_EQ(seq.keyboardTranspose, 6);
}

TEST_F(KeyboardTest, WhileTheArpeggiatorRunsAPressDoesNothingButTheReleaseEndsItsNote) {
    holdNotes({60});
    // The first tick is the off half of the start, the second begins the note.
    ticks(2);  // 60 + 12 sounds
    out.sent.clear();
    play.keyboard.mouseDown({10, 50});
    EXPECT_TRUE(out.sent.empty());
    play.keyboard.mouseUp();
    // The release ends the arpeggiator's note 72, 48 in hex, with the velocity it was played at,
    // and not note 46 under the pointer.
    EXPECT_EQ(out.take(), (Sent{"80 48 7F"}));
}

}  // namespace
}  // namespace velto::test
