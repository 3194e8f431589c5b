/*
 * Checks the arithmetic that sizes and places the window, from the scale that fits a screen to the
 * place where the program opens. Plain rectangles play the screens, so no display is needed. The
 * panel grows with the scale while the bars keep their height: a window is 781 * scale wide and
 * 529 * scale + 46 high.
 */
#include "shell/window_place.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velto {
namespace {

constexpr PixelSize Panel{781, 529};
constexpr PixelSize Bars{0, 46};  // the menu and status bars
constexpr double Smallest = 0.75;

// The tighter direction decides. For full HD, 80% of the height is 840, less 46 for the bars is
// 794, and 794 / 529 is about 1.50, while the width would allow 1536 / 781, about 1.97. On 640 x
// 450 the height allows only 0.59, so the lower limit applies.
TEST(WindowPlace, TheScaleIsTheLargestThatFitsFourFifthsOfTheScreen) {
    const struct {
        const char* screen;
        ScreenRect available;
        double scale;
    } cases[] = {
        {"full HD, limited by its height", {0, 0, 1920, 1050}, (1050 * 0.8 - 46) / 529},
        {"a laptop just over scale 1", {0, 0, 1366, 738}, (738 * 0.8 - 46) / 529},
        {"4K", {0, 0, 3840, 2120}, (2120 * 0.8 - 46) / 529},
        {"portrait, limited by its width", {0, 0, 1080, 1890}, 1080 * 0.8 / 781},
        {"a second screen's origin does not count", {1920, -300, 1920, 1050}, (1050 * 0.8 - 46) / 529},
        {"too small: the smallest readable scale", {0, 0, 640, 450}, Smallest},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(fittingScale(Panel, Bars, c.available, FirstStartShare, Smallest), c.scale) << c.screen;
}

TEST(WindowPlace, AWindowIsKeptOnAScreenThatIsThere) {
    // A window from x = -300 to 500 has 300 columns on left and 500 on primary, so it moves to x =
    // 0. One that touches no screen is centred on the first listed: (1920 - 800) / 2 = 560.
    const ScreenRect primary{0, 0, 1920, 1050}, left{-1280, 0, 1280, 1000};
    const std::vector<ScreenRect> both{primary, left};
    const struct {
        const char* what;
        ScreenRect window;
        std::vector<ScreenRect> screens;
        ScreenRect kept;
    } cases[] = {
        {"inside: as it is", {100, 80, 1000, 700}, both, {100, 80, 1000, 700}},
        {"off the right edge: moved in", {1500, 80, 1000, 700}, both, {920, 80, 1000, 700}},
        {"above the top: moved down", {100, -50, 1000, 700}, both, {100, 0, 1000, 700}},
        {"on the screen to the left", {-1200, 100, 800, 600}, both, {-1200, 100, 800, 600}},
        {"across both: on the one it covers most", {-300, 100, 800, 600}, both, {0, 100, 800, 600}},
        {"larger than its screen: shrunk to it", {-1300, -20, 1500, 1200}, both, {-1280, 0, 1280, 1000}},
        {"its screen is gone: centred on the primary", {-1200, 100, 800, 600}, {primary}, {560, 225, 800, 600}},
        {"below every screen: centred on the primary", {100, 3000, 800, 600}, both, {560, 225, 800, 600}},
        {"no screens known: as it is", {5000, 5000, 800, 600}, {}, {5000, 5000, 800, 600}},
    };
    for (const auto& c : cases) EXPECT_EQ(keptOnScreen(c.window, c.screens), c.kept) << c.what;
}

TEST(WindowPlace, APlaceReadsBackAsWrittenAndNothingElseReadsAsOne) {
    const ScreenRect place{-1280, 24, 1148, 823};
    EXPECT_EQ(parsePlace(placeText(place)), place);
    // Exactly four numbers are needed, with width and height above 0. x and y may be negative, as
    // a screen can lie left of the primary one.
    for (const char* wrong : {"", "10 20 800", "10 20 800 600 5", "a b c d", "10 20 0 600", "10 20 800 -1"})
        EXPECT_EQ(parsePlace(wrong), std::nullopt) << '"' << wrong << '"';
}

TEST(WindowPlace, AFirstStartFitsTheScaleAndLaterStartsComeBackOnAScreen) {
    const std::vector<ScreenRect> screens{{0, 0, 1920, 1050}};
    // The scale of about 1.50 gives a window of 1172 by 840, centred at x = 374 and y = 105.
    const double scale = (1050 * 0.8 - 46) / 529;
    const int width = int(std::lround(781 * scale)), height = int(std::lround(529 * scale + 46));
    const ScreenRect first{(1920 - width) / 2, (1050 - height) / 2, width, height};
    EXPECT_EQ(openingPlace(std::nullopt, Panel, Bars, Smallest, screens), first);
    EXPECT_EQ(openingPlace("not a place", Panel, Bars, Smallest, screens), first);
    EXPECT_EQ(openingPlace("40 30 900 650", Panel, Bars, Smallest, screens), (ScreenRect{40, 30, 900, 650}));
    EXPECT_EQ(openingPlace("2500 30 900 650", Panel, Bars, Smallest, screens), (ScreenRect{510, 200, 900, 650}))
        << "remembered on a screen that is gone";
}

}  // namespace
}  // namespace velto
