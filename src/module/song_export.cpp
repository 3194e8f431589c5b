/*
 * Collects the voices, effects, part values and voice selections from the objects that hold them
 * into one SongSetup, then has it written as a MIDI file. The menu item runs the same method that
 * other code can call directly. Only references are held, so the objects passed in must outlive
 * this one.
 */
#include "module/song_export.h"

#include <filesystem>
#include <string>

#include "module/song_setup.h"
#include "voice/file_io.h"

namespace velto {

namespace {

constexpr const char* Title = "Export Song Set-up";

}  // namespace

SongExport::SongExport(const Bank& bank, EffectsPanel& effects, const ModuleSetup& module, const Programmer& programmer,
                       Dialogs& dialogs, Label& status)
    : bank_(bank), effects_(effects), module_(module), programmer_(programmer), dialogs_(dialogs), status_(status) {
    // The handler keeps this pointer, so the object must stay in place while the menu item can be
    // clicked.
    exportItem.onClick = [this] { exportSongSetup(); };
}

bool SongExport::exportSongSetup() {
    SongSetup setup;
    // Empty slots are left out and the others keep their number: with only 0 and 5 filled, two
    // voices go to slots 0 and 5.
    for (int slot = 0; slot < int(BankVoices); ++slot)
        if (Bytes image = bank_.slotImage(slot); !image.empty()) setup.voices.push_back({slot, std::move(image)});
    if (setup.voices.empty()) {
        dialogs_.showMessage("The bank holds no voice yet: load a bank first.", Title, Dialogs::Icon::Exclamation);
        return false;
    }
    const std::string typed = dialogs_.askText("Tempo of the song, in beats a minute (" + std::to_string(MinSongTempo) +
                                                   " to " + std::to_string(MaxSongTempo) + "):",
                                               Title, std::to_string(DefaultSongTempo));
    // An empty answer counts as cancelling and brings no message.
    if (typed.empty()) return false;
    const auto tempo = songTempoOf(typed);
    if (!tempo) {
        dialogs_.showMessage("\"" + typed + "\" is no tempo: type a whole number from " + std::to_string(MinSongTempo) +
                                 " to " + std::to_string(MaxSongTempo) + ".",
                             Title, Dialogs::Icon::Exclamation);
        return false;
    }
    setup.beatsPerMinute = *tempo;
    setup.effects = effects_.settingMessages();
    // Only values that differ from those after XG System On, which the file sends first.
    setup.parts = module_.messages(true);
    setup.partSelections = programmer_.userVoiceSelections();

    std::string path = dialogs_.saveFile(Title, "MIDI Files (*.mid)|*.mid").path;
    if (path.empty()) return false;
    // Any extension the user typed is kept, even one other than .mid.
    if (!std::filesystem::path(path).has_extension()) path += ".mid";
    if (const std::string error = writeFileBytes(path, writeSongSetup(setup)); !error.empty()) {
        dialogs_.showMessage("\"" + path + "\" was not saved: " + error + ".", Title, Dialogs::Icon::Exclamation);
        return false;
    }
    status_.setCaption("Song set-up written to " + path);
    return true;
}

}  // namespace velto
