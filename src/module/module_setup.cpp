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
    reader.read(file.data(), file.size(), [&](const SysExMessage& message) { read.changes.push_back(message.toBytes()); });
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

std::vector<Bytes> ModuleSetup::messages() const {
    std::vector<Bytes> messages = multiPart.messages();
    const std::vector<Bytes> drums = drumSetup.messages();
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
    reset();
    for (const Bytes& change : read.changes)
        if (!multiPart.take(change) && !drumSetup.take(change)) ++read.refused;
    sendToModule();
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
    else
        status_.setCaption("Saved the part and drum settings to \"" + choice.path + "\".");
}

}  // namespace velto
