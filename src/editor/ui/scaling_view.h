#pragma once

#include "editor/voice_panel.h"
#include "widgets/twips_canvas.h"

namespace velto::ui {

// Where the knob groups of the frame stand, in frame twips: each group's
// caption starts at its left, and its knobs stand over the caption's words.
constexpr int FegCaptionLeft = 270;
constexpr int AegCaptionLeft = 3870;
constexpr int ScalingKnobTop = 1500;

// The key scaling frame `scalingFrame` ("SCALING"): the keyboard picture with
// the four break-point markers, which the mouse drags as the core's drag and
// drop events, the FILTER/AMP switch, the close button and the frame's
// printed captions. Its eight knobs are placed on it with the other voice
// knobs (editor/ui/voice_panel_view.cpp).
class ScalingView : public TwipsCanvas {
public:
    explicit ScalingView(VoicePanel& panel, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    VoicePanel& panel_;
};

}  // namespace velto::ui
