#pragma once

#include "explore/explore.h"
#include "widgets/twips_canvas.h"

namespace velto::ui {

// The padlocks on the voice sections' titles, and the explore panel, which
// opens over the lower part of the front panel: MUTATE and MERGE, MORPH
// (the slider and the square pad) and EVOLVE (parents, the grid of eight
// candidates, BACK, NEXT, KEEP).
void placeExploreViews(TwipsCanvas& panel, Explore& explore);

}  // namespace velto::ui
