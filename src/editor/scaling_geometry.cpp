#include "editor/scaling_geometry.h"

#include <algorithm>
#include <cmath>

namespace velto {

namespace {

// The marker's top-left corner sits just right of and above the pointer.
constexpr double GrabLeft = 2;
constexpr double GrabTop = -2;
constexpr double LowestTop = 128;
// A marker dragged beyond x = 128 stops short of the right edge, marker 1
// furthest, so that the ordering below still fits the other three after it.
constexpr double RightEdge = 128;
constexpr std::array<double, 4> RightCaps{125, 126, 127, 128};
// While dragging the curve always hangs this far below the markers.
constexpr double DragCurveDrop = 10;

std::uint8_t wholeByte(double value) { return static_cast<std::uint8_t>(std::clamp(std::floor(value), 0.0, 127.0)); }

}  // namespace

std::vector<Point> ScalingMarkers::place(const ScalingBytes& bytes, double d) {
    std::vector<Point> curve;
    for (int k = 0; k < 4; ++k) {
        markers_[k] = {static_cast<double>(bytes.breakPoints[k]), 130.0 - bytes.levels[k]};
        curve.push_back({markers_[k].left, markers_[k].top + d});
    }
    return curve;
}

void ScalingMarkers::dragOverMarker(int index) {
    if (index >= 1 && index <= 4) draggedBreakpoint_ = index;
}

std::optional<std::vector<Point>> ScalingMarkers::dragOverPicture(double x, double y) {
    if (draggedBreakpoint_ == 0) return std::nullopt;

    MarkerPosition& dragged = markers_[draggedBreakpoint_ - 1];
    dragged = {x + GrabLeft, std::min(y + GrabTop, LowestTop)};
    for (int k = 0; k < 4; ++k)
        if (markers_[k].left > RightEdge) markers_[k].left = RightCaps[k];
    for (int k = 0; k < 3; ++k)
        if (markers_[k].left > markers_[k + 1].left) markers_[k + 1].left = markers_[k].left + 1;

    std::vector<Point> curve{{0, markers_[0].top + DragCurveDrop}};
    for (const MarkerPosition& m : markers_) curve.push_back({m.left, m.top + DragCurveDrop});
    curve.push_back({RightEdge, markers_[3].top + DragCurveDrop});
    return curve;
}

ScalingBytes ScalingMarkers::drop() {
    ScalingBytes bytes;
    for (int k = 0; k < 4; ++k) {
        bytes.breakPoints[k] = wholeByte(markers_[k].left);
        bytes.levels[k] = wholeByte(130 - markers_[k].top);
    }
    draggedBreakpoint_ = 0;
    return bytes;
}

}  // namespace velto
