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

// The knobs of each envelope by index, in the order its drawing takes them:
// the amplifier's ATTACK, DECAY1, DECAY2, RELEASE, LEVEL1, LEVEL2; the filter's
// and the pitch envelope's RATE1-RATE4, LEVEL0-LEVEL4.
constexpr std::array<int, 6> AmpEgKnobIndices{15, 16, 17, 18, 19, 20};
constexpr std::array<int, 9> FilterEgKnobIndices{3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr std::array<int, 9> PitchEgKnobIndices{60, 61, 62, 63, 64, 65, 66, 67, 68};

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

// A section of the panel artwork in twips, where its envelope pops up.
struct Section {
    int left, right, top, bottom;
};
constexpr Section FilterEgSection{3960, 11505, 240, 1305};
constexpr Section AmpEgSection{6570, 11445, 1320, 2355};

struct EgPopups {
    bool filter = false;  // filterEnvelope
    bool amp = false;     // ampEnvelope
    bool operator==(const EgPopups&) const = default;
};

// onPanelPointerMoved: the visibility of filterEnvelope and ampEnvelope after the pointer
// moved to (x, y) panel twips over the panel's own surface.
EgPopups egPopupsAfterMove(double x, double y, EgPopups visible);

}  // namespace velto
