/*
 * Handles the choice of voice and part, and the storing of edited voices into the bank. The
 * controls' callbacks lead to the on... methods, which update the shared session, silence the
 * part, load the slot into the panel and tell the module which user voice to play. Hooks run at
 * fixed points between these steps, so their order matters as much as the calls. Selecting and
 * storing do nothing until the session has a bank loaded; a change of part then still switches the
 * part alone.
 */
#include "programmer/programmer.h"

#include <string>

#include "controls/number_text.h"
#include "voice/address_map.h"
#include "voice/voice_dump.h"

namespace velto {

namespace {

// The typed name as the voice holds it: ten characters, cut or padded with
// blanks, each outside printable ASCII (a control character, or a letter of
// several UTF-8 bytes) replaced by '?', so that every byte is voice data.
std::string nameBytes(const std::string& typed) {
    // "Bäss" arrives as 42 C3 A4 73 73: C3 becomes '?', A4 is skipped as a continuation byte, and
    // six blanks fill "B?ss" up to ten.
    std::string name;
    for (const char c : typed) {
        const auto b = static_cast<unsigned char>(c);
        if ((b & 0xC0) == 0x80) continue;  // the rest of a letter already replaced
        name += b >= 32 && b <= 126 ? c : '?';
        if (name.size() == NameSize) break;
    }
    name.resize(NameSize, ' ');
    return name;
}

}  // namespace

Programmer::Programmer(MidiLink& midi, Session& session, VoiceImage& voice, Bank& bank, VoicePanel& panel,
                       Dialogs& dialogs, InputPort& input)
    : midi_(midi), session_(session), voice_(voice), bank_(bank), panel_(panel), dialogs_(dialogs), input_(input) {
    voiceSelect.onChange = [this] { onVoiceChanged(); };
    // The list is filled in slot order, so its selected index is the slot number that the bar
    // takes.
    voiceList.onClick = [this] { voiceSelect.setValue(voiceList.selected()); };
    partSelect.onChange = [this] { onPartChanged(); };
    storeButton.onClick = [this] { onStoreClicked(); };
}

void Programmer::showStartupState() {
    renameBox.setText("Load Bank!");
    partNumber.setCaption(std::to_string(partSelect.value() + 1));
}

void Programmer::showPreset() {
    const bool edited = edited_[std::size_t(session_.programNumber)];
    presetName.setCaption("PRESET" + numberText(session_.programNumber + 1) + (edited ? " *" : ""));
    showVoiceList();
}

void Programmer::markEdited(std::bitset<BankVoices> edited) {
    edited_ = edited;
    showPreset();
}

void Programmer::showVoiceList() {
    std::vector<std::string> items;
    if (session_.bankLoaded)
        for (std::size_t slot = 0; slot < BankVoices; ++slot)
            items.push_back(std::to_string(slot + 1) + " " + trimmed(bank_.voiceNames[slot]) +
                            (edited_[slot] ? " *" : ""));
    // -1 stands for no selection while the list is empty.
    voiceList.show(std::move(items), session_.bankLoaded ? session_.programNumber : -1);
}

void Programmer::selectElementOneAndRedraw() {
    panel_.elementSelect.select(0);
    panel_.waveList.select(panel_.waveIndex.value());
    panel_.drawEnvelopes();
}

// The input is reset first and started last, so it is stopped while the voice is exchanged. Notes
// are silenced before the new voice loads, and editSendEnabled is off just while the panel and
// name box are filled. The session's programNumber must be set before showPreset, which reads it.
void Programmer::onVoiceChanged() {
    if (!session_.bankLoaded) return;
    input_.reset();
    panel_.closeScalingEditor();
    run(onVoiceSelecting);
    session_.programNumber = voiceSelect.value();
    session_.editSendEnabled = false;
    showPreset();
    midi_.allNotesOff(session_.currentPart);
    // partVoice is indexed by part number from 1, while currentPart counts from 0: part 0 uses
    // entry 1.
    partVoice[session_.currentPart + 1] = session_.programNumber;
    panel_.loadVoiceFromBank(bank_, session_.programNumber);
    renameBox.setText(bank_.voiceNames[session_.programNumber]);
    session_.editSendEnabled = true;
    selectUserVoice(session_.programNumber, session_.currentPart);
    run(onVoiceSelected);
    selectElementOneAndRedraw();
    input_.start();
}

// The old part is silenced before currentPart moves on, as afterwards its number is gone from the
// session. The voice then comes from partVoice, where onVoiceChanged left it.
void Programmer::onPartChanged() {
    midi_.allNotesOff(session_.currentPart);
    session_.currentPart = partSelect.value();
    partNumber.setCaption(std::to_string(session_.currentPart + 1));
    session_.programNumber = partVoice[session_.currentPart + 1];
    if (!session_.bankLoaded) {
        run(onPartSelected);  // the part's own arpeggiator count and sequencer row, bank or not
        return;
    }
    showPreset();
    midi_.allNotesOff(session_.currentPart);
    voiceSelect.setValue(session_.programNumber);  // selects the voice itself when the bar moves
    // Cleared only after the bar is set, because onVoiceChanged, if the bar ran it, ends with this
    // flag on. If both parts use the same voice the bar stays put, and the lines below do the
    // loading alone.
    session_.editSendEnabled = false;
    panel_.loadVoiceFromBank(bank_, session_.programNumber);
    renameBox.setText(bank_.voiceNames[session_.programNumber]);
    selectUserVoice(session_.programNumber, session_.currentPart);
    run(onPartSelected);
    selectElementOneAndRedraw();
    session_.editSendEnabled = true;
}

void Programmer::onStoreClicked() {
    if (!session_.bankLoaded) return;
    // Runs before the question, so it takes effect whatever the answer.
    run(onStoring);
    const bool listening = input_.isOpen();  // an input device is chosen
    if (listening) input_.reset();
    if (dialogs_.askYesNo("Store Voice?", "Store Preset", Dialogs::Icon::Question) != Dialogs::Answer::Yes) return;
    storeEditedVoice();
    if (listening) input_.start();
}

void Programmer::storeEditedVoice() {
    const int slot = session_.programNumber;
    const std::string name = nameBytes(renameBox.text());
    // The name goes into the voice's first bytes before storeImage takes the image, so that the
    // slot's bytes carry it too.
    for (int i = 0; i < NameSize; ++i) voice_.writeVoiceByte(i, static_cast<unsigned char>(name[i]));
    bank_.voiceNames[slot] = renameBox.text();
    bank_.storeImage(slot, voice_.currentVoice);  // the whole slot follows the voice
    renameBox.setText(bank_.voiceNames[slot]);
    run(onStored);
}

// Changes the bank alone: neither the panel nor the module is told. The name is refreshed after
// the image because it belongs to the new bytes.
void Programmer::storeVoice(int slot, const Bytes& image) {
    bank_.storeImage(slot, image);
    bank_.updateVoiceName(slot);
    run(onStored);
}

void Programmer::editVoice(const Bytes& image, const std::string& name) {
    panel_.applyVoice(image);
    renameBox.setText(name);
}

void Programmer::putIntoSlot(const Bytes& image, int slot) {
    bank_.storeImage(slot, image);
    bank_.updateVoiceName(slot);
    // For the slot being edited the image goes through the panel, and the direct send below is
    // skipped.
    if (slot == session_.programNumber) {
        editVoice(image, bank_.voiceNames[std::size_t(slot)]);
        return;
    }
    sendVoice(midi_, image, slot);
}

// `part` counts from 0 here. The program is remembered so that userVoiceSelections can build the
// same selection again later.
void Programmer::selectUserVoice(int program, int part) {
    midi_.sendProgramChange(program, part);
    userVoiceOfPart_.at(std::size_t(part)) = program;
}

// The test is whether a program was set, not its value, so user voice 0 counts; parts never given
// one add no messages.
std::vector<Bytes> Programmer::userVoiceSelections() const {
    std::vector<Bytes> messages;
    for (int part = 0; part < PartCount; ++part)
        if (const auto program = userVoiceOfPart_[std::size_t(part)])
            for (Bytes& message : msg::userVoiceSelection(*program, part)) messages.push_back(std::move(message));
    return messages;
}

}  // namespace velto
