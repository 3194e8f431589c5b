/*
 * Checks the geometry of the four draggable markers on a scaling curve. place() turns break points
 * and levels into marker positions and a curve, dragOverMarker() picks a marker, dragOverPicture()
 * moves it, and drop() turns the positions back into bytes and ends the drag. Positions may be
 * fractional or lie outside the byte range while dragging; drop() brings them back to whole bytes.
 */
#include "editor/scaling_geometry.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using Lefts = std::array<double, 4>;
using Tops = std::array<double, 4>;

// The filter curve of the start-up voice.
const ScalingBytes Startup{{24, 48, 72, 96}, {63, 63, 63, 63}};

Lefts leftsOf(const ScalingMarkers& m) {
    Lefts lefts;
    for (int k = 0; k < 4; ++k) lefts[k] = m.markers()[k].left;
    return lefts;
}

Tops topsOf(const ScalingMarkers& m) {
    Tops tops;
    for (int k = 0; k < 4; ++k) tops[k] = m.markers()[k].top;
    return tops;
}

TEST(ScalingPlacement, StartupVoiceGivesAFlatCurve) {
    ScalingMarkers markers;
    const std::vector<Point> curve = markers.place(Startup, 10);
    EXPECT_EQ(leftsOf(markers), (Lefts{24, 48, 72, 96}));
    EXPECT_EQ(topsOf(markers), (Tops{67, 67, 67, 67}));
    EXPECT_EQ(curve, (std::vector<Point>{{24, 77}, {48, 77}, {72, 77}, {96, 77}}));
}

// A marker's top is 130 - level, so level 127 stands at 3 and level 0 at 130. The curve runs lower
// by the second argument of place(), here 5: 130 becomes 135 and 3 becomes 8.
TEST(ScalingPlacement, HighLevelsStandHighAndTheCurveFollowsD) {
    ScalingMarkers markers;
    const std::vector<Point> curve = markers.place({{0, 30, 100, 127}, {0, 127, 5, 64}}, 5);
    EXPECT_EQ(topsOf(markers), (Tops{130, 3, 125, 66}));
    EXPECT_EQ(curve, (std::vector<Point>{{0, 135}, {30, 8}, {100, 130}, {127, 71}}));
}

