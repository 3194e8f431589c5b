#pragma once

// The MIDI set-up panel: the output and input device lists, how the output
// is paced, Ok, and the settings that remember them and the voice.

#include <optional>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "midi/midi_link.h"
#include "midi/output_queue.h"
#include "midi/ports.h"
#include "shell/settings.h"
#include "voice/session.h"

namespace velto {

class MidiSetup {
public:
    // Problems go to `status`, in plain words.
    MidiSetup(OutputQueue& out, InputPort& in, Settings& settings, MidiLink& midi, const Session& session,
              Label& status);
    MidiSetup(const MidiSetup&) = delete;
    MidiSetup& operator=(const MidiSetup&) = delete;

    MenuItem setupItem{"Setup"};  // in the Midi menu
    Panel midiPanel{100, 70, 4250, 4530, false};
    ListControl midiOutList;
    ListControl midiInList;
    // Pacing: a DIN cable carries 3125 bytes a second, and the module wants a
    // rest after each bulk dump and after XG System On.
    CheckBox unpacedBox{"Unpaced (virtual port or software synth)"};
    TextBox bytesPerSecondBox, dumpGapBox, systemOnGapBox;
    // Voice dumps that come in at MIDI IN are stored into the bank.
    CheckBox receiveDumpsBox{"Receive voice dumps"};
    bool receiveVoiceDumps = false;  // as Ok last applied it
    Button okButton{"Ok"};
    int midiOutDevice = 0;  // the output list entry: device + 1

    // Start-up: the pacing, both lists, the stored output chosen and opened, no input.
    void fillPortLists();
    // The stored output entry, or the first; says why when it is not the stored one.
    std::optional<std::string> readMidiOutSetting();
    // Adds "Key \"stored\" (now default)" to `replaced` for each value taken from its default.
    void readPacingSettings(std::vector<std::string>& replaced);
    void saveSettings();
    void openMidiOut();
    void openMidiIn();
    void onOkClicked();
    // Shows the panel with the device lists read afresh.
    void showPanel();

private:
    void openOutput();
    // The status bar's start-up sentence: the output, its connection and
    // pacing, or how to get a MIDI system when there is none.
    void sayWhereTheMusicGoes();
    std::string outputWords();
    void refreshLists();
    std::vector<std::string> outputNames();
    std::vector<std::string> inputNames();
    void showPacing(const Pacing& pacing);
    bool applyPacing();  // false, with a word on the status line, for a box that is no number
    void report(const std::string& text) { status_.setCaption(text); }

    OutputQueue& out_;
    InputPort& in_;
    Settings& settings_;
    MidiLink& midi_;
    const Session& session_;
    Label& status_;
};

}  // namespace velto
