#include "shell/midi_setup.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace velto {

namespace {

// The pacing settings: key, where the value sits in Pacing, and the values
// the panel and the settings file both accept. Bytes a second may be 0, for
// no byte budget; below `least` a bank would take minutes to send.
struct PacingKey {
    const char* key;
    int Pacing::*number;  // null for the milliseconds
    std::chrono::milliseconds Pacing::*milliseconds;
    TextBox MidiSetup::*box;
    const char* caption;  // names the box in a message
    int least, most;
    bool zeroAllowed;
};

const PacingKey PacingKeys[] = {
    {"BytesPerSecond", &Pacing::bytesPerSecond, nullptr, &MidiSetup::bytesPerSecondBox, "bytes a second", 1000, 1000000,
     true},
    {"DumpGapMs", nullptr, &Pacing::bulkGap, &MidiSetup::dumpGapBox, "the rest after a dump", 0, 2000, false},
    {"SystemOnGapMs", nullptr, &Pacing::systemOnGap, &MidiSetup::systemOnGapBox, "the rest after XG System On", 0, 2000,
     false},
};

bool accepts(const PacingKey& key, std::optional<int> value) {
    return value && ((key.zeroAllowed && *value == 0) || (*value >= key.least && *value <= key.most));
}

std::string rangeText(const PacingKey& key) {
    const std::string range = "a whole number from " + std::to_string(key.least) + " to " + std::to_string(key.most);
    return key.zeroAllowed ? "0 (no limit) or " + range : range;
}

// The switches stored as 0 or 1.
std::optional<bool> switchOf(const std::string& stored) {
    const auto value = parseNumber(stored);
    if (!value || (*value != 0 && *value != 1)) return std::nullopt;
    return *value == 1;
}

int valueOf(const Pacing& pacing, const PacingKey& key) {
    return key.number ? pacing.*key.number : int((pacing.*key.milliseconds).count());
}

void setValue(Pacing& pacing, const PacingKey& key, int value) {
    if (key.number) pacing.*key.number = value;
    else pacing.*key.milliseconds = std::chrono::milliseconds(value);
}

constexpr const char* MidiInKey = "MidiIn";
constexpr const char* NoInput = "None";  // the input list's first entry

}  // namespace

MidiSetup::MidiSetup(OutputQueue& out, InputPort& in, Settings& settings, MidiLink& midi, const Session& session,
                     Label& status)
    : out_(out), in_(in), settings_(settings), midi_(midi), session_(session), status_(status) {
    setupItem.onClick = [this] { showPanel(); };
    okButton.onClick = [this] { onOkClicked(); };
}

namespace {
void fill(ListControl& list, const std::vector<std::string>& names) { list.show(names, -1); }

// Refills `list` with `names`, keeping the entry named `chosen` selected.
void refill(ListControl& list, const std::vector<std::string>& names, const std::string& chosen) {
    fill(list, names);
    const auto at = std::find(names.begin(), names.end(), chosen);
    list.select(at == names.end() ? 0 : int(at - names.begin()));
}
}  // namespace

// The output list: the editor's own port (device -1) first, then the system's.
std::vector<std::string> MidiSetup::outputNames() {
    std::vector<std::string> names;
    const int outputs = out_.deviceCount();
    for (int device = -1; device < outputs; ++device) names.push_back(out_.deviceName(device));
    return names;
}

// The input list: "None", then the system's inputs.
std::vector<std::string> MidiSetup::inputNames() {
    std::vector<std::string> names{NoInput};
    const int inputs = in_.deviceCount();
    for (int device = 0; device < inputs; ++device) names.push_back(in_.deviceName(device));
    return names;
}

void MidiSetup::fillPortLists() {
    std::vector<std::string> notes;
    if (auto aside = settings_.takeFileReport()) notes.push_back(*aside);
    std::vector<std::string> replaced;
    readPacingSettings(replaced);
    fill(midiOutList, outputNames());
    if (auto moved = readMidiOutSetting()) notes.push_back(*moved);
    if (!replaced.empty()) {
        std::string list;
        for (const std::string& entry : replaced) list += (list.empty() ? "" : ", ") + entry;
        notes.push_back("Settings out of range were replaced by their defaults: " + list + ".");
    }
    std::string told;
    for (const std::string& note : notes) told += (told.empty() ? "" : " ") + note;
    if (!told.empty()) report(told);
    midiOutList.select(midiOutDevice);
    out_.setDevice(midiOutDevice - 1);
    openOutput();

    fill(midiInList, inputNames());
    readMidiInSetting();
    sayWhereTheMusicGoes();
}

