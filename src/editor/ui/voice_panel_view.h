#pragma once

// The voice editor's blocks of the front panel: the knobs on the panel, on
// the pitch-EG panel and in the scaling frame; the wave, sync, element and
// interval controls; the envelope pictures that pop up over the panel; and
// the printed sections and labels of all of them.

#include <QPainter>
#include <QRect>
#include <span>

#include "editor/voice_panel.h"
#include "widgets/twips_canvas.h"

namespace velto::ui {

struct VoiceSection {
    const char* title;  // empty for the untitled output group
    QRect frame;        // in panel twips
};
// The printed sections of the voice on the panel.
std::span<const VoiceSection> voiceSections();

// Places the voice controls and pictures on the front panel `panel`.
void placeVoiceViews(TwipsCanvas& panel, VoicePanel& voice);
// Prints the voice sections, their frames and labels, in panel twips.
void paintVoiceArtwork(QPainter& p);

}  // namespace velto::ui
