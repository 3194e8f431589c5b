#pragma once

// The one window: it owns every piece of state for the life of the program,
// runs start-up in its fixed order and holds the handlers of the controls and
// menus that belong to no other room.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "editor/voice_panel.h"
#include "effects/effects_panel.h"
#include "midi/midi_link.h"
#include "sequencer/play.h"
#include "shell/platform.h"
#include "shell/settings.h"
#include "voice/voice_data.h"

namespace velto {

class frmVelto {
public:
    explicit frmVelto(Platform platform, PlayServices playServices = {});
    frmVelto(const frmVelto&) = delete;
    frmVelto& operator=(const frmVelto&) = delete;

    // Start-up: program state, then the window's load handler.
    void Main();
    void Form_Load();
    bool Form_QueryUnload() { return true; }
    void Form_Unload();

    // Channel messages and XG system commands.
    void mnuSystem_Click(int index);
    void mnuMidi_Click(int index);
    void Glide_Change();
    void Unison_Click();
    // The CHANNEL selector: the part, and so the MIDI channel, played and set.
    void PartSelect_Change();

    // MIDI set-up panel and settings.
    void ReadMidiOutSetting();
    void SaveSettings();
    void CmdOk_Click();
    void MIDIOutOpen();
    void MIDIInOpen();

    // The File menu's shared preparation, and "Exit".
    void fileCommandPreamble();
    void mnuFileItem_Click(int index);

    // Raised on the window thread while MIDI input waits.
    void MIDIInput1_Message();

    // Window chrome: About, help contents, knob style.
    void mnuAbout_Click() { About.setVisible(true); }
    void About_Click() { About.setVisible(false); }
    void mnuVelto_Click() { platform.dialogs.showHelpContents(helpFile); }
    void mnuKnobSet_Click(int index);
    // Every knob of the window, hidden panels included.
    std::vector<KnobControl*> allKnobs();

    Platform platform;
    MidiLink midi;
    VoiceData voice;
    Settings settings;
    int MidiOutDev = 0;
    std::string helpFile;

    // The window and the controls of the shell.
    Panel Form{0, 0, 11715, 7935, false};
    Label Caption{"Velto Editor"};
    Label StatusText;
    Label lblVoxName;
    TextBox Rename;
    ScrollBar PartSelect{0, PartCount - 1, 0};
    Label PartNo;
    KnobControl Glide{0, 24, 0};
    Button Unison{"POLY"};
    Label KnobValue{"127"};

    VoicePanel voicePanel{midi, voice, KnobValue};
    EffectsPanel effects{midi, KnobValue, voice.CurrentPart};
    Panel About{4950, 360, 2535, 3495, false};

    Panel MidiPanel{100, 70, 3795, 2190, false};
    ListControl ComboMidiOut;
    ListControl ComboMidiIn;
    Button CmdOk{"Ok"};

    // Menus, as named on the menu bar.
    MenuItem mnuFile{"File"};
    MenuItem mnuLoadPresets{"Load Preset"};
    MenuItem mnuLoadQS300{"Load QS300 Bank"};
    std::array<MenuItem, 3> mnuEffects{MenuItem{"Load Reverb"}, MenuItem{"Load Chorus"}, MenuItem{"Load Variation"}};
    std::array<MenuItem, 4> mnuFileItem{MenuItem{}, MenuItem{"Load SysEx"}, MenuItem{"-"}, MenuItem{"Exit"}};
    MenuItem mnuMidi{"Midi"};
    std::array<MenuItem, 3> mnuMIDI{MenuItem{}, MenuItem{"Setup"}, MenuItem{"Reset Midi - Panic!"}};
    MenuItem mnuUtility{"Utilities"};
    std::array<MenuItem, 4> mnuInit{MenuItem{"Reset Amp EG"}, MenuItem{"Reset Filter EG"},
                                    MenuItem{"Reset Pitch EG"}, MenuItem{"Initialize Element1"}};
    MenuItem mnuSystemMenu{"System"};
    std::array<MenuItem, 3> mnuSystem{MenuItem{"XG System On"}, MenuItem{"Parameter Reset"}, MenuItem{"Velto Mode"}};
    MenuItem mnuEffect{"Effects"};
    MenuItem mnuIns{"InsertionFX"};
    MenuItem mnuReverb{"Reverb Presets"};
    MenuItem mnuChorus{"Chorus Presets"};
    MenuItem mnuVariation{"Variation Presets"};
    std::array<MenuItem, 10> mnuRevUser, mnuChorusUser, mnuVarUser;
    MenuItem ScalingMenu{"Scaling"};
    MenuItem mnuSetup{"Setup"};
    MenuItem mnuKnob{"Knob Style"};
    std::array<MenuItem, 4> mnuKnobSet{MenuItem{"Normal"}, MenuItem{"Raised"}, MenuItem{"Lowered"},
                                       MenuItem{"Textured"}};
    MenuItem mnuHelp{"Help"};
    MenuItem mnuVelto{"&Contents"};
    MenuItem mnuAbout{"&About"};

    // The menu bar, left to right.
    std::vector<MenuItem*> menuBar();

    // Playing: transport, sequencer, arpeggiator, MIDI input, keyboard picture.
    Session session;
    Play play;
    MenuItem& mnuArpeggiator = play.menu;       // the names the tests know
    KnobControl& Tempo = play.transport.tempo;

    // Set by the view: closes the window, which then runs Form_Unload.
    std::function<void()> Unload;

private:
    void assembleMenus();
    void wireHandlers();
    void fillPortLists();
    void openOutput();
    void report(const std::string& text) { StatusText.setCaption(text); }

    bool unisonMono_ = false;
};

}  // namespace velto
