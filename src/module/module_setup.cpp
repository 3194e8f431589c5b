/*
 * Joins the Multi Part and Drum Setup settings into one list of parameter changes, which serves
 * sending and saving alike. Loading runs the other way: readModuleSetup splits the file into
 * messages, and load offers them to multiPart and then drumSetup, whose take keeps values without
 * sending, before the whole state is sent once. cells and setCell treat the same settings, less
 * the parts' voices, as a flat list of numbers, and the two must agree on its order.
 */
#include "module/module_setup.h"

#include "midi/sysex_reader.h"
#include "voice/file_io.h"

namespace velto {

namespace {

constexpr const char* Filter = "Module Setup Files (*.syx)|*.syx";

}  // namespace

ModuleSetupRead readModuleSetup(const Bytes& file) {
    ModuleSetupRead read;
    SysExReader reader;
    // Each message is copied, as the reader reuses its one buffer. One longer than that buffer
    // comes through without its F7, so load counts it as refused.
    reader.read(file.data(), file.size(),
                [&](const SysExMessage& message) { read.changes.push_back(message.toBytes()); });
    if (read.changes.empty()) read.error = "it holds no SysEx message";
    return read;
}

Bytes writeModuleSetup(const std::vector<Bytes>& changes) {
    Bytes file;
    for (const Bytes& change : changes) file.insert(file.end(), change.begin(), change.end());
    return file;
}

ModuleSetup::ModuleSetup(MidiLink& midi, const Bank& bank, Dialogs& dialogs, Label& status)
    : multiPart(midi, bank), drumSetup(midi), midi_(midi), dialogs_(dialogs), status_(status) {
    multiPartItem.onClick = [this] { multiPartView.setVisible(true); };
    drumSetupItem.onClick = [this] { drumSetupView.setVisible(true); };
    sendButton.onClick = [this] { sendToModule(); };
    loadButton.onClick = [this] { load(); };
    saveButton.onClick = [this] { save(); };
}

std::vector<Bytes> ModuleSetup::messages(bool afterSystemOn) const {
    std::vector<Bytes> messages = multiPart.messages(afterSystemOn);
    const std::vector<Bytes> drums = drumSetup.messages(afterSystemOn);
    messages.insert(messages.end(), drums.begin(), drums.end());
    return messages;
}

void ModuleSetup::sendToModule() {
    const std::vector<Bytes> changes = messages();
    for (const Bytes& change : changes) midi_.sendSysEx(change);
    status_.setCaption("Sent " + std::to_string(changes.size()) + " part and drum settings to the module.");
}

void ModuleSetup::reset() {
    multiPart.reset();
    drumSetup.reset();
}

std::vector<std::int16_t> ModuleSetup::cells() const {
    std::vector<std::int16_t> cells;
    // Part by part without the voice rows, then by setup, note and row; setCell undoes this very
    // order.
    for (const auto& part : multiPart.knobs)
        for (std::size_t row = MultiPart::VoiceRows; row < MultiPart::ParameterCount; ++row)
            cells.push_back(std::int16_t(part[row].value()));
    for (int setup = 0; setup < DrumSetups; ++setup)
        for (int note = FirstDrumNote; note <= LastDrumNote; ++note)
            for (std::size_t row = 0; row < DrumSetup::ParameterCount; ++row)
                cells.push_back(std::int16_t(drumSetup.value(setup, note, row)));
    return cells;
}

void ModuleSetup::setCell(std::size_t cell, int value) {
    constexpr std::size_t PerPart = MultiPart::ParameterCount - MultiPart::VoiceRows;
    if (cell < PartCount * PerPart) {
        // Cell PerPart, for instance, gives part 1 and remainder 0, the first row after the voice
        // rows.
        multiPart.knobs[cell / PerPart][MultiPart::VoiceRows + cell % PerPart].setValue(value);
        return;
    }
    cell -= PartCount * PerPart;
    const std::size_t perSetup = DrumNotes * DrumSetup::ParameterCount;
    // Counted from the first drum cell, perSetup + ParameterCount is setup 1, note FirstDrumNote +
    // 1, row 0. Setting it also moves the Drum Setup view to that note.
    drumSetup.setValue(int(cell / perSetup), FirstDrumNote + int(cell % perSetup / DrumSetup::ParameterCount),
                       cell % DrumSetup::ParameterCount, value);
}

void ModuleSetup::load() {
    const std::string path = dialogs_.openFile("Load Module Setup", Filter);
    if (path.empty()) return;
    const FileBytes file = readFileBytes(path);
    ModuleSetupRead read = file.error.empty() ? readModuleSetup(file.bytes) : ModuleSetupRead{{}, 0, file.error};
    if (!read.error.empty()) {
        dialogs_.showMessage("\"" + path + "\" was not loaded: " + read.error + ".", "Load Module Setup",
                             Dialogs::Icon::Exclamation);
        return;
    }
    // Done only once the file has been read without error, so a failed load changes nothing.
    // Settings the file leaves out go to their initial values.
    reset();
    // File order matters: a Drum Setup Reset drops the values taken before it for that setup.
    for (const Bytes& change : read.changes)
        if (!multiPart.take(change) && !drumSetup.take(change)) ++read.refused;
    sendToModule();
    // sendToModule has just set the caption, so this adds to it.
    if (read.refused > 0)
        status_.setCaption(status_.caption() + " " + std::to_string(read.refused) +
                           " messages of the file are no part or drum setting and were left out.");
}

void ModuleSetup::save() {
    const Dialogs::SaveChoice choice = dialogs_.saveFile("Save Module Setup", Filter);
    if (choice.path.empty()) return;
    const std::string error = writeFileBytes(choice.path, writeModuleSetup(messages()));
    if (!error.empty())
        dialogs_.showMessage("\"" + choice.path + "\" was not saved: " + error + ".", "Save Module Setup",
                             Dialogs::Icon::Exclamation);
    else status_.setCaption("Saved the part and drum settings to \"" + choice.path + "\".");
}

}  // namespace velto
