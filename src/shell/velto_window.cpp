#include "shell/velto_window.h"

#include <filesystem>
#include <system_error>

#include "midi/messages.h"
#include "voice/voice_dump.h"

namespace velto {

namespace {

constexpr const char* ExploreSection = "Explore";
constexpr const char* LocksKey = "Locks";
constexpr const char* MidiLearnSection = "MidiLearn";
constexpr const char* BindingsKey = "Bindings";

// Beside the program, or where an install puts it: PREFIX/share/velto beside PREFIX/bin.
std::string helpFilePath(const std::string& programDirectory) {
    const std::filesystem::path beside = std::filesystem::path(programDirectory) / "Velto1.hlp";
    const std::filesystem::path installed =
        std::filesystem::path(programDirectory).parent_path() / "share" / "velto" / "Velto1.hlp";
    std::error_code ignored;
    return (!std::filesystem::exists(beside, ignored) && std::filesystem::exists(installed, ignored) ? installed
                                                                                                     : beside)
        .string();
}

}  // namespace

namespace {
PlayServices withTimedSender(PlayServices services, TimedSender& sender) {
    services.timedSender = &sender;
    return services;
}
}  // namespace

VeltoWindow::VeltoWindow(Platform host, PlayServices playServices)
    : platform(host),
      settings(host.settings),
      // Play reads the input through the monitor's record.
      play(midi, session, monitor.input, statusText, withTimedSender(std::move(playServices), queuedNotes)) {
    assembleMenus();
    // The sequencer panel opens below the strip, the keyboard and the effects, covering none of them.
    play.sequencer.panel.move((windowPanel.width() - StepSequencer::PanelWidth) / 2, windowPanel.height());
    exitItem.onClick = [this] { exit(); };
    platform.midiIn.onMessage = [this] { onMidiInput(); };
    // A MIDI system that goes away under an open port, or comes back.
    platform.midiOut.onStatus = [this](const std::string& text) { statusText.setCaption(text); };
    platform.midiIn.onStatus = platform.midiOut.onStatus;
    platform.midiOut.onMessagesLost = [this](long long lost) { offerToSendAgain(lost); };
}

// The ports may outlive the window: nothing of it may be called any more.
VeltoWindow::~VeltoWindow() {
    platform.midiIn.onMessage = nullptr;
    platform.midiIn.onStatus = nullptr;
    platform.midiOut.onStatus = nullptr;
    platform.midiOut.onMessagesLost = nullptr;
}

// Dumps lost with the MIDI system leave the module unlike the panel: the
// user may send the edited voice again, or the whole bank with it.
void VeltoWindow::offerToSendAgain(long long lost) {
    const std::string what = std::to_string(lost) + (lost == 1 ? " message" : " messages") +
                             " did not reach the module while the MIDI system was away.";
    constexpr const char* Title = "MIDI Output";
    constexpr auto Question = Dialogs::Icon::Question;
    Dialogs& ask = platform.dialogs;
    const auto sendEdited = [this] { sendVoice(midi, voice.currentVoice, session.programNumber); };
    if (!session.bankLoaded) {
        if (ask.askYesNo(what + " Send the edited voice again?", Title, Question) == Dialogs::Answer::Yes) sendEdited();
        return;
    }
    const auto answer = ask.askYesNoCancel(
        what + " Send the whole bank again (Yes), only the edited voice (No), or nothing (Cancel)?", Title, Question);
    if (answer == Dialogs::Answer::No) sendEdited();
    if (answer != Dialogs::Answer::Yes) return;
    for (int slot = 0; slot < int(BankVoices); ++slot)
        sendVoice(midi, slot == session.programNumber ? voice.currentVoice : bank.slotImage(slot), slot);
}

void VeltoWindow::assembleMenus() {
    fileMenu.setItems({&voiceFiles.loadPresetItem, &voiceFiles.loadBankItem, &effects.loadEffectItems[0],
                       &effects.loadEffectItems[1], &effects.loadEffectItems[2], &voiceFiles.loadSysExItem,
                       &voiceFiles.saveVoiceItem, &voiceFiles.saveBankItem, &songExport.exportItem,
                       &librarian.importItem, &fileSeparator, &exitItem});
    midiMenu.setItems({&midiSetup.setupItem, &bankSend.sendBankItem, &systemCommands.panicItem});
    // Panic drops the notes that wait before it silences every channel.
    systemCommands.panicItem.onClick = [this] {
        play.panic();
        systemCommands.panic();
    };
    systemCommands.onModuleReset = [this] { module.reset(); };
    programmer.onVoiceSelecting = [this] { play.voiceSelecting(); };
    programmer.onVoiceSelected = [this] {
        play.voiceSelected();
        if (session.bankLoaded) module.multiPart.followUserVoice(session.currentPart, session.programNumber);
    };
    programmer.onPartSelected = [this] {
        play.partSelected();
        module.multiPart.partSelect.select(session.currentPart);
    };
    module.multiPart.onPartSelected = [this](int part) { programmer.partSelect.setValue(part); };
    monitor.viewMenu.setItems(
        {&monitor.monitorItem, &module.multiPartItem, &module.drumSetupItem, &librarian.viewItem});
    programmer.onStoring = [this] {
        play.storing();
        storedBefore_ = bank.slotImage(session.programNumber);
    };
    voiceFiles.showSending = [this](SendBatch batch) { sendingProgress.follow(std::move(batch)); };
    bankSend.showSending = voiceFiles.showSending;
    voiceReceiver.asStep = [this](const std::string& name, const std::function<void()>& store) {
        editHistory.runStep(name, store);
    };
    connectExplore();
    connectLibrary();
    connectMidiLearn();
}

// Learned controllers turn the voice knobs instead of reaching the module;
// the monitor names what each drives; the bindings are kept with the settings.
void VeltoWindow::connectMidiLearn() {
    MidiLearn& learn = voicePanel.midiLearn;
    learn.tell = [this](const std::string& text) { statusText.setCaption(text); };
    learn.restore(settings.readSetting(MidiLearnSection, BindingsKey, ""));
    learn.onBindingsChanged = [this, &learn] {
        settings.writeSetting(MidiLearnSection, BindingsKey, learn.bindingsText());
    };
    play.input.takeControlChange = [&learn](int channel, int controller, int value) {
        return learn.take(channel, controller, value);
    };
    monitor.controllerTarget = [&learn](int channel, int controller) { return learn.drives(channel, controller); };
}

// Explore's results are steps of the edit history; its locks are kept with the settings.
void VeltoWindow::connectExplore() {
    explore.asStep = [this](const void* source, const std::string& name, const std::function<void()>& change) {
        editHistory.runStep(source, name, change);
    };
    explore.onGestureBegin = [this](const void* source, const std::string& name) {
        editHistory.beginGesture(source, name);
    };
    explore.onGestureEnd = [this](const void* source) { editHistory.endGesture(source); };
    editHistory.onStep = [this] { explore.endAudition(); };
    explore.setLocks(Explore::locksFromText(settings.readSetting(ExploreSection, LocksKey, "")));
    explore.onLocksChanged = [this] {
        settings.writeSetting(ExploreSection, LocksKey, Explore::locksText(explore.locks()));
    };
}

void VeltoWindow::connectLibrary() {
    librarian.onHear = [this](const Bytes& image, const std::string& name) {
        editHistory.runStep("Library Voice", [&] { programmer.editVoice(image, name); });
    };
    librarian.onSendToSlot = [this](const Bytes& image, const std::string&, int slot) {
        editHistory.runStep("Send to Slot", [&] { programmer.putIntoSlot(image, slot); });
    };
    programmer.onStored = [this, stored = programmer.onStored] {
        if (stored) stored();
        const int slot = session.programNumber;
        librarian.record(bank.slotImage(slot), storedBefore_, "stored", slot, bank.voiceNames[std::size_t(slot)]);
    };
    voiceFiles.onSaved = [this](int slot, const Bytes& voice) {
        librarian.record(voice, bank.slotImage(slot), "saved", slot, bank.voiceNames[std::size_t(slot)]);
    };
    voiceReceiver.onReceived = [this](int slot, const Bytes& before) {
        librarian.record(bank.slotImage(slot), before, "received", slot, bank.voiceNames[std::size_t(slot)]);
    };
}

std::vector<MenuItem*> VeltoWindow::menuBar() {
    return {&fileMenu,
            &editHistory.editMenu,
            &midiMenu,
            &voicePanel.utilitiesMenu,
            &systemCommands.systemMenu,
            &effects.effectsMenu,
            &play.menu,
            &voicePanel.scalingMenu,
            &explore.menu,
            &chrome.setupMenu,
            &monitor.viewMenu,
            &chrome.helpMenu};
}

// Start-up in three phases, in this order: the window's state is built while
// the output port is still closed, and nothing is sent on purpose (what a
// control's handler sends meanwhile meets the closed port and is dropped);
// the ports open; then the module is reset, the only messages it hears at
// start unless the panel was edited in between. Element 1 is edited throughout.
void VeltoWindow::startWindow() {
    std::error_code ignored;  // a directory that cannot be entered leaves the current one
    if (!platform.programDirectory.empty()) std::filesystem::current_path(platform.programDirectory, ignored);
    chrome.helpFile = helpFilePath(platform.programDirectory);
    buildStartupState();
    programmer.showPreset();
    // From here on every edit goes out, also before the first element selection.
    session.editSendEnabled = true;
    editHistory.startTracking();
    startVoice_ = voice.currentVoice;
    startEffects_ = effects.settingMessages();
    statusText.setCaption("Opening the MIDI system...");
}

void VeltoWindow::openMidi() {
    statusText.setCaption("");
    midiSetup.fillPortLists();  // opens the chosen output
    play.watchInput();
    resetModule();
    sendEditsMadeBeforeMidi();
    output.start();
}

// Edits made while the ports were closed met the closed port: the module,
// reset, hears the panel as it stands where it differs from the start.
void VeltoWindow::sendEditsMadeBeforeMidi() {
    if (voice.currentVoice != startVoice_) sendVoice(midi, voice.currentVoice, session.programNumber);
    if (std::vector<Bytes> shown = effects.settingMessages(); shown != startEffects_)
        for (const Bytes& message : shown) midi.sendSysEx(message);
    startVoice_.clear();
    startEffects_.clear();
}

void VeltoWindow::buildStartupState() {
    windowPanel.setVisible(true);
    session.programNumber = 0;
    session.elementOffset = 0;
    session.bankLoaded = false;
    programmer.showStartupState();
    // The window centres itself when it is shown.
    platform.dialogs.setBusy(false);
    play.clearTables();
    voicePanel.fillStartupWaveList();
    effects.fillAndSelectTypes();
    // Only start-up writes the name and common bytes into the default image.
    voice.buildInitVoice(0, true);
    voice.buildInitVoice(ElementSize, true);
    voice.currentVoice = voice.initVoice;
    voicePanel.setPanelFromVoice();
    play.selectStartDirection();
    // The list shows the voice's own wave, so both elements keep their defaults.
    voicePanel.waveList.select(voicePanel.waveIndex.value());
    voicePanel.elementSwitch.select(0);
    play.setStartLoopPoint();
    play.setTimerPeriod();
    effects.systemEffectItem.setChecked(true);
    play.titleMenu();
    effects.blockSelect.select(0);
}

void VeltoWindow::resetModule() {
    midi.sendSysEx(msg::xgSystemOn());
    midi.sendSysEx(msg::xgAllParameterReset());
    midi.sendSysEx(msg::variationConnection(true));
}

void VeltoWindow::unloadWindow() {
    // The last edits still reach the module, if the wire takes them soon.
    output.waitUntilSent(std::chrono::seconds(2));
    output.reset();
    output.stop();
    output.close();
}

void VeltoWindow::prepareCommand() {
    midi.allNotesOff(session.currentPart);
    platform.midiIn.reset();
    platform.midiIn.stop();
    output.reset();
    output.stop();
    play.toIdle();
}

void VeltoWindow::exit() {
    prepareCommand();
    if (closeWindow) closeWindow();
}

int VeltoWindow::panelHeight() const {
    const Panel& below = play.sequencer.panel;
    return below.visible() ? below.top() + below.height() : windowPanel.height();
}

std::vector<KnobControl*> VeltoWindow::allKnobs() {
    std::vector<KnobControl*> knobs = voicePanel.knobs();
    for (KnobControl* knob : effects.knobs()) knobs.push_back(knob);
    knobs.push_back(&systemCommands.glideKnob);
    for (KnobControl* knob : play.knobs()) knobs.push_back(knob);
    return knobs;
}

void VeltoWindow::onMidiInput() {
    play.onInputMessage();
    while (const auto sysex = monitor.input.takeSysEx()) voiceReceiver.receive(*sysex);  // recorded as read
    if (const long long dropped = platform.midiIn.takeDropped())
        statusText.setCaption("MIDI input overflow: " + std::to_string(dropped) +
                              " messages came faster than the editor could take them and were dropped.");
}

}  // namespace velto
