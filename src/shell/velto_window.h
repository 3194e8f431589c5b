#pragma once

// The one window: it owns every subsystem for the life of the program, runs
// start-up in its fixed order, assembles the menu bar and closes the ports
// when it unloads. The handlers live with the subsystems that own them.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "editor/voice_panel.h"
#include "effects/effect_presets.h"
#include "effects/effects_panel.h"
#include "explore/explore.h"
#include "history/edit_history.h"
#include "library/librarian.h"
#include "midi/midi_link.h"
#include "midi/output_queue.h"
#include "midi/queue_progress.h"
#include "module/bank_send.h"
#include "module/module_setup.h"
#include "module/song_export.h"
#include "shell/system_commands.h"
#include "programmer/programmer.h"
#include "programmer/voice_files.h"
#include "programmer/voice_receiver.h"
#include "sequencer/play.h"
#include "sequencer/queue_sender.h"
#include "shell/chrome.h"
#include "shell/file_folders.h"
#include "shell/midi_monitor.h"
#include "shell/midi_setup.h"
#include "shell/platform.h"
#include "shell/settings.h"
#include "voice/bank.h"
#include "voice/session.h"
#include "voice/voice_image.h"

namespace velto {

class VeltoWindow {
public:
    // The play services' timed sender is the window's own output queue.
    explicit VeltoWindow(Platform platform, PlayServices playServices = {});
    ~VeltoWindow();
    VeltoWindow(const VeltoWindow&) = delete;
    VeltoWindow& operator=(const VeltoWindow&) = delete;

    // Start-up in two halves: the window's state, then the MIDI system. The
    // program shows its window between them, so the window does not wait for
    // the MIDI system; edits made meanwhile reach the module once it opens.
    void startUp() {
        startWindow();
        openMidi();
    }
    // The program's directory and help file, and the window's state with the ports closed.
    void startWindow();
    // Opens the ports and resets the module; then sends what was edited since startWindow.
    void openMidi();
    // False while edits not stored, or voices stored into the bank and not
    // saved, would be lost and the user keeps them.
    bool queryUnload() { return editHistory.mayDiscardEdits(platform.dialogs) && voiceFiles.mayDiscardStoredVoices(); }
    void unloadWindow();

    // The one "silence and reset" before a file command, an effect preset and Exit.
    void prepareCommand();
    // Raised on the window thread while MIDI input waits.
    void onMidiInput();

    // The front panel's height in twips, with the sequencer panel below it while that is shown.
    int panelHeight() const;

    // Every knob of the window, hidden panels included.
    std::vector<KnobControl*> allKnobs();
    // The menu bar, left to right.
    std::vector<MenuItem*> menuBar();

    Platform platform;
    // Everything the window sends goes through the queue, paced by the wire.
    OutputQueue output{platform.midiOut};
    // Records what leaves the queue and what the input handling reads from MIDI IN.
    MidiMonitor monitor{output, platform.midiIn};
    MidiLink midi{output};
    Session session;
    VoiceImage voice;
    Bank bank;
    Settings settings;
    // The dialogs every subsystem asks: each file dialog opens in its kind of file's last folder.
    FileFolders dialogs{platform.dialogs, settings, platform.homeDirectory};

    Panel windowPanel{0, 0, 11715, 8190, false};
    Label title{"Velto Editor"};
    Label statusText;
    Label knobValue{"127"};  // the readout of the last value turned
    Progress sending;        // the status bar's: what the output queue still has to send
    QueueProgress sendingProgress{output, sending};

    SystemCommands systemCommands{midi, session};
    VoicePanel voicePanel{midi, voice, session, knobValue};
    EffectsPanel effects{midi, session, knobValue};
    EffectPresets effectPresets{effects, dialogs, [this] { prepareCommand(); }};
    QueueSender queuedNotes{output};  // notes released at their deadlines by the queue's thread
    Play play;
    Programmer programmer{midi, session, voice, bank, voicePanel, dialogs, platform.midiIn};
    VoiceFiles voiceFiles{programmer,
                          midi,
                          session,
                          voice,
                          bank,
                          voicePanel,
                          dialogs,
                          platform.midiIn,
                          systemCommands.systemItems[2],
                          title,
                          [this] { prepareCommand(); }};
    ModuleSetup module{midi, bank, dialogs, statusText};
    EditHistory editHistory{midi,    session, voice,      bank,       voicePanel,
                            effects, module,  programmer, voiceFiles, statusText};
    Librarian librarian{dialogs, platform.libraryPath, platform.toWindowThread};
    Explore explore{midi, session, voice, bank, voicePanel, dialogs, statusText, librarian};
    MidiSetup midiSetup{output, platform.midiIn, settings, midi, session, statusText};
    VoiceReceiver voiceReceiver{
        bank, voice, session, voicePanel, programmer, statusText, [this] { return midiSetup.receiveVoiceDumps; }};
    BankSend bankSend{bank, midi, output, dialogs, statusText};
    SongExport songExport{bank, effects, module, programmer, dialogs, statusText};
    Chrome chrome{dialogs, [this] { return allKnobs(); }};

    MenuItem fileMenu{"File"};
    MenuItem fileSeparator{"-"};
    MenuItem exitItem{"Exit"};
    MenuItem midiMenu{"Midi"};

    // Set by the view: closes the window, which then runs unloadWindow.
    std::function<void()> closeWindow;

private:
    void assembleMenus();
    void connectExplore();
    void connectMidiLearn();
    // Start-up's phases: the state with the port closed, then the module's reset.
    void buildStartupState();
    void resetModule();
    void sendEditsMadeBeforeMidi();
    void offerToSendAgain(long long lost);
    void exit();
    // Selecting, storing, saving and receiving voices reach the library.
    void connectLibrary();

    Bytes storedBefore_;  // the slot's voice as a store began
    // The voice and effects as startWindow left them, until the MIDI system opens.
    Bytes startVoice_;
    std::vector<Bytes> startEffects_;
};

}  // namespace velto
