/*
 * Loads voices from files into the bank and the module, and saves the edited voice or the bank. A
 * load asks about unsaved voices, lets the user choose a file, reads it whole through readDumps,
 * and only then changes the bank, through loadDump for each dump. A store made in the programmer
 * sets the unsaved mark through a hook; a bank load or a completed bank save clears it. Failures
 * are told in a message box, and the command then ends without changing the bank.
 */
#include "programmer/voice_files.h"

#include <filesystem>

#include "controls/number_text.h"
#include "voice/file_io.h"
#include "voice/voice_reading.h"
#include "voice/bank_file.h"
#include "voice/syx_file.h"
#include "voice/voice_dump.h"

namespace velto {

namespace {

struct FileDialog {
    const char* title;
    const char* filter;
};

constexpr const char* MidFilter = "MIDI Files (*.mid)|*.mid";
constexpr const char* SyxFilter = "SYX Files (*.syx)|*.syx";
// The order matters: saveBank takes filter index 1, the second pair, as SYX.
constexpr const char* BankFilter = "MIDI Files (*.mid)|*.mid|SYX Files (*.syx)|*.syx";
constexpr FileDialog BankOpen{"Load QS300/Velto Bank", BankFilter};
constexpr FileDialog PresetOpen{"Load Preset", MidFilter};
constexpr FileDialog SysExOpen{"Load SysEx", SyxFilter};
constexpr FileDialog VoiceSave{"Save Voice as SysEx", SyxFilter};
constexpr FileDialog BankSave{"Save Bank", BankFilter};

// Load Preset and Load SysEx refuse with the same box while no bank is loaded.
struct Message {
    const char* text;
    const char* title;
};
constexpr Message NoBank{"Load Preset Bank First!", "Load Preset"};

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// The file's name without its folder and extension ("Pads" for /x/Pads.mid).
std::string baseName(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// "Pads" becomes "Pads.syx" for a voice, while "Pads.mid" and even "Pads.v2" stay as typed, since
// whatever follows the last dot counts as an extension.
std::string withExtension(const std::string& path, const char* extension) {
    return std::filesystem::path(path).has_extension() ? path : path + extension;
}

}  // namespace

// The references are kept, so the objects behind them must outlive this one. `prepare` must hold a
// function, as the loads call it without a test, unlike the optional hooks.
VoiceFiles::VoiceFiles(Programmer& programmer, MidiLink& midi, Session& session, VoiceImage& voice, Bank& bank,
                       VoicePanel& panel, Dialogs& dialogs, InputPort& input, MenuItem& veltoMode, Label& caption,
                       std::function<void()> prepare)
    : programmer_(programmer),
      midi_(midi),
      session_(session),
      voice_(voice),
      bank_(bank),
      panel_(panel),
      dialogs_(dialogs),
      input_(input),
      veltoMode_(veltoMode),
      caption_(caption),
      prepare_(std::move(prepare)) {
    loadBankItem.onClick = [this] { loadBank(); };
    loadPresetItem.onClick = [this] { loadPreset(); };
    loadSysExItem.onClick = [this] { loadSysEx(); };
    saveVoiceItem.onClick = [this] { saveVoice(); };
    saveBankItem.onClick = [this] { saveBank(); };
    // Takes the programmer's single onStored hook, so assigning it elsewhere would stop the
    // unsaved mark. The lambda holds `this`.
    programmer_.onStored = [this] {
        unsaved_ = true;
        showCaption();
    };
}

// ---- loading

// The busy pointer shows while the file is read, and stays on while its dumps
// are loaded. A file that gives none is named in a message that says why.
std::optional<std::vector<FoundDump>> VoiceFiles::readDumps(const std::string& path, const std::string& command,
                                                            const Reader& reader) {
    // After a successful return the caller must turn the busy pointer off; on failure it is turned
    // off here, before the message box opens.
    dialogs_.setBusy(true);
    const FileBytes file = readFileBytes(path);
    std::string failure = file.error;
    if (failure.empty()) {
        DumpRead read = reader(file.bytes);
        if (read.complete()) return std::move(read.dumps);
        failure = read.message;
    }
    dialogs_.setBusy(false);
    dialogs_.showMessage(quoted(path) + " was not loaded: " + failure + ".", command, Dialogs::Icon::Exclamation);
    return std::nullopt;
}

// The dump into `slot` and into the edited voice, and to the module's user
// voice of that number, the file's checksum byte as it stands.
void VoiceFiles::loadDump(int slot, const FoundDump& dump) {
    // The bank slot and the edited voice both receive the bytes, so after several calls
    // currentVoice holds the last dump, not that of the slot selected.
    for (std::size_t k = 0; k < dump.slotBytes.size(); ++k) bank_.writeBankByte(slot, int(k), dump.slotBytes[k]);
    voice_.currentVoice = dump.slotBytes;
    sendVoice(midi_, voice_.currentVoice, slot);
}

void VoiceFiles::loadBank() {
    prepare_();
    // Yes, No and Cancel are settled before the file dialog opens. A refusal here, or an empty
    // path below, leaves the bank as it was.
    if (!mayDiscardStoredVoices()) return;
    const std::string path = dialogs_.openFile(BankOpen.title, BankOpen.filter);
    if (path.empty()) return;
    const auto dumps = readDumps(path, loadBankItem.caption(), [&path](std::span<const std::uint8_t> file) {
        return readVoiceFile(file, voiceFileKind(path), BankVoices);
    });
    if (!dumps) return;
    // Dumps fill the slots in file order from 0, and the voice number inside each dump is not
    // consulted: a file of three dumps fills slots 0, 1 and 2.
    for (int slot = 0; slot < int(dumps->size()); ++slot) {
        programmer_.renameBox.setText("Loading" + numberText(slot + 1));
        loadDump(slot, (*dumps)[std::size_t(slot)]);
    }
    if (showSending)
        showSending({int(dumps->size()), [](int voice) { return "Loading" + numberText(voice); }, "voices sent", {}});
    // Set by a whole bank and not cleared by a shorter file. Five dumps loaded over a whole bank
    // replace slots 0 to 4, the other slots keep their voices, and the bank still counts as
    // loaded.
    if (dumps->size() == BankVoices) session_.bankLoaded = true;
    for (int slot = 0; slot < int(dumps->size()); ++slot) bank_.updateVoiceName(slot);
    dialogs_.setBusy(false);
    // Slot 0 is edited and played as user voice 0, whatever the count reached.
    session_.programNumber = 0;
    // The loop left the last dump as the edited voice, so slot 0 has to be loaded again.
    panel_.loadVoiceFromBank(bank_, 0);
    programmer_.selectUserVoice(0, session_.currentPart);
    veltoMode_.setChecked(true);
    // The bar starts at 1, so the first whole bank moves it and runs onVoiceChanged. If it already
    // stands at 0 nothing is triggered, which is why the voice was loaded and selected directly
    // above.
    programmer_.voiceSelect.setValue(0);  // selects slot 0 when the bar moves
    programmer_.renameBox.setText(bank_.voiceNames[0]);
    session_.programNumber = 0;
    input_.start();
    bankName_ = baseName(path);
    // Cleared only now, with the load complete, so a cancelled or failed load keeps the mark.
    unsaved_ = false;
    showCaption();
    if (!session_.bankLoaded)
        dialogs_.showMessage(quoted(path) + " holds " + std::to_string(dumps->size()) + " of the " +
                                 std::to_string(BankVoices) +
                                 " voices of a bank. They are loaded, and the first is edited, but VOICE, STORE "
                                 "and the other loads wait for a whole bank.",
                             loadBankItem.caption(), Dialogs::Icon::Exclamation);
}

// The bank test comes before prepare_, so a refused command does not run it. The file's voices go
// into the slot being edited, and the other slots are not touched.
void VoiceFiles::loadPreset() {
    panel_.closeScalingEditor();
    if (!session_.bankLoaded) {
        dialogs_.showMessage(NoBank.text, NoBank.title, Dialogs::Icon::None);
        return;
    }
    prepare_();
    if (!mayDiscardStoredVoices()) return;
    const std::string path = dialogs_.openFile(PresetOpen.title, PresetOpen.filter);
    if (path.empty()) return;
    const auto dumps = readDumps(path, loadPresetItem.caption(), [](std::span<const std::uint8_t> file) {
        return readVoiceFile(file, VoiceFileKind::Mid);
    });
    if (!dumps) return;
    const int slot = session_.programNumber;
    // Each dump is also sent to the module, so a file of three sends three voices to the same user
    // voice.
    for (const FoundDump& dump : *dumps) {  // each in turn: the last one stays
        programmer_.renameBox.setText("Loading" + numberText(slot));
        loadDump(slot, dump);
    }
    dialogs_.setBusy(false);
    panel_.loadVoiceFromBank(bank_, slot);
    bank_.updateVoiceName(slot);
    programmer_.renameBox.setText(bank_.voiceNames[slot]);
    input_.start();
}

// Here prepare_ comes before the bank test and so runs even when the load is refused.
void VoiceFiles::loadSysEx() {
    prepare_();
    if (!session_.bankLoaded) {
        dialogs_.showMessage(NoBank.text, NoBank.title, Dialogs::Icon::None);
        return;
    }
    if (!mayDiscardStoredVoices()) return;
    const std::string path = dialogs_.openFile(SysExOpen.title, SysExOpen.filter);
    if (path.empty()) return;
    const auto dumps = readDumps(path, loadSysExItem.caption(), readSyxVoice);
    if (!dumps) return;
    // Only the first dump is used, where loadPreset goes through all of them. loadDump has already
    // made it the edited voice, so the slot is not loaded from the bank again.
    loadDump(session_.programNumber, dumps->front());
    bank_.updateVoiceName(session_.programNumber);
    dialogs_.setBusy(false);
    // The panel shows the loaded voice, so the next edit changes it alone.
    panel_.elementSelect.select(panel_.elementSelect.selected());
    panel_.selectElementSwitchFromVoice();
    programmer_.renameBox.setText(bank_.voiceNames[session_.programNumber]);
}

// ---- saving

bool VoiceFiles::write(const std::string& path, const Bytes& bytes, const std::string& command) {
    // An empty error means success. The save commands run their hooks and clear marks only after a
    // true result, so a failed write leaves the bank marked unsaved.
    const std::string error = writeFileBytes(path, bytes);
    if (error.empty()) return true;
    dialogs_.showMessage(quoted(path) + " was not saved: " + error + ".", command, Dialogs::Icon::Exclamation);
    return false;
}

// Writes the edited voice, including edits not yet stored in its slot. The bank's unsaved mark is
// left alone, because the bank itself was not written.
bool VoiceFiles::saveVoice() {
    const Dialogs::SaveChoice choice = dialogs_.saveFile(VoiceSave.title, VoiceSave.filter);
    if (choice.path.empty()) return false;
    if (!write(withExtension(choice.path, ".syx"), writeVoiceSyx(session_.programNumber, voice_.currentVoice),
               VoiceSave.title))
        return false;
    if (onSaved) onSaved(session_.programNumber, voice_.currentVoice);
    return true;
}

// Slots without an image are skipped and the rest keep their slot number, so a bank with only
// slots 0 and 4 filled gives two voices, numbered 0 and 4. The images are taken before the dialog
// opens.
bool VoiceFiles::saveBank() {
    std::vector<BankVoice> voices;
    for (int slot = 0; slot < int(BankVoices); ++slot)
        if (Bytes image = bank_.slotImage(slot); !image.empty()) voices.push_back({slot, std::move(image)});
    if (voices.empty()) {
        dialogs_.showMessage("The bank holds no voice yet: load a bank first.", BankSave.title,
                             Dialogs::Icon::Exclamation);
        return false;
    }
    // The filter index matters only for a name without an extension: "Pads" with index 1 becomes
    // "Pads.syx", with any other index "Pads.mid".
    const Dialogs::SaveChoice choice = dialogs_.saveFile(BankSave.title, BankSave.filter);
    if (choice.path.empty()) return false;
    // The name's own extension decides; a name without one takes the chosen filter's.
    const std::string path = withExtension(choice.path, choice.filterIndex == 1 ? ".syx" : ".mid");
    const bool syx = voiceFileKind(path) == VoiceFileKind::Syx;
    if (!write(path, syx ? writeBankSyx(voices) : writeBankMidi(voices), BankSave.title)) return false;
    // Runs after the write succeeded, with the same images that went into the file.
    if (onSaved)
        for (const BankVoice& saved : voices) onSaved(saved.slot, saved.image);
    bankName_ = baseName(path);
    unsaved_ = false;
    showCaption();
    return true;
}

// ---- what is not saved

bool VoiceFiles::mayDiscardStoredVoices() {
    if (!unsaved_) return true;
    // Yes passes on saveBank's result, so cancelling the save dialog or failing to write also
    // stops the load or exit. No leaves unsaved_ set, so the mark stays if the user then cancels
    // the file dialog. Any other answer counts as Cancel.
    switch (dialogs_.askYesNoCancel("The bank holds stored voices that are not saved. Save the bank first?", "Velto",
                                    Dialogs::Icon::Question)) {
        case Dialogs::Answer::Yes: return saveBank();
        case Dialogs::Answer::No: return true;
        default: return false;
    }
}

// A bank read from Pads.mid shows as "Velto - Pads", and as "Velto - Pads *" once a voice is
// stored. Call it after each change of bankName_ or unsaved_, as the caption does not follow them
// by itself.
void VoiceFiles::showCaption() { caption_.setCaption("Velto - " + bankName_ + (unsaved_ ? " *" : "")); }

}  // namespace velto
