#pragma once

// Where the window opens and how it stays on the screens there are now. At a
// first start the panel takes the largest scale that fits in about 80 % of the
// screen's available area; later starts bring back the place and size the
// window had, moved onto a screen that is there now. Rectangles are in the
// desktop's pixels, the window's own area without its frame.

#include <optional>
#include <string>
#include <vector>

namespace velto {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct PixelSize {
    double width = 0, height = 0;
};

// The share of a screen's available area the window takes at a first start.
constexpr double FirstStartShare = 0.8;

// The largest scale at which `panel` (its size at scale 1) with `bars` beside
// it (the menu and status bars, which do not scale) fits in `share` of
// `available`; never below `smallest`.
double fittingScale(PixelSize panel, PixelSize bars, const ScreenRect& available, double share, double smallest);

// `window` within the available area of the screen it overlaps most, moved as
// little as it takes and shrunk where it is larger; on none, centred on the
// first screen (the primary). No screens: `window` as it is.
ScreenRect keptOnScreen(ScreenRect window, const std::vector<ScreenRect>& screens);

// "x y width height", as the settings keep a place.
std::string placeText(const ScreenRect& place);
// Nothing for other text, or for a size that is not at least one pixel each way.
std::optional<ScreenRect> parsePlace(const std::string& text);

// Where the window opens: at its remembered place kept on a screen, or where
// there is none (or it does not read as a place) at the fitting scale,
// centred on the first screen. `screens` are the available areas, primary first.
ScreenRect openingPlace(const std::optional<std::string>& remembered, PixelSize panel, PixelSize bars, double smallest,
                        const std::vector<ScreenRect>& screens);

}  // namespace velto
