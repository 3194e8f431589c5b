#include "shell/frm_velto.h"

#include <filesystem>
#include <system_error>

#include "midi/messages.h"
#include "voice/voice_dump.h"

namespace velto {

namespace {

std::string presetText(int progNo) { return "PRESET" + numberText(progNo + 1); }

}  // namespace

VeltoWindow::VeltoWindow(Platform host) : platform(host), midi(host.midiOut), settings(host.settings) {
    assembleMenus();
    wireHandlers();
}

void VeltoWindow::assembleMenus() {
    for (auto* presets : {&reverbPresetItems, &chorusPresetItems, &variationPresetItems})
        for (auto& item : *presets) item.setCaption("empty");
    fileMenu.setItems({&loadPresetItem, &loadBankItem, &loadEffectItems[0], &loadEffectItems[1], &loadEffectItems[2],
                      &fileItems[1], &fileItems[2], &fileItems[3]});
    midiMenu.setItems({&midiItems[1], &midiItems[2]});
    utilitiesMenu.setItems({&utilityItems[0], &utilityItems[1], &utilityItems[2], &utilityItems[3]});
    systemMenu.setItems({&systemItems[0], &systemItems[1], &systemItems[2]});
    auto itemsOf = [](auto& array) {
        std::vector<MenuItem*> items;
        for (auto& item : array) items.push_back(&item);
        return items;
    };
    reverbPresetsMenu.setItems(itemsOf(reverbPresetItems));
    chorusPresetsMenu.setItems(itemsOf(chorusPresetItems));
    variationPresetsMenu.setItems(itemsOf(variationPresetItems));
    std::vector<MenuItem*> parts;
    for (auto& [n, item] : effects.insertionItems) parts.push_back(&item);
    insertionMenu.setItems(parts);
    effectsMenu.setItems({&effects.systemEffectItem, &insertionMenu, &reverbPresetsMenu, &chorusPresetsMenu, &variationPresetsMenu});
    sequencerMenu.setItems(itemsOf(sequencerItems));
    knobStyleMenu.setItems(itemsOf(knobStyleItems));
    setupMenu.setItems({&knobStyleMenu});
    helpMenu.setItems({&helpContentsItem, &aboutItem});
}

std::vector<MenuItem*> VeltoWindow::menuBar() {
    return {&fileMenu,         &midiMenu,     &utilitiesMenu, &systemMenu, &effectsMenu,
            &sequencerMenu, &scalingMenu, &setupMenu,   &helpMenu};
}

void VeltoWindow::wireHandlers() {
    for (int i = 0; i < 3; ++i) systemItems[i].onClick = [this, i] { onSystemCommand(i); };
    for (int i = 1; i <= 2; ++i) midiItems[i].onClick = [this, i] { onMidiCommand(i); };
    fileItems[3].onClick = [this] { onFileItem(3); };
    for (int i = 0; i < 4; ++i) utilityItems[i].onClick = [this, i] { voicePanel.runUtility(i); };
    scalingMenu.onClick = [this] { voicePanel.openScalingEditor(); };
    for (int i = 0; i < 4; ++i) knobStyleItems[i].onClick = [this, i] { setKnobStyle(i); };
    helpContentsItem.onClick = [this] { showHelp(); };
    aboutItem.onClick = [this] { showAbout(); };
    glideKnob.onChange = [this] { onGlideChanged(); };
    monoPolyButton.onClick = [this] { onMonoPolyClicked(); };
    partSelect.onChange = [this] { onPartChanged(); };
    okButton.onClick = [this] { onOkClicked(); };
    platform.midiIn.onMessage = [this] { onMidiInput(); };
}

void VeltoWindow::startUp() {
    std::error_code ignored;  // a directory that cannot be entered leaves the current one
    if (!platform.programDirectory.empty()) std::filesystem::current_path(platform.programDirectory, ignored);
    helpFile = (std::filesystem::path(platform.programDirectory) / "Velto1.hlp").string();
    voice.firstInit = true;
    voice.elementOffset = 0;
    voice.programNumber = 0;
    loadWindow();
    presetName.setCaption(presetText(voice.programNumber));
}

void VeltoWindow::loadWindow() {
    windowPanel.setVisible(true);
    renameBox.setText("Load Bank!");
    voice.programNumber = 0;
    // The window centres itself when it is shown.
    midi.cleanUp(voice.programNumber, voice.currentPart);  // the port is still closed: discarded
    partNumber.setCaption(std::to_string(partSelect.value() + 1));
    platform.dialogs.setBusy(false);
    // The preset menus and the arpeggiator and sequencer tables are set up
    // here by their rooms, in this order.
    voicePanel.fillStartupWaveList();
    effects.fillAndSelectTypes();  // the closed port discards the type messages
    voice.bankLoaded = false;
    voice.buildInitVoice();
    voice.elementOffset = 80;
    voice.buildInitVoice();
    voice.currentVoice.assign(voice.initVoice.begin(), voice.initVoice.end());
    voicePanel.setPanelFromVoice();
    sendVoice(midi, voice);  // discarded: the port opens below
    // The list shows the voice's own wave, so both elements keep their defaults.
    voicePanel.waveList.select(voicePanel.waveIndex.value());
    midi.sendProgramChange(voice.programNumber, voice.currentPart);
    voice.elementOffset = 0;
    voicePanel.elementSwitch.select(0);
    fillPortLists();
    midi.sendSysEx(msg::xgSystemOn());
    midi.sendSysEx(msg::xgAllParameterReset());
    midi.sendSysEx(msg::variationConnection(true));
    effects.systemEffectItem.setChecked(true);
    voice.firstInit = false;
    sequencerMenu.setCaption("Sequencer");
    effects.blockSelect.select(0);
}

void VeltoWindow::fillPortLists() {
    OutputPort& out = platform.midiOut;
    midiOutList.clear();
    const int outputs = out.deviceCount();
    for (int device = -1; device < outputs; ++device) midiOutList.addItem(out.deviceName(device));
    readMidiOutSetting();
    midiOutList.select(midiOutDevice);
    out.setDevice(midiOutDevice - 1);
    openOutput();

    InputPort& in = platform.midiIn;
    midiInList.clear();
    midiInList.addItem("None");
    const int inputs = in.deviceCount();
    for (int device = 0; device < inputs; ++device) midiInList.addItem(in.deviceName(device));
    midiInList.select(0);
    in.setDevice(0);
}

void VeltoWindow::openOutput() {
    OutputPort& out = platform.midiOut;
    if (out.open()) return;
    report("MIDI output \"" + midiOutList.text() + "\" stays closed (choose one in Midi > Setup): " +
           out.lastError());
}

void VeltoWindow::unloadWindow() {
    OutputPort& out = platform.midiOut;
    out.reset();
    out.stop();
    out.close();
}

void VeltoWindow::onSystemCommand(int index) {
    switch (index) {
        case 0:
            midi.sendSysEx(msg::xgSystemOn());
            systemItems[0].setChecked(true);
            systemItems[2].setChecked(false);
            break;
        case 1: midi.sendSysEx(msg::xgAllParameterReset()); break;
        case 2:
            midi.cleanUp(voice.programNumber, voice.currentPart);
            systemItems[2].setChecked(true);
            systemItems[0].setChecked(false);
            break;
    }
}

void VeltoWindow::onMidiCommand(int index) {
    if (index == 1) midiPanel.setVisible(true);
    if (index == 2)
        for (int channel = 0; channel < PartCount; ++channel) midi.allNotesOff(channel);
}

void VeltoWindow::onGlideChanged() {
    midi.sendControlChange(65, 64, voice.currentPart);  // portamento on, at every move
    midi.sendControlChange(5, glideKnob.value(), voice.currentPart);
}

void VeltoWindow::onMonoPolyClicked() {
    mono_ = !mono_;
    monoPolyButton.setCaption(mono_ ? "MONO" : "POLY");
    midi.sendSysEx(msg::monoPolyPart1(mono_));
}

void VeltoWindow::onPartChanged() {
    midi.allNotesOff(voice.currentPart);
    voice.currentPart = partSelect.value();
    partNumber.setCaption(std::to_string(voice.currentPart + 1));
    voice.programNumber = voice.partVoice[voice.currentPart + 1];
    // With a bank loaded the part's own voice is brought back too; until
    // then the part alone changes.
}

void VeltoWindow::readMidiOutSetting() {
    const std::string stored = settings.readSetting("Options", "MidiOutDev", "0");
    const auto number = parseNumber(stored);
    const int entries = static_cast<int>(midiOutList.items().size());
    if (number && *number >= 0 && *number < entries) {
        midiOutDevice = *number;
        return;
    }
    midiOutDevice = 0;
    report("The stored MIDI output \"" + stored + "\" is not in the device list; using \"" +
           (entries ? midiOutList.items().front() : std::string()) + "\".");
}

void VeltoWindow::saveSettings() {
    const bool outputKept = settings.writeSetting("Options", "MidiOutDev", numberText(midiOutDevice));
    const bool voiceKept = settings.writeSetting("Options", "ProgNo", numberText(voice.programNumber));
    if (!outputKept || !voiceKept) report("The settings could not be saved; the MIDI output choice lasts until the editor closes.");
}

void VeltoWindow::openMidiOut() {
    OutputPort& out = platform.midiOut;
    if (out.isOpen() || out.device() == -1) out.close();
    out.setDevice(midiOutList.selected() - 1);
    midiOutDevice = midiOutList.selected();
    openOutput();
}

void VeltoWindow::openMidiIn() {
    InputPort& in = platform.midiIn;
    if (in.isOpen()) in.close();
    if (midiInList.selected() <= 0) return;
    in.setDevice(midiInList.selected() - 1);
    if (!in.open()) {
        report("MIDI input \"" + midiInList.text() + "\" could not be opened: " + in.lastError());
        return;
    }
    in.start();
}

void VeltoWindow::onOkClicked() {
    report("");
    openMidiOut();
    openMidiIn();
    saveSettings();
    midi.cleanUp(voice.programNumber, voice.currentPart);
    midiPanel.setVisible(false);
}

void VeltoWindow::prepareCommand() {
    midi.allNotesOff(voice.currentPart);
    platform.midiIn.reset();
    platform.midiIn.stop();
    platform.midiOut.reset();
    platform.midiOut.stop();
}

void VeltoWindow::onFileItem(int index) {
    prepareCommand();
    if (index == 3 && closeWindow) closeWindow();
}

std::vector<KnobControl*> VeltoWindow::allKnobs() {
    std::vector<KnobControl*> knobs = voicePanel.knobs();
    for (KnobControl* knob : effects.knobs()) knobs.push_back(knob);
    knobs.push_back(&glideKnob);
    knobs.push_back(&tempoKnob);
    return knobs;
}

void VeltoWindow::setKnobStyle(int index) {
    for (auto& item : knobStyleItems) item.setChecked(false);
    for (KnobControl* knob : allKnobs()) knob->setStyle(index);
    knobStyleItems[index].setChecked(true);
}

void VeltoWindow::onMidiInput() {
    InputPort& in = platform.midiIn;
    while (in.pending() > 0) in.dropOldest();
}

}  // namespace velto
