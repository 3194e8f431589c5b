#pragma once

#include <QPainter>

#include "effects/effects_panel.h"
#include "widgets/plate_canvas.h"

namespace velto::ui {

// One effect block's panel: the knob grid with a caption label under every
// knob, SEND/RETURN/PAN over the first three, and the type list with the
// block's name under it as the list's label. A knob the block's type leaves
// uncaptioned is not in use, and dimmed.
class EffectPanelView : public PlateCanvas {
public:
    EffectPanelView(EffectsPanel& fx, effects::Block block, QWidget* parent = nullptr);
};

// Puts the three effect panels on the window's canvas at their places, shown
// and hidden with their models, and the blockSelect buttons in the EFFECT frame.
void placeEffectViews(TwipsCanvas& window, EffectsPanel& fx);
// Prints the EFFECT frame around the selector, in the window's twips.
void paintEffectsArtwork(QPainter& p);

}  // namespace velto::ui
