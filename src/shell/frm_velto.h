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
#include "shell/platform.h"
#include "shell/settings.h"
#include "voice/voice_data.h"

namespace velto {

class VeltoWindow {
public:
    explicit VeltoWindow(Platform platform);
    VeltoWindow(const VeltoWindow&) = delete;
    VeltoWindow& operator=(const VeltoWindow&) = delete;

    // Start-up: program state, then the window's load handler.
    void startUp();
    void loadWindow();
    bool queryUnload() { return true; }
    void unloadWindow();

    // Channel messages and XG system commands.
    void onSystemCommand(int index);
    void onMidiCommand(int index);
    void onGlideChanged();
    void onMonoPolyClicked();
    // The CHANNEL selector: the part, and so the MIDI channel, played and set.
    void onPartChanged();

    // MIDI set-up panel and settings.
    void readMidiOutSetting();
    void saveSettings();
    void onOkClicked();
    void openMidiOut();
    void openMidiIn();

    // The File menu's shared preparation, and "Exit".
    void prepareCommand();
    void onFileItem(int index);

    // Raised on the window thread while MIDI input waits.
    void onMidiInput();

    // Window chrome: About, help contents, knob style.
    void showAbout() { aboutPanel.setVisible(true); }
    void hideAbout() { aboutPanel.setVisible(false); }
    void showHelp() { platform.dialogs.showHelpContents(helpFile); }
    void setKnobStyle(int index);
    // Every knob of the window, hidden panels included.
    std::vector<KnobControl*> allKnobs();

    Platform platform;
    MidiLink midi;
    VoiceData voice;
    Settings settings;
    int midiOutDevice = 0;
    std::string helpFile;

    // The window and the controls of the shell.
    Panel windowPanel{0, 0, 11715, 7935, false};
    Label title{"Velto Editor"};
    Label statusText;
    Label presetName;
    TextBox renameBox;
    ScrollBar partSelect{0, PartCount - 1, 0};
    Label partNumber;
    KnobControl glideKnob{0, 24, 0};
    Button monoPolyButton{"POLY"};
    Label knobValue{"127"};
    // The tempo knob: its counter-clockwise end is 200 ms, its clockwise end 20 ms.
    KnobControl tempoKnob{200, 20, 50};

    VoicePanel voicePanel{midi, voice, knobValue};
    EffectsPanel effects{midi, knobValue, voice.currentPart};
    Panel aboutPanel{4950, 360, 2535, 3495, false};

    Panel midiPanel{100, 70, 3795, 2190, false};
    ListControl midiOutList;
    ListControl midiInList;
    Button okButton{"Ok"};

    // Menus, as named on the menu bar.
    MenuItem fileMenu{"File"};
    MenuItem loadPresetItem{"Load Preset"};
    MenuItem loadBankItem{"Load QS300 Bank"};
    std::array<MenuItem, 3> loadEffectItems{MenuItem{"Load Reverb"}, MenuItem{"Load Chorus"}, MenuItem{"Load Variation"}};
    std::array<MenuItem, 4> fileItems{MenuItem{}, MenuItem{"Load SysEx"}, MenuItem{"-"}, MenuItem{"Exit"}};
    MenuItem midiMenu{"Midi"};
    std::array<MenuItem, 3> midiItems{MenuItem{}, MenuItem{"Setup"}, MenuItem{"Reset Midi - Panic!"}};
    MenuItem utilitiesMenu{"Utilities"};
    std::array<MenuItem, 4> utilityItems{MenuItem{"Reset Amp EG"}, MenuItem{"Reset Filter EG"},
                                    MenuItem{"Reset Pitch EG"}, MenuItem{"Initialize Element1"}};
    MenuItem systemMenu{"System"};
    std::array<MenuItem, 3> systemItems{MenuItem{"XG System On"}, MenuItem{"Parameter Reset"}, MenuItem{"Velto Mode"}};
    MenuItem effectsMenu{"Effects"};
    MenuItem insertionMenu{"InsertionFX"};
    MenuItem reverbPresetsMenu{"Reverb Presets"};
    MenuItem chorusPresetsMenu{"Chorus Presets"};
    MenuItem variationPresetsMenu{"Variation Presets"};
    std::array<MenuItem, 10> reverbPresetItems, chorusPresetItems, variationPresetItems;
    MenuItem sequencerMenu{"Arpeggiator"};
    std::array<MenuItem, 10> sequencerItems{MenuItem{"Show"},           MenuItem{"-"},
                                    MenuItem{"Clear Steps"},    MenuItem{"Octaves Up"},
                                    MenuItem{"Octaves Down"},   MenuItem{"Octaves UpDown"},
                                    MenuItem{"Pentatonic"},     MenuItem{"Gates On"},
                                    MenuItem{"Gates Alternate"}, MenuItem{"Gates Off"}};
    MenuItem scalingMenu{"Scaling"};
    MenuItem setupMenu{"Setup"};
    MenuItem knobStyleMenu{"Knob Style"};
    std::array<MenuItem, 4> knobStyleItems{MenuItem{"Normal"}, MenuItem{"Raised"}, MenuItem{"Lowered"},
                                       MenuItem{"Textured"}};
    MenuItem helpMenu{"Help"};
    MenuItem helpContentsItem{"&Contents"};
    MenuItem aboutItem{"&About"};

    // The menu bar, left to right.
    std::vector<MenuItem*> menuBar();

    // Set by the view: closes the window, which then runs unloadWindow.
    std::function<void()> closeWindow;

private:
    void assembleMenus();
    void wireHandlers();
    void fillPortLists();
    void openOutput();
    void report(const std::string& text) { statusText.setCaption(text); }

    bool mono_ = false;
};

}  // namespace velto
