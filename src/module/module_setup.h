#pragma once

// The whole module beside the edited voice: the Multi Part and Drum Setup
// settings, kept in a file of XG parameter changes (.syx) and sent to the
// module in order by "Send to Module".

#include <string>
#include <vector>

#include "controls/controls.h"
#include "controls/dialogs.h"
#include "midi/midi_link.h"
#include "module/drum_setup.h"
#include "module/multi_part.h"
#include "voice/bank.h"

namespace velto {

// The parameter changes of a module setup file, in file order; `refused`
// counts the messages that are none this editor keeps.
struct ModuleSetupRead {
    std::vector<Bytes> changes;
    int refused = 0;
    std::string error;  // why the file holds no setup; empty when it does
};
ModuleSetupRead readModuleSetup(const Bytes& file);
Bytes writeModuleSetup(const std::vector<Bytes>& changes);

class ModuleSetup {
public:
    ModuleSetup(MidiLink& midi, const Bank& bank, Dialogs& dialogs, Label& status);
    ModuleSetup(const ModuleSetup&) = delete;
    ModuleSetup& operator=(const ModuleSetup&) = delete;

    MultiPart multiPart;
    DrumSetup drumSetup;
    // View menu: each opens its view.
    MenuItem multiPartItem{"Multi Part"};
    MenuItem drumSetupItem{"Drum Setup"};
    Panel multiPartView{0, 0, 0, 0, false};
    Panel drumSetupView{0, 0, 0, 0, false};
    // On both views.
    Button sendButton{"Send to Module"};
    Button loadButton{"Load..."};
    Button saveButton{"Save..."};

    // Every setting as parameter changes: the parts, then the drum notes set;
    // or what makes the module so after XG System On.
    std::vector<Bytes> messages(bool afterSystemOn = false) const;
    void sendToModule();
    // After XG System On the module holds its initial values again, and so do the views.
    void reset();
    // The values the two views hold, as one list for the edit history: each
    // part's parameters, then each drum note's of setup 1 and 2. A part's voice
    // is left out: it follows the programmer's selections, which the history
    // keeps as the slots' own.
    std::vector<std::int16_t> cells() const;
    // Sets a cell as a turn of its knob does, so the module gets it.
    void setCell(std::size_t cell, int value);
    void load();
    void save();

private:
    MidiLink& midi_;
    Dialogs& dialogs_;
    Label& status_;
};

}  // namespace velto