// MIDI IN is kept by name: the devices' order changes between runs, a
// keyboard's name does not.
void MidiSetup::readMidiInSetting() {
    const std::string stored = settings_.readSetting("Options", MidiInKey, NoInput);
    const auto& names = midiInList.items();
    const auto at = std::find(names.begin(), names.end(), stored);
    midiInList.select(at == names.end() ? 0 : int(at - names.begin()));
    if (at == names.end())
        report((status_.caption().empty() ? "" : status_.caption() + " ") + "The stored MIDI input \"" + stored +
               "\" is not there; MIDI IN is " + NoInput + ".");
    openMidiIn();
}

void MidiSetup::openOutput() {
    if (out_.open()) return;
    report("MIDI output \"" + midiOutList.text() + "\" stays closed (choose one in Midi > Setup): " + out_.lastError());
}

namespace {
std::string pacingWords(const Pacing& pacing) {
    if (!pacing.paced) return "unpaced";
    if (pacing.bytesPerSecond <= 0) return "paced by rests only";
    return "paced " + std::to_string(pacing.bytesPerSecond) + " bytes/s";
}
}  // namespace

// Device -1 is the editor's own port, which waits for a synth to be
// connected to it; any other device is one the editor connects its port to.
std::string MidiSetup::outputWords() {
    const std::string ownPort = out_.deviceName(-1);
    const std::string pacing = pacingWords(out_.pacing());
    if (out_.device() < 0) return "MIDI out: " + ownPort + ", open for a synth to connect to, " + pacing + ".";
    return "MIDI out: " + ownPort + ", connected to \"" + out_.deviceName(out_.device()) + "\", " + pacing + ".";
}

// Added to what start-up has said already (a stored output that is gone).
void MidiSetup::sayWhereTheMusicGoes() {
    const std::string earlier = status_.caption().empty() ? "" : status_.caption() + " ";
    if (out_.isOpen()) {
        report(earlier + outputWords());
        return;
    }
    // The port layer chooses its MIDI system once, at start: ALSA when its
    // sequencer is there, else JACK, which it looks for again later. Short,
    // so the way out fits the status bar.
    if (out_.deviceCount() == 0)
        report(
            "No MIDI system: start JACK (QjackCtl) and open Midi > Setup, or run \"sudo modprobe snd-seq\" and"
            " restart Velto.");
}

std::optional<std::string> MidiSetup::readMidiOutSetting() {
    const std::string stored = settings_.readSetting("Options", "MidiOutDev", "0");
    const auto number = parseNumber(stored);
    const int entries = static_cast<int>(midiOutList.items().size());
    if (number && *number >= 0 && *number < entries) {
        midiOutDevice = *number;
        return std::nullopt;
    }
    midiOutDevice = 0;
    return "The stored MIDI output \"" + stored + "\" is not in the device list; using \"" +
           (entries ? midiOutList.items().front() : std::string()) + "\".";
}

// Each value is taken only within the bounds the panel applies; one outside
// them, or no number at all, gives way to its default, in the store too.
void MidiSetup::readPacingSettings(std::vector<std::string>& replaced) {
    auto replace = [&](const char* key, const std::string& stored, const std::string& byDefault) {
        replaced.push_back(std::string(key) + " \"" + stored + "\" (now" + byDefault + ")");
        settings_.writeSetting("Options", key, byDefault);
    };
    auto readSwitch = [&](const char* key, bool byDefault) {
        const std::string defaultText = numberText(byDefault ? 1 : 0);
        const std::string stored = settings_.readSetting("Options", key, defaultText);
        const auto value = switchOf(stored);
        if (!value) replace(key, stored, defaultText);
        return value.value_or(byDefault);
    };
    const Pacing defaults;
    Pacing pacing;
    pacing.paced = readSwitch("Paced", defaults.paced);
    for (const PacingKey& key : PacingKeys) {
        const std::string defaultText = numberText(valueOf(defaults, key));
        const std::string stored = settings_.readSetting("Options", key.key, defaultText);
        const auto value = parseNumber(stored);
        if (accepts(key, value)) setValue(pacing, key, *value);
        else replace(key.key, stored, defaultText);
    }
    out_.setPacing(pacing);
    showPacing(pacing);
    receiveVoiceDumps = readSwitch("ReceiveVoiceDumps", false);
    receiveDumpsBox.setChecked(receiveVoiceDumps);
}

