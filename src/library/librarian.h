#pragma once

// The library as the window uses it: View > Library shows it beside the
// panel, File > "Import to Library…" fills it off the window thread, the
// search and filters choose the rows, and selecting one hears it (the window
// loads it into the edited slot). Voices the editor stores, saves or receives
// go in too. A library file that cannot be used is never written: a new one
// may be made beside it. The rows are read on a thread of their own and
// handed to the window thread, which meanwhile keeps painting and playing.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "controls/controls.h"
#include "controls/dialogs.h"
#include "controls/progress.h"
#include "library/library_export.h"
#include "library/library_import.h"
#include "library/similar_voices.h"
#include "library/voice_catalogue.h"
#include "library/voice_library.h"
#include "midi/ports.h"

namespace velto {

class Librarian {
public:
    // `toWindowThread` hands the rows read elsewhere to the window thread;
    // without it they are read at once, on the thread that asks.
    Librarian(Dialogs& dialogs, std::string path, Poster toWindowThread = {});
    ~Librarian();
    Librarian(const Librarian&) = delete;
    Librarian& operator=(const Librarian&) = delete;

    MenuItem viewItem{"Library"};
    MenuItem importItem{"Import to Library\u2026"};
    Panel dock{0, 0, 0, 0, false};  // the library view, beside the panel
    Label status;                   // what the view says under its table
    Progress importing;             // files done of files found while an import runs

    // Opens the library once it is first wanted; false when the file cannot
    // be used (the status says why, and the file is left as it is).
    bool open();
    bool isOpen() const { return library_ != nullptr; }
    // After a refusal: a new, empty library beside the file that could not be used.
    bool openFreshBeside();
    LibraryState state() const { return state_; }
    const std::string& path() const { return path_; }

    // The rows the view lists, for the query and sort as they stand.
    VoiceQuery query;
    void search();
    void sortBy(LibraryColumn column, bool ascending);
    // The 20 voices nearest to `id` in place of the search's rows, nearest
    // first; once the sounds are read, when they must be read first.
    void showSimilar(VoiceId id);
    const std::vector<const LibraryRow*>& rows() const { return rows_; }
    std::function<void()> onRows;  // the view reads the rows again
    // The library is open and its rows are being read for the first time.
    bool loading() const { return library_ && !catalogue_; }
    std::function<void()> onLoaded;  // the first rows have come: a chooser may find again
    // Rows are being read on the loading thread, the first or fresher ones.
    bool reading() const { return loader_.joinable(); }
    // For a chooser of voices other than the dock's table: the rows answering
    // `query`, its own, in the table's order; none while no library is open.
    std::vector<const LibraryRow*> find(const VoiceQuery& query);
    // The number of voices the library holds, hidden ones too.
    std::size_t voiceCount() const { return catalogue_ ? catalogue_->size() : 0; }
    // The voice stored as `id`; empty while no library is open.
    Bytes image(VoiceId id);

    // Selecting a row: the window loads the voice into the edited slot and sends it.
    std::function<void(const Bytes& image, const std::string& name)> onHear;
    void hear(VoiceId id);
    std::function<void(const Bytes& image, const std::string& name, int slot)> onSendToSlot;
    void sendToSlot(VoiceId id, int slot);
    // The voices as .syx banks of 32 or one .mid; false after a message said why not.
    bool exportVoices(const std::vector<VoiceId>& ids, const std::string& target);

    void setTags(VoiceId id, const std::string& tags);
    void setFavourite(VoiceId id, bool favourite);
    void setCategory(VoiceId id, const std::string& category);
    void setHidden(VoiceId id, bool hidden);

    // An import of files and folders runs on a thread of its own, with its own connection.
    void startImport(std::vector<std::string> paths);
    void cancelImport() { cancel_ = true; }
    bool importRunning() const { return worker_.joinable(); }
    // On the window thread, now and then while an import runs: shows its
    // progress and, once it is done, its outcome. False once it has ended.
    bool pollImport();

    // A voice the editor stored, saved or received (how: "stored", "saved",
    // "received") into slot `slot` (0-31), where `previous` stood.
    void record(const Bytes& voice, const Bytes& previous, const std::string& how, int slot, const std::string& name);

private:
    void refreshRows();
    void load();
    void findSimilarElsewhere(VoiceId id);
    void loaded(std::optional<VoiceListing> listing, std::uint64_t mark, const std::string& problem);
    void list();
    void edited(VoiceId id);
    void finishImport();

    Dialogs& dialogs_;
    std::string path_;
    LibraryState state_ = LibraryState::Open;
    std::unique_ptr<VoiceLibrary> library_;
    std::unique_ptr<VoiceCatalogue> catalogue_;
    std::unique_ptr<SimilarVoices> similar_;
    std::vector<const LibraryRow*> rows_;
    LibraryColumn column_ = LibraryColumn::Name;
    bool ascending_ = true;

    Poster post_;
    std::thread loader_;                                    // reads the rows on a connection of its own
    std::thread sounder_;                                   // reads the sounds for Similar, likewise
    std::optional<VoiceId> similarOf_;                      // asked for while the sounds are read
    std::shared_ptr<int> alive_ = std::make_shared<int>();  // a posted listing finds no Librarian once it is gone

    std::thread worker_;
    std::atomic<bool> cancel_ = false, done_ = false;
    std::mutex lock_;  // guards progress_ and report_, written by the worker
    ImportProgress progress_;
    ImportReport report_;
};

}  // namespace velto
