#pragma once

// The envelope drawings of ampEnvelope, filterEnvelope and pitchEnvelope as polylines in the pictures'
// logical units (x to the right, y downward, 140 units high), and the rule
// that pops ampEnvelope and filterEnvelope up while the pointer rests over their sections.
// A rate knob gives a segment 63 - value wide, a level knob a point
// 127 - value down, so fast rates draw short and high levels draw high.

#include <array>
#include <vector>

#include "controls/controls.h"

namespace velto {

// Knob values of the AMPLIFIER EG section.
struct AmpEgKnobs {
    int attack = 0, decay1 = 0, decay2 = 0, release = 0;
    int level1 = 0, level2 = 0;
};

// Five points: from (0, 127) up to the attack peak at y = 1, through the two
// decay levels, and down to 127 at the end of the release.
std::vector<Point> ampEgPoints(const AmpEgKnobs& knobs);

// Five points of the filter or pitch envelope from the values of RATE1-RATE4
// and LEVEL0-LEVEL4; the first point is LEVEL0 at x = 0.
std::vector<Point> rateLevelEgPoints(const std::array<int, 4>& rates,
                                     const std::array<int, 5>& levels);

struct EgPopups {
    bool filter = false;  // filterEnvelope
    bool amp = false;     // ampEnvelope
    bool operator==(const EgPopups&) const = default;
};

// onPanelPointerMoved: the visibility of filterEnvelope and ampEnvelope after the pointer
// moved to (x, y) panel twips over the panel's own surface.
EgPopups egPopupsAfterMove(double x, double y, EgPopups visible);

}  // namespace velto
