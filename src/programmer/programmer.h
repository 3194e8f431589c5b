#pragma once

// The programmer section: which part (MIDI channel) is played and set, the
// voice each part plays, the preset readout and name box, and the File
// menu's voice loads.

#include <array>

#include "controls/controls.h"
#include "midi/midi_link.h"
#include "voice/session.h"

namespace velto {

class Programmer {
public:
    Programmer(MidiLink& midi, Session& session);
    Programmer(const Programmer&) = delete;
    Programmer& operator=(const Programmer&) = delete;

    ScrollBar partSelect{0, PartCount - 1, 0};  // CHANNEL
    Label partNumber;                           // the part shown as 1-16
    Label presetName;                           // "PRESET" and the slot number
    TextBox renameBox;
    std::array<int, PartCount + 1> partVoice{};  // the voice of each part, by part number 1-16

    MenuItem loadPresetItem{"Load Preset"};
    MenuItem loadBankItem{"Load QS300 Bank"};
    MenuItem loadSysExItem{"Load SysEx"};

    // Start-up: the name box's prompt and the part readout.
    void showStartupState();
    // The preset readout for the session's voice.
    void showPreset();
    // With a bank loaded the part's own voice is brought back too; until
    // then the part alone changes.
    void onPartChanged();

private:
    MidiLink& midi_;
    Session& session_;
};

}  // namespace velto
