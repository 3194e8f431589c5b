#pragma once

// The MIDI set-up panel: the output and input device lists, Ok, and the
// settings that remember the output and the voice.

#include <string>

#include "controls/controls.h"
#include "midi/midi_link.h"
#include "midi/ports.h"
#include "shell/settings.h"
#include "voice/session.h"

namespace velto {

class MidiSetup {
public:
    // Problems go to `status`, in plain words.
    MidiSetup(OutputPort& out, InputPort& in, Settings& settings, MidiLink& midi, const Session& session,
              Label& status);
    MidiSetup(const MidiSetup&) = delete;
    MidiSetup& operator=(const MidiSetup&) = delete;

    MenuItem setupItem{"Setup"};  // in the Midi menu
    Panel midiPanel{100, 70, 3795, 2190, false};
    ListControl midiOutList;
    ListControl midiInList;
    Button okButton{"Ok"};
    int midiOutDevice = 0;  // the output list entry: device + 1

    // Start-up: both lists, the stored output chosen and opened, no input.
    void fillPortLists();
    void readMidiOutSetting();
    void saveSettings();
    void openMidiOut();
    void openMidiIn();
    void onOkClicked();
    void showPanel() { midiPanel.setVisible(true); }

private:
    void openOutput();
    void report(const std::string& text) { status_.setCaption(text); }

    OutputPort& out_;
    InputPort& in_;
    Settings& settings_;
    MidiLink& midi_;
    const Session& session_;
    Label& status_;
};

}  // namespace velto
