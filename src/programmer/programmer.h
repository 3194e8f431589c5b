#pragma once

// The programmer section: the bank voice each part plays and which part
// (MIDI channel) is played and set, the preset readout and the name box,
// and STORE, which writes the edited voice back into its bank slot.

#include <array>
#include <bitset>
#include <functional>
#include <optional>
#include <vector>

#include "controls/controls.h"
#include "controls/dialogs.h"
#include "editor/voice_panel.h"
#include "midi/midi_link.h"
#include "midi/ports.h"
#include "voice/bank.h"
#include "voice/session.h"
#include "voice/voice_image.h"

namespace velto {

class Programmer {
public:
    Programmer(MidiLink& midi, Session& session, VoiceImage& voice, Bank& bank, VoicePanel& panel, Dialogs& dialogs,
               InputPort& input);
    Programmer(const Programmer&) = delete;
    Programmer& operator=(const Programmer&) = delete;

    ScrollBar voiceSelect{0, int(BankVoices) - 1, 1};  // VOICE: the bank slot; 1 until a bank moves it
    ScrollBar partSelect{0, PartCount - 1, 0};         // CHANNEL
    Label partNumber;                                  // the part shown as 1-16
    Label presetName;                                  // "PRESET" and the slot number
    TextBox renameBox;
    // The bank's voices by number and name, " *" after each that holds edits
    // not stored; choosing one moves the VOICE bar there, which selects it.
    ListControl voiceList;
    Button storeButton{"STORE"};
    std::array<int, PartCount + 1> partVoice{};  // the voice of each part, by part number 1-16

    // What playing does around a selection or a store; the window wires them.
    std::function<void()> onVoiceSelecting;  // idle run buttons read START, the arpeggiator from its start
    std::function<void()> onVoiceSelected;   // the part's saved arpeggiator count
    std::function<void()> onPartSelected;    // the part's arpeggiator count and sequencer row
    std::function<void()> onStoring;         // a run stops
    // A voice was stored into the bank.
    std::function<void()> onStored;

    // Start-up: the name box's prompt and the part readout.
    void showStartupState();
    // The preset readout for the session's voice: "PRESET 5", and " *" after
    // it while the voice holds edits not stored; the voice list with it.
    void showPreset();
    // The slots that hold edits not stored, as the edit history knows them.
    void markEdited(std::bitset<BankVoices> edited);
    // With a bank loaded the slot becomes the voice edited and played; until then nothing.
    void onVoiceChanged();
    // With a bank loaded the part's own voice is brought back too; until
    // then the part alone changes.
    void onPartChanged();
    // After "Store Voice?" the edited voice and the typed name go into the slot.
    void onStoreClicked();
    // The same without the question.
    void storeEditedVoice();
    // `image` into `slot`, under the name it holds.
    void storeVoice(int slot, const Bytes& image);
    // A voice from elsewhere (the library) becomes the edited voice, under its name; the slot keeps its own.
    void editVoice(const Bytes& image, const std::string& name);
    // A voice from elsewhere goes into bank slot `slot` and to the module's user voice of that slot;
    // the panel follows when it is the slot edited.
    void putIntoSlot(const Bytes& image, int slot);

    // The part plays user voice `program` from now on: bank select and program change.
    void selectUserVoice(int program, int part);
    // For each part that plays a user voice, by part, the messages that select it.
    std::vector<Bytes> userVoiceSelections() const;

private:
    void selectElementOneAndRedraw();
    // Empty until a bank is loaded, as the VOICE bar selects nothing until then.
    void showVoiceList();
    void run(const std::function<void()>& hook) {
        if (hook) hook();
    }

    MidiLink& midi_;
    Session& session_;
    VoiceImage& voice_;
    Bank& bank_;
    VoicePanel& panel_;
    Dialogs& dialogs_;
    InputPort& input_;
    std::array<std::optional<int>, PartCount> userVoiceOfPart_{};  // what selectUserVoice set, by part
    std::bitset<BankVoices> edited_;
};

}  // namespace velto
