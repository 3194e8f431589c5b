#pragma once

// A voice panel and explore on the simulated DIN link, with a bank of
// audible voices to morph toward: what a morph drag leaves waiting, and
// when its last byte reaches the module.

#include <algorithm>
#include <functional>

#include "editor/voice_panel.h"
#include "explore/breeding.h"
#include "explore/explore.h"
#include "explore/good_voice.h"
#include "support/din_link.h"
#include "support/memory_platform.h"
#include "voice/voice_dump.h"

namespace velto::test {

struct MorphRig {
    static constexpr int Changes = 180;  // 3 s at 60 a second

    SimulatedLink link;
    VoiceImage voice;
    Session session;
    Bank bank;
    Label readout, status;
    ScriptedDialogs dialogs;
    VoicePanel panel{link.midi, voice, session, readout};
    Librarian librarian{dialogs, ""};  // none: the morph takes its voices from the bank
    Explore explore{link.midi, session, voice, bank, panel, dialogs, status, librarian};
    int mostWaitingDumps = 0;
    TimePoint lastChange{};

    MorphRig() {
        voice.buildInitVoice(0, true);
        voice.buildInitVoice(ElementSize, true);
        voice.currentVoice = voice.initVoice;
        panel.setPanelFromVoice();
        explore::RandomSource random(17);
        for (int slot = 0; slot < 32; ++slot) {
            const Bytes image = *explore::makeGood(explore::randomise(voice.initVoice, {}, random), {});
            for (int a = 0; a < VoiceSize; ++a) bank.writeBankByte(slot, a, image[std::size_t(a)]);
            bank.updateVoiceName(slot);
        }
        session.bankLoaded = true;
        session.editSendEnabled = true;
        sendVoice(link.midi, voice.currentVoice, session.programNumber);  // the module starts as the panel
        link.queued();
        link.runDry();
        explore.showPanel();
        explore.morphTarget.select(9);
    }

    // The slider from the edited voice to the chosen one and back, 60 changes a second.
    void drag() {
        const TimePoint start = link.now;
        explore.beginMorphGesture();
        for (int k = 1; k <= Changes; ++k) {
            link.advanceTo(start + std::chrono::nanoseconds(k * 1'000'000'000LL / 60));
            const int phase = (k * 2) % 200;  // two points a change
            explore.morphSlider.setValue(phase <= 100 ? phase : 200 - phase);
            link.queued();
            mostWaitingDumps = std::max(mostWaitingDumps, link.queue.status().waitingDumps);
        }
        explore.endMorphGesture();
        lastChange = link.now;
        link.runDry();
    }

    bool moduleEqualsPanel() const { return moduleImage(link.wire.arrivals) == voice.currentVoice; }
    Duration settle() const { return link.wire.arrivals.back().end - lastChange; }
};

}  // namespace velto::test
