#pragma once

// The envelope drawings of ampEnvelope, filterEnvelope and pitchEnvelope as polylines in the pictures'
// logical units (x to the right, y downward, 140 units high), and the rule
// that pops ampEnvelope and filterEnvelope up while the pointer rests over their sections.
// A rate knob gives a segment 63 - value wide, a level knob a point
// 127 - value down, so fast rates draw short and high levels draw high.

#include <array>
#include <vector>

#include "controls/controls.h"
#include "voice/knobs.h"

namespace velto {

// The knobs of each envelope in the order its drawing takes them.
constexpr std::array<KnobId, 6> AmpEgKnobIds{KnobId::AmpEgAttack,  KnobId::AmpEgDecay1, KnobId::AmpEgDecay2,
                                             KnobId::AmpEgRelease, KnobId::AmpEgLevel1, KnobId::AmpEgLevel2};
constexpr std::array<KnobId, 9> FilterEgKnobIds{KnobId::FilterEgRate1,  KnobId::FilterEgRate2,  KnobId::FilterEgRate3,
                                                KnobId::FilterEgRate4,  KnobId::FilterEgLevel0, KnobId::FilterEgLevel1,
                                                KnobId::FilterEgLevel2, KnobId::FilterEgLevel3, KnobId::FilterEgLevel4};
constexpr std::array<KnobId, 9> PitchEgKnobIds{KnobId::PitchEgRate1,  KnobId::PitchEgRate2,  KnobId::PitchEgRate3,
                                               KnobId::PitchEgRate4,  KnobId::PitchEgLevel0, KnobId::PitchEgLevel1,
                                               KnobId::PitchEgLevel2, KnobId::PitchEgLevel3, KnobId::PitchEgLevel4};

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
std::vector<Point> rateLevelEgPoints(const std::array<int, 4>& rates, const std::array<int, 5>& levels);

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
