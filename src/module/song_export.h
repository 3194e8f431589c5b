#pragma once

// File > "Export Song Set-up…": the bank, the effects as the panels show them
// and the user voice each part plays, written as a song set-up file at the
// tempo the user picks.

#include "controls/controls.h"
#include "controls/dialogs.h"
#include "effects/effects_panel.h"
#include "module/module_setup.h"
#include "programmer/programmer.h"
#include "voice/bank.h"

namespace velto {

class SongExport {
public:
    SongExport(const Bank& bank, EffectsPanel& effects, const ModuleSetup& module, const Programmer& programmer,
               Dialogs& dialogs, Label& status);
    SongExport(const SongExport&) = delete;
    SongExport& operator=(const SongExport&) = delete;

    MenuItem exportItem{"Export Song Set-up\u2026"};

    // False when nothing was written: cancelled, or a message said why.
    bool exportSongSetup();

private:
    const Bank& bank_;
    EffectsPanel& effects_;
    const ModuleSetup& module_;
    const Programmer& programmer_;
    Dialogs& dialogs_;
    Label& status_;
};

}  // namespace velto
