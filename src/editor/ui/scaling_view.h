#pragma once

#include <QRect>
#include <array>

#include "editor/voice_panel.h"
#include "widgets/plate_canvas.h"

namespace velto::ui {

// The frame's two knob groups, in frame twips: each group's knobs at their
// centres, captioned under their values, and the pairs of them that a word
// over them brackets ("VELOCITY", "SCALING").
struct Bracket {
    const char* word;
    int first;  // the first of the two knobs, by its place in the group
};
struct ScalingGroup {
    const char* title;
    QRect frame;
    std::array<KnobId, 4> knobs;
    std::array<int, 4> centres;
    std::array<Bracket, 2> brackets;  // a null word: no bracket
};
inline constexpr std::array<ScalingGroup, 2> ScalingGroups{{
    {"FEG",
     {180, 1200, 3540, 1185},
     {KnobId::FegVelocityLevel, KnobId::FegVelocityRate, KnobId::FegScalingRate, KnobId::FegCentreNote},
     {622, 1507, 2392, 3277},
     {{{"VELOCITY", 0}, {"SCALING", 2}}}},
    {"AEG",
     {3780, 1200, 3540, 1185},
     {KnobId::AegVelocityCurve, KnobId::AegScalingRate, KnobId::AegCentreNote, KnobId::AegKeyOnDelay},
     {4200, 5060, 5900, 6780},
     {{{"SCALING", 1}, {nullptr, 0}}}},
}};
// The knobs' tops, under the bracketing words; their discs, and what their values take across.
constexpr int ScalingKnobTop = 1530, ScalingKnob = 450, ScalingKnobWidth = 600;

// The key scaling frame `scalingFrame` ("SCALING"): the keyboard picture with
// the four break-point markers, which the mouse drags as the core's drag and
// drop events, the FILTER/AMP switch, the close button and the frame's
// printed captions. Its eight knobs are placed on it with the other voice
// knobs (editor/ui/voice_panel_view.cpp).
class ScalingView : public PlateCanvas {
public:
    explicit ScalingView(VoicePanel& panel, QWidget* parent = nullptr);

protected:
    void paintPrinting(QPainter& p) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    VoicePanel& panel_;
};

}  // namespace velto::ui
