#pragma once

// The object name of a voice knob's widget, "Knob(14)": its member of the
// panel's Knob array.

#include <QString>

#include "voice/knobs.h"

namespace velto::ui {

inline QString knobObjectName(KnobId knob) { return QString("Knob(%1)").arg(knobRow(knob).member); }

}  // namespace velto::ui
