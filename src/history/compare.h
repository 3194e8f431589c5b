#pragma once

// COMPARE: while it is down, the panel and the module hold the slot's stored
// voice (as loaded or last stored; before any bank, the start-up voice);
// released, the edited voice returns to both. The edited voice waits aside
// meanwhile, untouched.

#include "controls/controls.h"
#include "editor/voice_panel.h"
#include "voice/bank.h"
#include "voice/session.h"
#include "voice/voice_image.h"

namespace velto {

class Compare {
public:
    Compare(VoiceImage& voice, const Session& session, const Bank& bank, VoicePanel& panel);
    Compare(const Compare&) = delete;
    Compare& operator=(const Compare&) = delete;

    CheckBox button{"COMPARE"};    // on the strip; down while checked
    MenuItem menuItem{"Compare"};  // checked while down

    bool down() const { return down_; }
    // The voice the user edits: aside while COMPARE is down, else the one shown.
    const Bytes& editedVoice() const { return down_ ? edited_ : voice_.currentVoice; }
    // The voice a slot compares with before any bank: the one start-up made.
    void keepStartupVoice() { startupVoice_ = voice_.currentVoice; }

private:
    void onButtonClicked();
    void press();
    void release();
    // The panel from the voice now edited, and the whole voice to the module.
    void show();

    VoiceImage& voice_;
    const Session& session_;
    const Bank& bank_;
    VoicePanel& panel_;
    Bytes startupVoice_;
    Bytes edited_;  // the edited voice, while the stored one shows
    bool down_ = false;
};

}  // namespace velto
