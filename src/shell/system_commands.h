#pragma once

// The XG system commands and the part-wide play controls: the System menu
// with its check marks, the panic item, the GLIDE knob and POLY/MONO.

#include <array>
#include <functional>

#include "controls/controls.h"
#include "midi/midi_link.h"
#include "voice/session.h"

namespace velto {

class SystemCommands {
public:
    SystemCommands(MidiLink& midi, const Session& session);
    SystemCommands(const SystemCommands&) = delete;
    SystemCommands& operator=(const SystemCommands&) = delete;

    MenuItem systemMenu{"System"};
    std::array<MenuItem, 3> systemItems{MenuItem{"XG System On"}, MenuItem{"Parameter Reset"}, MenuItem{"Velto Mode"}};
    MenuItem panicItem{"Reset Midi - Panic!"};  // in the Midi menu
    KnobControl glideKnob{0, 24, 0};
    Button monoPolyButton{"POLY"};

    // 0 XG System On, 1 Parameter Reset, 2 Velto Mode (XG System On and the program change).
    void onSystemCommand(int index);
    // Each system command returns the module's parts and drums to their
    // initial values; this lets the views that show them follow.
    std::function<void()> onModuleReset;
    // All Notes Off on every part.
    void panic();
    void onGlideChanged();
    void onMonoPolyClicked();

private:
    MidiLink& midi_;
    const Session& session_;
    bool mono_ = false;
};

}  // namespace velto