void MidiSetup::showPacing(const Pacing& pacing) {
    unpacedBox.setChecked(!pacing.paced);
    for (const PacingKey& key : PacingKeys) (this->*key.box).setText(std::to_string(valueOf(pacing, key)));
}

bool MidiSetup::applyPacing() {
    Pacing pacing = out_.pacing();
    pacing.paced = !unpacedBox.checked();
    for (const PacingKey& key : PacingKeys) {
        const auto value = parseNumber((this->*key.box).text());
        if (!accepts(key, value)) {
            report("The pacing stays as it was: " + std::string(key.caption) + " must be " + rangeText(key) + ".");
            showPacing(out_.pacing());
            return false;
        }
        setValue(pacing, key, *value);
    }
    out_.setPacing(pacing);
    return true;
}

void MidiSetup::saveSettings() {
    const Pacing pacing = out_.pacing();
    bool kept = settings_.writeSetting("Options", "Paced", numberText(pacing.paced ? 1 : 0));
    kept = settings_.writeSetting("Options", "ReceiveVoiceDumps", numberText(receiveVoiceDumps ? 1 : 0)) && kept;
    for (const PacingKey& key : PacingKeys)
        kept = settings_.writeSetting("Options", key.key, numberText(valueOf(pacing, key))) && kept;
    const bool outputKept = settings_.writeSetting("Options", "MidiOutDev", numberText(midiOutDevice)) &&
                            settings_.writeSetting("Options", MidiInKey, midiInList.text());
    const bool voiceKept = settings_.writeSetting("Options", "ProgNo", numberText(session_.programNumber));
    if (!outputKept || !voiceKept || !kept)
        report("The settings could not be saved; the MIDI choices last until the editor closes.");
}

// The port that is open on the chosen device stays open, so the connections
// made to it (in JACK or ALSA) and what waits for the wire are kept.
void MidiSetup::openMidiOut() {
    const int device = midiOutList.selected() - 1;
    midiOutDevice = midiOutList.selected();
    if (out_.isOpen() && out_.device() == device) return;
    if (out_.isOpen()) out_.close();
    out_.setDevice(device);
    openOutput();
}

void MidiSetup::openMidiIn() {
    const int device = midiInList.selected() - 1;
    if (in_.isOpen() && in_.device() == device) return;
    if (in_.isOpen()) in_.close();
    if (device < 0) return;
    in_.setDevice(device);
    if (!in_.open()) {
        report("MIDI input \"" + midiInList.text() + "\" could not be opened: " + in_.lastError());
        return;
    }
    in_.start();
}

void MidiSetup::showPanel() {
    refreshLists();
    showPacing(out_.pacing());
    receiveDumpsBox.setChecked(receiveVoiceDumps);
    midiPanel.setVisible(true);
}

// Devices come and go (a synth started after the editor): the lists are read
// again each time the panel opens.
void MidiSetup::refreshLists() {
    out_.refresh();  // a MIDI system started after the editor is found
    in_.refresh();
    refill(midiOutList, outputNames(), midiOutList.text());
    refill(midiInList, inputNames(), midiInList.text());
}

void MidiSetup::onOkClicked() {
    report("");
    applyPacing();
    receiveVoiceDumps = receiveDumpsBox.checked();
    openMidiOut();
    openMidiIn();
    saveSettings();
    midi_.cleanUp(session_.programNumber, session_.currentPart);
    midiPanel.setVisible(false);
}

}  // namespace velto
