#pragma once

// Voices that come in at MIDI IN: a QS300 voice bulk dump from the module,
// another editor or a librarian, while receiving is switched on in Midi >
// Setup. A whole dump with a valid checksum is stored into the slot its own
// voice number names; if that slot is the one edited, the panel and the
// module follow it. Anything else changes nothing and says why. No received
// SysEx is ever passed on to the module as it came.

#include <functional>
#include <string>

#include "controls/controls.h"
#include "editor/voice_panel.h"
#include "midi/bytes.h"
#include "programmer/programmer.h"
#include "voice/bank.h"
#include "voice/session.h"
#include "voice/voice_image.h"

namespace velto {

class VoiceReceiver {
public:
    // `enabled` says whether receiving is switched on; words go to `status`.
    VoiceReceiver(Bank& bank, VoiceImage& voice, Session& session, VoicePanel& panel, Programmer& programmer,
                  Label& status, std::function<bool()> enabled);

    // One SysEx message as it came in (F0 .. F7, or cut off when it was too long).
    void receive(const Bytes& message);

    // Runs the storing of a voice into the edited slot, e.g. as one undo step.
    std::function<void(const std::string& name, const std::function<void()>& store)> asStep;
    // A voice was stored into `slot`, where `before` stood.
    std::function<void(int slot, const Bytes& before)> onReceived;

    // Why `message` cannot be stored as a voice; empty when it can.
    static std::string refusal(const Bytes& message);

private:
    Bank& bank_;
    VoiceImage& voice_;
    Session& session_;
    VoicePanel& panel_;
    Programmer& programmer_;
    Label& status_;
    std::function<bool()> enabled_;
};

}  // namespace velto
