// The memory a history of 1000 knob gestures holds: each a drag through ten
// values on one of the voice's knobs, both elements in turn, as counted by
// the history itself (its steps and the image it follows).
#include <cstdio>

#include "shell/velto_window.h"
#include "support/memory_platform.h"
#include "voice/address_map.h"

using namespace velto;

int main() {
    test::MemoryPlatform host;
    VeltoWindow form(host.platform());
    form.startUp();
    VoicePanel& panel = form.voicePanel;
    for (int i = 0; form.editHistory.undoCount() < 1000; ++i) {
        if (i % 100 == 0) panel.elementSelect.select((i / 100) % 2);
        KnobControl& knob = panel.boundKnobs.at(VoiceKnobs[std::size_t(i) % VoiceKnobs.size()].id);
        const int span = knob.highest() - knob.lowest();
        knob.beginGesture();
        for (int step = 1; step <= 10; ++step) knob.setValue(knob.lowest() + (i * 7 + step * span / 10) % (span + 1));
        knob.endGesture();
        if (i > 5000) {
            std::fprintf(stderr, "undo: only %zu steps from %d gestures\n", form.editHistory.undoCount(), i);
            return 1;
        }
    }
    std::printf("undo.history_1000_kib: %.1f KiB\n", double(form.editHistory.bytesHeld(0)) / 1024.0);
    return 0;
}
