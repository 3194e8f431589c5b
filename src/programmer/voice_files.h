#pragma once

// The File menu's voice commands: a bank, a preset or a SysEx voice loaded
// into the bank and sent to the module, the edited voice and the bank saved,
// and the window caption naming the bank, marked while voices stored into it
// are not saved.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "controls/dialogs.h"
#include "editor/voice_panel.h"
#include "midi/midi_link.h"
#include "midi/queue_progress.h"
#include "midi/ports.h"
#include "programmer/programmer.h"
#include "voice/bank.h"
#include "voice/dump_read.h"
#include "voice/session.h"
#include "voice/voice_image.h"

namespace velto {

class VoiceFiles {
public:
    // `prepare` silences and resets before a load; `veltoMode` is checked by a bank load.
    VoiceFiles(Programmer& programmer, MidiLink& midi, Session& session, VoiceImage& voice, Bank& bank,
               VoicePanel& panel, Dialogs& dialogs, InputPort& input, MenuItem& veltoMode, Label& caption,
               std::function<void()> prepare);
    VoiceFiles(const VoiceFiles&) = delete;
    VoiceFiles& operator=(const VoiceFiles&) = delete;

    MenuItem loadPresetItem{"Load Preset"};
    MenuItem loadBankItem{"Load QS300 Bank"};
    MenuItem loadSysExItem{"Load SysEx"};
    MenuItem saveVoiceItem{"Save Voice as SysEx\u2026"};
    MenuItem saveBankItem{"Save Bank\u2026"};
    // Told of the dumps a bank load has just queued, to show them leaving.
    std::function<void(SendBatch)> showSending;

    void loadBank();
    void loadPreset();
    void loadSysEx();
    // False when nothing was written: cancelled, or a message said why.
    bool saveVoice();
    bool saveBank();
    // A voice was written to a file from `slot`.
    std::function<void(int slot, const Bytes& voice)> onSaved;
    // Before Exit and before a load: true unless voices stored into the bank
    // and not saved would be lost and the user keeps them.
    bool mayDiscardStoredVoices();

private:
    using Reader = std::function<DumpRead(std::span<const std::uint8_t>)>;

    std::optional<std::vector<FoundDump>> readDumps(const std::string& path, const std::string& command,
                                                    const Reader& reader);
    void loadDump(int slot, const FoundDump& dump);
    bool write(const std::string& path, const Bytes& bytes, const std::string& command);
    void showCaption();

    Programmer& programmer_;
    MidiLink& midi_;
    Session& session_;
    VoiceImage& voice_;
    Bank& bank_;
    VoicePanel& panel_;
    Dialogs& dialogs_;
    InputPort& input_;
    MenuItem& veltoMode_;
    Label& caption_;
    std::function<void()> prepare_;
    std::string bankName_;  // of the file the bank was last loaded from or saved to
    bool unsaved_ = false;  // a voice was stored since
};

}  // namespace velto
