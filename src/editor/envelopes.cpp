#include "editor/envelopes.h"

namespace velto {

namespace {

int width(int rate) { return 63 - rate; }
double height(int level) { return 127 - level; }

// The pointer is over a section when it is strictly inside both bands; on a
// band's edge it counts as on the band.
bool within(double v, double low, double high) { return low <= v && v <= high; }
bool inside(double v, double low, double high) { return low < v && v < high; }

// Crossing the section's row or column decides; anywhere else the picture
// keeps its state, so leaving the section onto a knob leaves it showing.
// The row runs first, so on a left or right edge the column has the last word.
bool popupAfterMove(const Section& s, double x, double y, bool visible) {
    if (within(y, s.top, s.bottom)) visible = inside(x, s.left, s.right);
    if (within(x, s.left, s.right)) visible = inside(y, s.top, s.bottom);
    return visible;
}

}  // namespace

std::vector<Point> ampEgPoints(const AmpEgKnobs& k) {
    const double x1 = width(k.attack);
    const double x2 = x1 + width(k.decay1);
    const double x3 = x2 + width(k.decay2);
    const double x4 = x3 + width(k.release);
    return {{0, 127}, {x1, 1}, {x2, height(k.level1)}, {x3, height(k.level2)}, {x4, 127}};
}

std::vector<Point> rateLevelEgPoints(const std::array<int, 4>& rates, const std::array<int, 5>& levels) {
    std::vector<Point> points{{0, height(levels[0])}};
    double x = 0;
    for (int i = 0; i < 4; ++i) {
        x += width(rates[i]);
        points.push_back({x, height(levels[i + 1])});
    }
    return points;
}

EgPopups egPopupsAfterMove(double x, double y, EgPopups visible) {
    return {popupAfterMove(FilterEgSection, x, y, visible.filter), popupAfterMove(AmpEgSection, x, y, visible.amp)};
}

}  // namespace velto
