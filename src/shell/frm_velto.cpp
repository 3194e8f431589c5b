/*
 * Builds the window's menus, runs start-up and turns the shell's controls into MIDI messages. The
 * constructor assembles and wires; Main() then sets the voice state and calls Form_Load(), which
 * fills the panels while the output port is still closed, opens the port through fillPortLists()
 * and sends the XG set-up. From then on the handlers run on events. They share voice.CurrentPart
 * as the channel to send on and MidiOutDev as the chosen row of the output list.
 */
#include "shell/frm_velto.h"

#include <filesystem>
#include <system_error>

#include "midi/messages.h"
#include "voice/voice_dump.h"

namespace velto {

namespace {

// Programs count from 0 and labels from 1, so program 0 is labelled with the number 1.
std::string presetLabel(int progNo) { return "PRESET" + numberText(progNo + 1); }

}  // namespace

// Members are built in the order the class declares them, so midi, session and StatusText exist
// before play receives them. Declaring play above them would hand it objects not yet constructed.
frmVelto::frmVelto(Platform host, PlayServices playServices)
    : platform(host),
      midi(host.midiOut),
      settings(host.settings),
      play(midi, session, host.midiIn, StatusText, std::move(playServices)) {
    assembleMenus();
    wireHandlers();
}

void frmVelto::assembleMenus() {
    for (auto* presets : {&mnuRevUser, &mnuChorusUser, &mnuVarUser})
        for (auto& item : *presets) item.setCaption("empty");
    // Element 0 of mnuFileItem and of mnuMIDI is a blank filler that keeps the handler indexes
    // starting at 1, so neither is listed.
    mnuFile.setItems({&mnuLoadPresets, &mnuLoadQS300, &mnuEffects[0], &mnuEffects[1], &mnuEffects[2],
                      &mnuFileItem[1], &mnuFileItem[2], &mnuFileItem[3]});
    mnuMidi.setItems({&mnuMIDI[1], &mnuMIDI[2]});
    mnuUtility.setItems({&mnuInit[0], &mnuInit[1], &mnuInit[2], &mnuInit[3]});
    mnuSystemMenu.setItems({&mnuSystem[0], &mnuSystem[1], &mnuSystem[2]});
    // The array is taken by reference because the menus keep pointers to its items; a copy would
    // leave them dangling.
    auto itemsOf = [](auto& array) {
        std::vector<MenuItem*> items;
        for (auto& item : array) items.push_back(&item);
        return items;
    };
    mnuReverb.setItems(itemsOf(mnuRevUser));
    mnuChorus.setItems(itemsOf(mnuChorusUser));
    mnuVariation.setItems(itemsOf(mnuVarUser));
    std::vector<MenuItem*> parts;
    for (auto& [n, item] : effects.mnuInsert) parts.push_back(&item);
    mnuIns.setItems(parts);
    mnuEffect.setItems({&effects.mnuFX3, &mnuIns, &mnuReverb, &mnuChorus, &mnuVariation});
    mnuKnob.setItems(itemsOf(mnuKnobSet));
    mnuSetup.setItems({&mnuKnob});
    mnuHelp.setItems({&mnuVelto, &mnuAbout});
}

std::vector<MenuItem*> frmVelto::menuBar() {
    return {&mnuFile,         &mnuMidi,     &mnuUtility, &mnuSystemMenu, &mnuEffect,
            &mnuArpeggiator, &ScalingMenu, &mnuSetup,   &mnuHelp};
}

void frmVelto::wireHandlers() {
    // Each handler captures the index by value, since the loop variable is gone by the time the
    // item is clicked.
    for (int i = 0; i < 3; ++i) mnuSystem[i].Click = [this, i] { mnuSystem_Click(i); };
    for (int i = 1; i <= 2; ++i) mnuMIDI[i].Click = [this, i] { mnuMidi_Click(i); };
    mnuFileItem[3].Click = [this] { mnuFileItem_Click(3); };
    for (int i = 0; i < 4; ++i) mnuInit[i].Click = [this, i] { voicePanel.mnuInit_Click(i); };
    ScalingMenu.Click = [this] { voicePanel.ScalingMenu_Click(); };
    for (int i = 0; i < 4; ++i) mnuKnobSet[i].Click = [this, i] { mnuKnobSet_Click(i); };
    mnuVelto.Click = [this] { mnuVelto_Click(); };
    mnuAbout.Click = [this] { mnuAbout_Click(); };
    Glide.Change = [this] { Glide_Change(); };
    Unison.Click = [this] { Unison_Click(); };
    PartSelect.Change = [this] { PartSelect_Change(); };
    CmdOk.Click = [this] { CmdOk_Click(); };
    platform.midiIn.Message = [this] { MIDIInput1_Message(); };
}

void frmVelto::Main() {
    std::error_code ignored;  // a directory that cannot be entered leaves the current one
    if (!platform.programDirectory.empty()) std::filesystem::current_path(platform.programDirectory, ignored);
    helpFile = (std::filesystem::path(platform.programDirectory) / "Velto1.hlp").string();
    voice.FirstInit = true;
    voice.ElementOffset = 0;
    voice.ProgNo = 0;
    Form_Load();
    // Form_Load() sets ProgNo again, so the label is written after it returns.
    lblVoxName.setCaption(presetLabel(voice.ProgNo));
}

void frmVelto::Form_Load() {
    Form.setVisible(true);
    Rename.setText("Load Bank!");
    voice.ProgNo = 0;
    // The window centres itself when it is shown.
    midi.CleanUp(voice.ProgNo, voice.CurrentPart);  // the port is still closed: discarded
    PartNo.setCaption(std::to_string(PartSelect.value() + 1));
    platform.dialogs.setBusy(false);
    // The preset menus are set up here by their room.
    play.clearTables();
    voicePanel.fillStartupWaveList();
    effects.fillAndSelectTypes();  // the closed port discards the type messages
    voice.BankLoaded = false;
    voice.BuildInitVoice();
    // The initial voice is built in two passes, at offset 0 as set by Main() and here at offset
    // 80. Only after both is it copied to CurrentVoice, which the panel then reads.
    voice.ElementOffset = 80;
    voice.BuildInitVoice();
    voice.CurrentVoice.assign(voice.InitVoice.begin(), voice.InitVoice.end());
    voicePanel.SetPanelFromVoice();
    play.selectStartDirection();
    SendVoice(midi, voice);  // discarded: the port opens below
    // The list shows the voice's own wave, so both elements keep their defaults.
    voicePanel.WaveLoA.select(voicePanel.LoWave.value());
    midi.SendProgramChange(voice.ProgNo, voice.CurrentPart);
    voice.ElementOffset = 0;
    voicePanel.OscOnOff.select(0);
    play.setStartLoopPoint();
    play.setTimerPeriod();
    // This opens the output port, so the XG messages below must stay after it to reach the module.
    fillPortLists();
    play.watchInput();
    // The resets come first because they would return the variation connection to its default.
    midi.SendSysEx(msg::xgSystemOn());
    midi.SendSysEx(msg::xgAllParameterReset());
    midi.SendSysEx(msg::variationConnection(true));
    effects.mnuFX3.setChecked(true);
    voice.FirstInit = false;
    play.titleMenu();
    effects.FXSelect.select(0);
}

void frmVelto::fillPortLists() {
    OutputPort& out = platform.midiOut;
    ComboMidiOut.clear();
    const int outputs = out.deviceCount();
    // Devices are listed from -1, so a row is always the device number plus one: with two outputs
    // there are three rows, and row 2 is device 1.
    for (int device = -1; device < outputs; ++device) ComboMidiOut.addItem(out.deviceName(device));
    // The stored row is checked against the number of entries, so the list must be filled by now.
    ReadMidiOutSetting();
    ComboMidiOut.select(MidiOutDev);
    out.setDevice(MidiOutDev - 1);
    openOutput();

    InputPort& in = platform.midiIn;
    ComboMidiIn.clear();
    ComboMidiIn.addItem("None");
    const int inputs = in.deviceCount();
    for (int device = 0; device < inputs; ++device) ComboMidiIn.addItem(in.deviceName(device));
    // Row 0 is "None": the input stays closed until the set-up panel is confirmed.
    ComboMidiIn.select(0);
    in.setDevice(0);
}

// Leaves the port closed on failure and says so in the status line. The message quotes the
// selected row, so callers select it in ComboMidiOut first.
void frmVelto::openOutput() {
    OutputPort& out = platform.midiOut;
    if (out.open()) return;
    report("MIDI output \"" + ComboMidiOut.text() + "\" stays closed (choose one in Midi > Setup): " +
           out.lastError());
}

void frmVelto::Form_Unload() {
    OutputPort& out = platform.midiOut;
    out.reset();
    out.stop();
    out.close();
}

// Items 0 and 2 are alternatives, each taking the check mark from the other; the parameter reset
// leaves the marks as they are.
void frmVelto::mnuSystem_Click(int index) {
    switch (index) {
        case 0:
            midi.SendSysEx(msg::xgSystemOn());
            mnuSystem[0].setChecked(true);
            mnuSystem[2].setChecked(false);
            break;
        case 1: midi.SendSysEx(msg::xgAllParameterReset()); break;
        case 2:
            midi.CleanUp(voice.ProgNo, voice.CurrentPart);
            mnuSystem[2].setChecked(true);
            mnuSystem[0].setChecked(false);
            break;
    }
}

void frmVelto::mnuMidi_Click(int index) {
    if (index == 1) MidiPanel.setVisible(true);
    if (index != 2) return;
    play.panic();
    for (int channel = 0; channel < PartCount; ++channel) midi.AllNotesOff(channel);
}

// A switch controller reads 64 and above as on, so portamento stays on even with the knob at 0,
// which only sends a time of 0.
void frmVelto::Glide_Change() {
    midi.SendControlChange(65, 64, voice.CurrentPart);  // portamento on, at every move
    midi.SendControlChange(5, Glide.value(), voice.CurrentPart);
}

void frmVelto::Unison_Click() {
    unisonMono_ = !unisonMono_;
    Unison.setCaption(unisonMono_ ? "MONO" : "POLY");
    midi.SendSysEx(msg::monoPolyPart1(unisonMono_));
}

void frmVelto::PartSelect_Change() {
    // Sent before CurrentPart changes, so that notes held on the old channel are ended there.
    midi.AllNotesOff(voice.CurrentPart);
    voice.CurrentPart = PartSelect.value();
    PartNo.setCaption(std::to_string(voice.CurrentPart + 1));
    // PartVoice is indexed from 1: part 0 reads entry 1.
    voice.ProgNo = voice.PartVoice[voice.CurrentPart + 1];
    session.currentPart = voice.CurrentPart;
    play.partSelected();
    // With a bank loaded the part's own voice is brought back too; until
    // then the part alone changes.
}

void frmVelto::ReadMidiOutSetting() {
    const std::string stored = settings.ReadSetting("Options", "MidiOutDev", "0");
    const auto number = parseNumber(stored);
    const int entries = static_cast<int>(ComboMidiOut.items().size());
    // With three entries, 0 to 2 are accepted; "3", a negative number or text that does not parse
    // falls back to row 0. An empty list fails this test too, hence the guard on front() below.
    if (number && *number >= 0 && *number < entries) {
        MidiOutDev = *number;
        return;
    }
    MidiOutDev = 0;
    report("The stored MIDI output \"" + stored + "\" is not in the device list; using \"" +
           (entries ? ComboMidiOut.items().front() : std::string()) + "\".");
}

// Both writes are made before either result is tested, so a failure of the first does not skip the
// second.
void frmVelto::SaveSettings() {
    const bool outputKept = settings.WriteSetting("Options", "MidiOutDev", numberText(MidiOutDev));
    const bool voiceKept = settings.WriteSetting("Options", "ProgNo", numberText(voice.ProgNo));
    if (!outputKept || !voiceKept) report("The settings could not be saved; the MIDI output choice lasts until the editor closes.");
}

void frmVelto::MIDIOutOpen() {
    OutputPort& out = platform.midiOut;
    if (out.isOpen() || out.device() == -1) out.close();
    out.setDevice(ComboMidiOut.selected() - 1);
    // Taken over before the port is opened, so a device that fails to open is still the choice
    // that gets saved.
    MidiOutDev = ComboMidiOut.selected();
    openOutput();
}

void frmVelto::MIDIInOpen() {
    InputPort& in = platform.midiIn;
    if (in.isOpen()) in.close();
    // Row 0, "None", and no selection both end here with the input closed; row 1 is device 0.
    if (ComboMidiIn.selected() <= 0) return;
    in.setDevice(ComboMidiIn.selected() - 1);
    if (!in.open()) {
        report("MIDI input \"" + ComboMidiIn.text() + "\" could not be opened: " + in.lastError());
        return;
    }
    in.start();
}

void frmVelto::CmdOk_Click() {
    // The old status is cleared first so that a failure reported by the steps below stays visible.
    // The ports come before SaveSettings(), which stores the MidiOutDev that MIDIOutOpen() sets,
    // and CleanUp() goes out through the newly chosen port.
    report("");
    MIDIOutOpen();
    MIDIInOpen();
    SaveSettings();
    midi.CleanUp(voice.ProgNo, voice.CurrentPart);
    MidiPanel.setVisible(false);
}

void frmVelto::fileCommandPreamble() {
    // The notes are ended while the output is still running; the ports are then reset and stopped,
    // but not closed.
    midi.AllNotesOff(voice.CurrentPart);
    platform.midiIn.reset();
    platform.midiIn.stop();
    platform.midiOut.reset();
    platform.midiOut.stop();
    play.toIdle();
}

void frmVelto::mnuFileItem_Click(int index) {
    fileCommandPreamble();
    // Calling an empty std::function throws, so Exit does nothing more until the view has set
    // Unload.
    if (index == 3 && Unload) Unload();
}

std::vector<KnobControl*> frmVelto::allKnobs() {
    std::vector<KnobControl*> knobs = voicePanel.knobs();
    for (KnobControl* knob : effects.knobs()) knobs.push_back(knob);
    knobs.push_back(&Glide);
    for (KnobControl* knob : play.knobs()) knobs.push_back(knob);
    return knobs;
}

// The index is both the knob style and the item to check, and must be 0 to 3. Clearing all marks
// first keeps just one item checked.
void frmVelto::mnuKnobSet_Click(int index) {
    for (auto& item : mnuKnobSet) item.setChecked(false);
    for (KnobControl* knob : allKnobs()) knob->setStyle(index);
    mnuKnobSet[index].setChecked(true);
}

void frmVelto::MIDIInput1_Message() { play.onInputMessage(); }

}  // namespace velto
