#include "shell/midi_setup.h"

namespace velto {

MidiSetup::MidiSetup(OutputPort& out, InputPort& in, Settings& settings, MidiLink& midi, const Session& session,
                     Label& status)
    : out_(out), in_(in), settings_(settings), midi_(midi), session_(session), status_(status) {
    setupItem.onClick = [this] { showPanel(); };
    okButton.onClick = [this] { onOkClicked(); };
}

void MidiSetup::fillPortLists() {
    midiOutList.clear();
    const int outputs = out_.deviceCount();
    for (int device = -1; device < outputs; ++device) midiOutList.addItem(out_.deviceName(device));
    readMidiOutSetting();
    midiOutList.select(midiOutDevice);
    out_.setDevice(midiOutDevice - 1);
    openOutput();

    midiInList.clear();
    midiInList.addItem("None");
    const int inputs = in_.deviceCount();
    for (int device = 0; device < inputs; ++device) midiInList.addItem(in_.deviceName(device));
    midiInList.select(0);
    in_.setDevice(0);
}

void MidiSetup::openOutput() {
    if (out_.open()) return;
    report("MIDI output \"" + midiOutList.text() + "\" stays closed (choose one in Midi > Setup): " +
           out_.lastError());
}

void MidiSetup::readMidiOutSetting() {
    const std::string stored = settings_.readSetting("Options", "MidiOutDev", "0");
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

void MidiSetup::saveSettings() {
    const bool outputKept = settings_.writeSetting("Options", "MidiOutDev", numberText(midiOutDevice));
    const bool voiceKept = settings_.writeSetting("Options", "ProgNo", numberText(session_.programNumber));
    if (!outputKept || !voiceKept)
        report("The settings could not be saved; the MIDI output choice lasts until the editor closes.");
}

void MidiSetup::openMidiOut() {
    if (out_.isOpen() || out_.device() == -1) out_.close();
    out_.setDevice(midiOutList.selected() - 1);
    midiOutDevice = midiOutList.selected();
    openOutput();
}

void MidiSetup::openMidiIn() {
    if (in_.isOpen()) in_.close();
    if (midiInList.selected() <= 0) return;
    in_.setDevice(midiInList.selected() - 1);
    if (!in_.open()) {
        report("MIDI input \"" + midiInList.text() + "\" could not be opened: " + in_.lastError());
        return;
    }
    in_.start();
}

void MidiSetup::onOkClicked() {
    report("");
    openMidiOut();
    openMidiIn();
    saveSettings();
    midi_.cleanUp(session_.programNumber, session_.currentPart);
    midiPanel.setVisible(false);
}

}  // namespace velto