struct DragCase {
    const char* name;
    int dragged;
    double x, y;
    Lefts lefts;  // while dragging
    Tops tops;
    ScalingBytes dropped;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class ScalingDrag : public testing::TestWithParam<DragCase> {};

TEST_P(ScalingDrag, MovesWhileDraggingAndStoresOnDrop) {
    const DragCase& c = GetParam();
    ScalingMarkers markers;
    markers.place(Startup, 10);
    // Breakpoints are numbered from 1 here, while markers() is indexed from 0; draggedBreakpoint()
    // gives 0 when none is held.
    markers.dragOverMarker(c.dragged);
    ASSERT_TRUE(markers.dragOverPicture(c.x, c.y));
    EXPECT_EQ(leftsOf(markers), c.lefts);
    EXPECT_EQ(topsOf(markers), c.tops);
    EXPECT_EQ(markers.drop(), c.dropped);
}

// A marker goes to x + 2 and y - 2, then the limits apply. Marker 2 at x = 10 would stand at 12
// but stays one right of marker 1, at 25. Marker 1 at 130 would reach 132 and is capped at 125,
// leaving room for the other three. Pointer y = 139 would give top 137, is held at 128 and stores
// level 2. Fractions are cut off on the drop: 130 - 48.25 = 81.75 is stored as 81.
INSTANTIATE_TEST_SUITE_P(
    Moves, ScalingDrag,
    testing::Values(
        // The grabbed corner sits 2 right of and 2 above the pointer.
        DragCase{"Marker2LeftOfMarker1",
                 2,
                 10,
                 69,
                 {24, 25, 72, 96},
                 {67, 67, 67, 67},
                 {{24, 25, 72, 96}, {63, 63, 63, 63}}},
        DragCase{"Marker4ToRightEdge",
                 4,
                 129,
                 69,
                 {24, 48, 72, 128},
                 {67, 67, 67, 67},
                 {{24, 48, 72, 127}, {63, 63, 63, 63}}},
        // Capped at 125, then pushing the others to 126, 127 and 128.
        DragCase{"Marker1PastRightEdge",
                 1,
                 130,
                 69,
                 {125, 126, 127, 128},
                 {67, 67, 67, 67},
                 {{125, 126, 127, 127}, {63, 63, 63, 63}}},
        // 128 is not beyond the edge, so the pushed markers go past it.
        DragCase{"Marker1OnRightEdge",
                 1,
                 126,
                 69,
                 {128, 129, 130, 131},
                 {67, 67, 67, 67},
                 {{127, 127, 127, 127}, {63, 63, 63, 63}}},
        DragCase{"Marker1PastLeftEdge",
                 1,
                 -4.5,
                 69,
                 {-2.5, 48, 72, 96},
                 {67, 67, 67, 67},
                 {{0, 48, 72, 96}, {63, 63, 63, 63}}},
        DragCase{
            "Marker3ToTopEdge", 3, 70, 0, {24, 48, 72, 96}, {67, 67, -2, 67}, {{24, 48, 72, 96}, {63, 63, 127, 63}}},
        DragCase{
            "Marker3BelowBottom", 3, 70, 139, {24, 48, 72, 96}, {67, 67, 128, 67}, {{24, 48, 72, 96}, {63, 63, 2, 63}}},
        DragCase{"FractionalPosition",
                 3,
                 80.5,
                 50.25,
                 {24, 48, 82.5, 96},
                 {67, 67, 48.25, 67},
                 {{24, 48, 82, 96}, {63, 63, 81, 63}}}),
    [](const auto& info) { return info.param.name; });

// While dragging, the curve lies 10 below the tops even though place() was given 5. Marker 4 goes
// to 102 and top 38, so its point is at 48. The first and last heights are carried on to x = 0 and
// x = 128.
TEST(ScalingDragCurve, RunsFlatFromTheLeftEdgeToX128AtTenBelowTheTops) {
    ScalingMarkers markers;
    markers.place(Startup, 5);
    markers.dragOverMarker(4);
    EXPECT_EQ(markers.dragOverPicture(100, 40),
              (std::vector<Point>{{0, 77}, {24, 77}, {48, 77}, {72, 77}, {102, 48}, {128, 48}}));
}

TEST(ScalingDrop, UnmovedMarkersGiveBackTheirBytes) {
    const ScalingBytes voice{{0, 30, 100, 127}, {0, 127, 5, 64}};
    ScalingMarkers markers;
    markers.place(voice, 10);
    // Dropping without a drag must not alter the voice, even with break points at both ends of the
    // range.
    EXPECT_EQ(markers.drop(), voice);

    markers.dragOverMarker(2);
    markers.dragOverPicture(40, 50);
    // Only breakpoint 2 changes: 40 + 2 = 42, and 50 - 2 = 48 gives level 130 - 48 = 82.
    EXPECT_EQ(markers.drop(), (ScalingBytes{{0, 42, 100, 127}, {0, 82, 5, 64}}));
}

TEST(ScalingDrag, PassingOverAnotherMarkerMakesItFollow) {
    ScalingMarkers markers;
    markers.place(Startup, 10);
    markers.dragOverMarker(1);
    markers.dragOverPicture(70, 65);
    // Marker 1 lands on 72 and pushes the markers at 48 and 72 to 73 and 74; the one at 96 is far
    // enough away to stay.
    EXPECT_EQ(leftsOf(markers), (Lefts{72, 73, 74, 96}));

    // There is no drop in between: the drag passes to marker 3, and marker 1 stays where it was
    // left.
    markers.dragOverMarker(3);
    markers.dragOverPicture(90, 65);
    EXPECT_EQ(markers.draggedBreakpoint(), 3);
    EXPECT_EQ(markers.markers()[0], (MarkerPosition{72, 63}));
    EXPECT_EQ(markers.markers()[2], (MarkerPosition{92, 63}));
}

TEST(ScalingDrag, NothingMovesWithoutADraggedMarker) {
    ScalingMarkers markers;
    markers.place(Startup, 10);
    EXPECT_FALSE(markers.dragOverPicture(10, 10));

    markers.dragOverMarker(2);
    // The drop lets go of the marker, so the next move over the picture has nothing to act on and
    // the bytes stay as placed.
    markers.drop();
    EXPECT_EQ(markers.draggedBreakpoint(), 0);
    EXPECT_FALSE(markers.dragOverPicture(10, 10));
    EXPECT_EQ(markers.drop(), Startup);
}

// Each block holds four break points followed by four levels, so the levels begin 4 bytes on and
// the picture's drop address follows the last level: 0x61, 0x65, 0x69.
TEST(ScalingBlocks, ElementOneAddresses) {
    const ScalingAddresses& filter = scalingAddresses(ScalingBlock::Filter);
    const ScalingAddresses& amp = scalingAddresses(ScalingBlock::Amp);
    EXPECT_EQ(filter.caption, "FILTER");
    EXPECT_EQ(filter.breakPoints, 0x61);
    EXPECT_EQ(filter.levels, 0x65);
    EXPECT_EQ(filter.pictureDrop, 0x69);
    EXPECT_EQ(amp.caption, "AMP");
    EXPECT_EQ(amp.breakPoints, 0x77);
    EXPECT_EQ(amp.levels, 0x7B);
    EXPECT_EQ(amp.pictureDrop, 0x7F);
    EXPECT_EQ(MarkerDropAddress, 0x80);
}

}  // namespace
}  // namespace velto
