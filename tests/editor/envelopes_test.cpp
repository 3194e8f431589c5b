/*
 * Checks the points of the two envelope drawings and the rule that shows or hides the envelope
 * pop-ups as the pointer moves. The drawing tests compare whole lists of points, so a wrong width
 * early in the curve shows in each later point too. The pop-up rule takes the previous state as
 * well as the position, because some positions leave that state as it was.
 */
#include "editor/envelopes.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using Points = std::vector<Point>;

struct AmpCase {
    const char* name;
    AmpEgKnobs knobs;
    Points expected;
};

// GoogleTest finds PrintTo through the argument's namespace and then names the case in its output
// instead of dumping the struct's bytes.
void PrintTo(const AmpCase& c, std::ostream* os) { *os << c.name; }

class AmpEgDrawing : public testing::TestWithParam<AmpCase> {};

TEST_P(AmpEgDrawing, FollowsTheKnobs) { EXPECT_EQ(ampEgPoints(GetParam().knobs), GetParam().expected); }

// Each rate adds a segment 63 - rate wide, and a level stands at y = 127 - level. Rates 53, 43, 33
// and 23 give widths 10, 20, 30 and 40, so x runs 0, 10, 30, 60, 100. The last two knobs are the
// levels of the third and fourth points; the first and last points stay at y = 127.
INSTANTIATE_TEST_SUITE_P(
    Shapes, AmpEgDrawing,
    testing::Values(
        // Fastest rates collapse the drawing onto x = 0.
        AmpCase{"FastestRates", {63, 63, 63, 63, 100, 50}, {{0, 127}, {0, 1}, {0, 27}, {0, 77}, {0, 127}}},
        // The attack peak stays at y = 1 even when LEVEL1 reaches the top at 0.
        AmpCase{"PeakBelowTopLevel", {53, 43, 33, 23, 127, 0}, {{0, 127}, {10, 1}, {30, 0}, {60, 127}, {100, 127}}},
        AmpCase{"SlowestRates", {0, 0, 0, 0, 64, 32}, {{0, 127}, {63, 1}, {126, 63}, {189, 95}, {252, 127}}}),
    [](const auto& info) { return info.param.name; });

struct RateLevelCase {
    const char* name;
    std::array<int, 4> rates;
    std::array<int, 5> levels;
    Points expected;
};

void PrintTo(const RateLevelCase& c, std::ostream* os) { *os << c.name; }

class RateLevelEgDrawing : public testing::TestWithParam<RateLevelCase> {};

TEST_P(RateLevelEgDrawing, FollowsTheKnobs) {
    EXPECT_EQ(rateLevelEgPoints(GetParam().rates, GetParam().levels), GetParam().expected);
}

// Widths and heights follow the same sums as above, but here all five points have a level of their
// own. Rates 60, 50, 40 and 30 give widths 3, 13, 23 and 33, so x runs 0, 3, 16, 39, 72; level 100
// stands at y = 27.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RateLevelEgDrawing,
    testing::Values(
        RateLevelCase{
            "SlowestZigzag", {0, 0, 0, 0}, {127, 0, 127, 0, 127}, {{0, 0}, {63, 127}, {126, 0}, {189, 127}, {252, 0}}},
        RateLevelCase{
            "FastestRates", {63, 63, 63, 63}, {10, 20, 30, 40, 50}, {{0, 117}, {0, 107}, {0, 97}, {0, 87}, {0, 77}}},
        // Each rate widens its own segment, in order.
        RateLevelCase{
            "MixedRates", {60, 50, 40, 30}, {64, 127, 0, 100, 64}, {{0, 63}, {3, 0}, {16, 127}, {39, 27}, {72, 63}}}),
    [](const auto& info) { return info.param.name; });

struct MoveCase {
    const char* name;
    double x, y;
    EgPopups before, after;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class EgPopupRule : public testing::TestWithParam<MoveCase> {};

TEST_P(EgPopupRule, DecidesVisibility) {
    const MoveCase& c = GetParam();
    EXPECT_EQ(egPopupsAfterMove(c.x, c.y, c.before), c.after);
}

// The first flag is the filter envelope's pop-up, the second the amplifier's.
constexpr EgPopups None{false, false};
constexpr EgPopups FilterOnly{true, false};
constexpr EgPopups AmpOnly{false, true};
constexpr EgPopups Both{true, true};

// The cases sit on or just beside the sections' edges. At x = 3960 the filter's left edge still
// counts as inside, while 3950 is out; the amplifier's left edge is 6570. On a corner the pop-up
// is hidden, although a point further along the same left edge shows it.
INSTANTIATE_TEST_SUITE_P(
    Moves, EgPopupRule,
    testing::Values(
        MoveCase{"IntoFilterSection", 5000, 700, None, FilterOnly},
        // Below the filter row but still in its column: the column hides it.
        MoveCase{"DownOutOfFilterSection", 5000, 1310, FilterOnly, None},
        // The row hides it on the edge, the inclusive column shows it again.
        MoveCase{"FilterLeftEdge", 3960, 700, None, FilterOnly},
        MoveCase{"FilterRightEdge", 11505, 700, None, FilterOnly},
        MoveCase{"LeftOfFilterEdge", 3950, 700, FilterOnly, None},
        MoveCase{"FilterCorner", 3960, 240, FilterOnly, None},
        // Outside both the row and the column nothing changes.
        MoveCase{"AwayKeepsBothShowing", 2000, 100, Both, Both}, MoveCase{"AwayKeepsBothHidden", 2000, 100, None, None},
        // Into the amplifier section from above: the filter column hides filterEnvelope.
        MoveCase{"IntoAmpSection", 6600, 1500, FilterOnly, AmpOnly},
        MoveCase{"LeftOfAmpSection", 6000, 1500, AmpOnly, None}, MoveCase{"AmpLeftEdge", 6570, 2000, None, AmpOnly},
        MoveCase{"AmpCorner", 6570, 1320, AmpOnly, None}, MoveCase{"BelowAmpSection", 8000, 2400, AmpOnly, None}),
    [](const auto& info) { return info.param.name; });

// One pointer path, with each result fed into the next move. At y = 1500 the pointer is in the
// amplifier's row, but x = 6500 is still 70 twips short of its left edge; 6600 is past it.
TEST(EgPopupRule, AmpStaysHiddenUntilThePointerEntersItsSection) {
    EgPopups shown = egPopupsAfterMove(5000, 700, None);
    EXPECT_EQ(shown, FilterOnly);
    shown = egPopupsAfterMove(5000, 1310, shown);
    EXPECT_EQ(shown, None);
    shown = egPopupsAfterMove(5000, 1500, shown);
    EXPECT_EQ(shown, None);
    shown = egPopupsAfterMove(6500, 1500, shown);
    EXPECT_EQ(shown, None);
    shown = egPopupsAfterMove(6600, 1500, shown);
    EXPECT_EQ(shown, AmpOnly);
}

}  // namespace
}  // namespace velto
