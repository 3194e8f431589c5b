#pragma once

// COMPARE on the front panel, under STORE: a button that stays down while
// the stored voice shows.

#include "history/compare.h"
#include "widgets/twips_canvas.h"

namespace velto::ui {

void placeCompareView(TwipsCanvas& panel, Compare& compare);

}  // namespace velto::ui
