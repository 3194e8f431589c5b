/*
 * Works out the window's opening rectangle from a remembered place or, without a usable one, from
 * a scale fitted to the first screen. Both routes end in keptOnScreen when there are screens, so
 * the result lies within one of them. Nothing here keeps state: the caller passes in the screens
 * and the remembered text.
 */
#include "shell/window_place.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace velto {

namespace {

long long overlap(const ScreenRect& a, const ScreenRect& b) {
    const long long across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    // Negative when the two lie apart. Both signs are tested before multiplying, since two
    // negative spans would give a positive area.
    const long long down = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return across > 0 && down > 0 ? across * down : 0;
}

// The start of a span of `length` moved as little as it takes to lie within [from, from + room).
int within(int start, int length, int from, int room) { return std::clamp(start, from, from + room - length); }

ScreenRect centredOn(const ScreenRect& screen, int width, int height) {
    return {screen.x + (screen.width - width) / 2, screen.y + (screen.height - height) / 2, width, height};
}

}  // namespace

double fittingScale(PixelSize panel, PixelSize bars, const ScreenRect& available, double share, double smallest) {
    // The bars come off before dividing because they do not scale. With 1000 by 800 available,
    // share 0.8, a 400 by 400 panel and bars 0 by 40, across is 2, down is 1.5, and 1.5 wins.
    const double across = (available.width * share - bars.width) / panel.width;
    const double down = (available.height * share - bars.height) / panel.height;
    return std::max(smallest, std::min(across, down));
}

ScreenRect keptOnScreen(ScreenRect window, const std::vector<ScreenRect>& screens) {
    if (screens.empty()) return window;
    const auto most = std::max_element(screens.begin(), screens.end(), [&window](const auto& a, const auto& b) {
        return overlap(window, a) < overlap(window, b);
    });
    const bool onOne = overlap(window, *most) > 0;
    const ScreenRect& screen = onOne ? *most : screens.front();
    // Shrinking comes first: within() needs a length no greater than the room, or its clamp bounds
    // would cross.
    window.width = std::min(window.width, screen.width);
    window.height = std::min(window.height, screen.height);
    if (!onOne) return centredOn(screen, window.width, window.height);
    window.x = within(window.x, window.width, screen.x, screen.width);
    window.y = within(window.y, window.height, screen.y, screen.height);
    return window;
}

std::string placeText(const ScreenRect& place) {
    return std::to_string(place.x) + " " + std::to_string(place.y) + " " + std::to_string(place.width) + " " +
           std::to_string(place.height);
}

std::optional<ScreenRect> parsePlace(const std::string& text) {
    std::istringstream in(text);
    ScreenRect place;
    if (!(in >> place.x >> place.y >> place.width >> place.height)) return std::nullopt;
    in >> std::ws;
    // Only the end of the text passes, so "10 20 300 200 x" is refused.
    if (!in.eof() || place.width < 1 || place.height < 1) return std::nullopt;
    return place;
}

ScreenRect openingPlace(const std::optional<std::string>& remembered, PixelSize panel, PixelSize bars, double smallest,
                        const std::vector<ScreenRect>& screens) {
    if (const auto place = remembered ? parsePlace(*remembered) : std::nullopt) return keptOnScreen(*place, screens);
    const double scale = screens.empty() ? 1 : fittingScale(panel, bars, screens.front(), FirstStartShare, smallest);
    const int width = int(std::lround(panel.width * scale + bars.width));
    const int height = int(std::lround(panel.height * scale + bars.height));
    if (screens.empty()) return {0, 0, width, height};
    // The smallest scale can exceed what fits, so even a centred window may still need shrinking.
    return keptOnScreen(centredOn(screens.front(), width, height), screens);
}

}  // namespace velto
