#pragma once

// The key-scaling editor's four markers scalingMarkers(1)-scalingMarkers(4) over the keyboard
// picture, in the picture's units (x = note number, 0-130 across; y = 130 -
// level, 140 down). Marker k stands for break point k and level k of the
// block shown. Positions are fractional while dragging; only a drop turns
// them back into voice bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "controls/controls.h"

namespace velto {

enum class ScalingBlock { Filter, Amp };

// Element-1 addresses of one block's curve; add elementOffset to use them.
struct ScalingAddresses {
    std::string_view caption;  // scalingBlockButton's caption while the block is shown
    int breakPoints;           // break points 1-4 from here
    int levels;                // levels 1-4 from here
    int pictureDrop;           // the edit sent after a drop on the picture
};

constexpr std::array<ScalingAddresses, 2> ScalingBlocks{{
    {"FILTER", 0x61, 0x65, 0x69},
    {"AMP", 0x77, 0x7B, 0x7F},
}};

constexpr const ScalingAddresses& scalingAddresses(ScalingBlock block) {
    return ScalingBlocks[static_cast<int>(block)];
}

// The edit sent after a drop on a marker, whichever block is shown.
constexpr int MarkerDropAddress = 0x80;

// The eight bytes of one curve, as the voice holds them.
struct ScalingBytes {
    std::array<std::uint8_t, 4> breakPoints{};
    std::array<std::uint8_t, 4> levels{};
    bool operator==(const ScalingBytes&) const = default;
};

struct MarkerPosition {
    double left = 0;
    double top = 0;
    bool operator==(const MarkerPosition&) const = default;
};

class ScalingMarkers {
public:
    // Marker k at break point k across and 130 - level k down.
    // Returns the three-segment curve through the markers d below their tops.
    std::vector<Point> place(const ScalingBytes& bytes, double d);

    // onMarkerDraggedOver: the marker under the pointer, 1 to 4, follows it from now on.
    void dragOverMarker(int index);

    // onScalingDraggedOver at (x, y) picture units: moves the dragged marker and
    // keeps the markers inside the picture and in order. Returns the
    // five-segment curve to draw, or nothing when no marker is dragged.
    std::optional<std::vector<Point>> dragOverPicture(double x, double y);

    // onScalingDropped and onMarkerDropped: all eight bytes from where the markers
    // stand, each held within 0-127; ends the drag.
    ScalingBytes drop();

    const std::array<MarkerPosition, 4>& markers() const { return markers_; }
    int draggedBreakpoint() const { return draggedBreakpoint_; }

private:
    std::array<MarkerPosition, 4> markers_{};
    int draggedBreakpoint_ = 0;  // DraggedBreakpoint: 1 to 4, 0 when none
};

}  // namespace velto
