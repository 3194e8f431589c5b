/*
 * Keeps the window's library connection and turns the query, or a voice to find neighbours of,
 * into the rows the view shows. A refresh reads the catalogue again where it is stale, then lists
 * it and raises onRows. An import runs on a thread with its own connection, and so do the reads of
 * rows and sounds when post_ is set; those reads come back through post_, while the import leaves
 * its report under lock_ for pollImport. A joinable thread means work still running or not yet
 * collected, so taking a result includes joining its thread.
 */
#include "library/librarian.h"

#include <algorithm>
#include <utility>

namespace velto {

namespace {

constexpr std::size_t SimilarCount = 20;
constexpr const char* Title = "Voice Library";

std::string voicesText(std::size_t count) { return std::to_string(count) + (count == 1 ? " voice" : " voices"); }

}  // namespace

Librarian::Librarian(Dialogs& dialogs, std::string path, Poster toWindowThread)
    : dialogs_(dialogs), path_(std::move(path)), post_(std::move(toWindowThread)) {
    // The dock is shown even when opening fails, and the status then says why.
    viewItem.onClick = [this] {
        if (!dock.visible()) open();
        dock.setVisible(!dock.visible());
    };
    dock.observe([this] { viewItem.setChecked(dock.visible()); });
}

Librarian::~Librarian() {
    // Dropped before the joins, so that a result posted by a thread now ending finds the librarian
    // gone and does not touch it. The cancel flag likewise comes before the worker's join, which
    // would otherwise wait for the whole import.
    alive_.reset();
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
    if (loader_.joinable()) loader_.join();
    if (sounder_.joinable()) sounder_.join();
}

bool Librarian::open() {
    if (library_) return true;
    if (path_.empty()) {
        status.setCaption("No library file is set.");
        return false;
    }
    std::string reason;
    library_ = VoiceLibrary::open(path_, state_, reason);
    if (!library_) {
        status.setCaption("The library " + path_ + " cannot be used: " + reason + ". It is left as it is.");
        return false;
    }
    // Made before the search, so similar_ exists whenever a catalogue does; showSimilar relies on
    // that.
    similar_ = std::make_unique<SimilarVoices>(*library_);
    search();
    return true;
}

bool Librarian::openFreshBeside() {
    if (library_ || path_.empty()) return library_ != nullptr;
    path_ = VoiceLibrary::freshPathBeside(path_);
    return open();
}

void Librarian::search() {
    similarOf_.reset();  // what the musician asks now replaces what was asked before
    refreshRows();
}

void Librarian::refreshRows() {
    if (!library_) return;
    // With post_ set, load returns before the new rows are there, so list shows the older
    // catalogue, or the loading text when there is none yet. Without post_, the fresh rows are
    // already in place.
    if (!catalogue_ || catalogue_->stale()) load();
    list();
}

void Librarian::list() {
    if (!catalogue_) {  // the first rows are on their way: the query applies when they come
        rows_.clear();
        status.setCaption("Loading " + voicesText(std::size_t(library_->voiceCount())) + "\u2026");
    } else {
        rows_ = catalogue_->find(query);
        status.setCaption(voicesText(rows_.size()) + " of " + std::to_string(catalogue_->size()));
    }
    if (onRows) onRows();
}

namespace {

// Runs `read` on a thread of its own, through a connection of its own to the
// library at `path`, and hands what it read (or why nothing) to `then` on the
// window thread, unless the librarian has gone by then.
template <typename Value, typename Read, typename Then>
std::thread readElsewhere(const Poster& post, const std::shared_ptr<int>& alive, const std::string& path, Read read,
                          Then then) {
    // The thread holds only a weak pointer, so a read under way does not keep alive_ from
    // expiring. The value sits behind a shared pointer, so copying the posted call does not copy a
    // whole listing.
    return std::thread([post, alive = std::weak_ptr(alive), path, read, then] {
        auto value = std::make_shared<std::optional<Value>>();
        std::string problem;
        try {
            LibraryState state;
            if (const auto library = VoiceLibrary::open(path, state, problem)) *value = read(*library);
        } catch (const sql::Error& e) {
            problem = e.what();
        }
        // Posted after a failure too: the receiver joins the thread and reports the problem, and
        // without that call the thread would stay joinable and block every later read.
        post([alive, then, value, problem] {
            if (alive.lock()) then(std::move(*value), problem);
        });
    });
}

}  // namespace

// What is read elsewhere is the library at `mark` or later: a change after
// it makes it stale, and it is read again when next wanted.
void Librarian::load() {
    if (loader_.joinable()) return;  // what it brings is checked again when it comes
    // Taken before the read begins; a mark taken afterwards would hide a change made during the
    // read.
    const std::uint64_t mark = library_->changeMark();
    if (!post_) {
        loaded(readListing(*library_, column_, ascending_), mark, "");
        return;
    }
    // The sort is copied into the thread, since a click on the header may change column_ and
    // ascending_ while it reads.
    loader_ = readElsewhere<VoiceListing>(
        post_, alive_, library_->path(),
        [column = column_, ascending = ascending_](VoiceLibrary& library) {
            return readListing(library, column, ascending);
        },
        [this, mark](std::optional<VoiceListing> listing, const std::string& problem) {
            loaded(std::move(listing), mark, problem);
        });
}

void Librarian::loaded(std::optional<VoiceListing> listing, std::uint64_t mark, const std::string& problem) {
    // Joined first, so that the refresh below can start another read if the library changed
    // meanwhile. On failure an earlier catalogue stays in use, and the next refresh tries again.
    if (loader_.joinable()) loader_.join();
    if (!listing) {
        status.setCaption("The voices of " + path_ + " could not be read: " + problem);
        return;
    }
    const bool first = !catalogue_;
    if (first) catalogue_ = std::make_unique<VoiceCatalogue>(*library_, std::move(*listing), mark);
    else catalogue_->take(std::move(*listing), mark);
    catalogue_->sortBy(column_, ascending_);  // the table's header may have been clicked meanwhile
    if (!post_) return;                       // read at once: the search that asked goes on
    refreshRows();
    if (first && onLoaded) onLoaded();
}

void Librarian::sortBy(LibraryColumn column, bool ascending) {
    column_ = column;
    ascending_ = ascending;
    // Before the first rows come the sort is only remembered, and loaded applies it.
    if (!catalogue_) return;
    catalogue_->sortBy(column, ascending);
    list();
}

void Librarian::showSimilar(VoiceId id) {
    const LibraryRow* origin = catalogue_ ? catalogue_->row(id) : nullptr;
    if (!origin) return;
    // Stale sounds are read first. With post_ set this call ends here, and the arriving sounds
    // call showSimilar again, which starts another read if the library has changed once more.
    if (similar_->stale()) {
        if (post_) {
            findSimilarElsewhere(id);
            return;
        }
        similar_->refresh();
    }
    rows_.clear();
    // A neighbour the catalogue has no row for is passed over, so fewer than 20 rows may show.
    for (const VoiceId near : similar_->nearest(id, SimilarCount))
        if (const LibraryRow* row = catalogue_->row(near)) rows_.push_back(row);
    status.setCaption("The " + voicesText(rows_.size()) + " nearest to \"" + origin->name + "\", nearest first");
    if (onRows) onRows();
}

void Librarian::findSimilarElsewhere(VoiceId id) {
    // Set before the check for a running read, so the latest request wins: ask for voice 5 and
    // then 9 while the sounds are read, and only 9 is shown.
    similarOf_ = id;
    status.setCaption("Finding the voices nearest to \"" + catalogue_->row(id)->name + "\"\u2026");
    if (sounder_.joinable()) return;
    const std::uint64_t mark = library_->changeMark();
    sounder_ = readElsewhere<SoundTable>(
        post_, alive_, library_->path(), [](VoiceLibrary& library) { return readSounds(library); },
        [this, mark](std::optional<SoundTable> sounds, const std::string& problem) {
            sounder_.join();
            // Emptied whether or not the read succeeded. If a search has cleared the request
            // meanwhile, the sounds are still taken but the rows on show stay.
            const auto asked = std::exchange(similarOf_, std::nullopt);
            if (!sounds) {
                status.setCaption("The voices of " + path_ + " could not be read: " + problem);
                return;
            }
            similar_->take(std::move(*sounds), mark);
            if (asked) showSimilar(*asked);
        });
}

std::vector<const LibraryRow*> Librarian::find(const VoiceQuery& query) {
    if (!catalogue_) return {};
    // With post_ set the answer below still comes from the older rows, as the fresh ones arrive
    // later.
    if (catalogue_->stale()) refreshRows();  // reads them again, for the table as well
    return catalogue_->find(query);
}

Bytes Librarian::image(VoiceId id) { return library_ ? library_->image(id) : Bytes{}; }

void Librarian::hear(VoiceId id) {
    const LibraryRow* row = catalogue_ ? catalogue_->row(id) : nullptr;
    if (row && onHear) onHear(library_->image(id), row->name);
}

void Librarian::sendToSlot(VoiceId id, int slot) {
    const LibraryRow* row = catalogue_ ? catalogue_->row(id) : nullptr;
    if (row && onSendToSlot) onSendToSlot(library_->image(id), row->name, slot);
}

bool Librarian::exportVoices(const std::vector<VoiceId>& ids, const std::string& target) {
    if (!library_ || ids.empty()) return false;
    std::vector<Bytes> images;
    for (const VoiceId id : ids) images.push_back(library_->image(id));
    // The qualified name reaches the free function, which this method's own name hides.
    const ExportOutcome outcome = velto::exportVoices(images, target);
    if (!outcome.error.empty()) {
        dialogs_.showMessage("The voices could not all be written: " + outcome.error, Title,
                             Dialogs::Icon::Exclamation);
        return false;
    }
    status.setCaption(voicesText(images.size()) + " written to " + std::to_string(outcome.files.size()) +
                      (outcome.files.size() == 1 ? " file" : " files"));
    return true;
}

void Librarian::edited(VoiceId id) {
    // The changed row is read again before the search, so the filters judge it by its new values.
    if (catalogue_) catalogue_->reread(id);
    search();
}

void Librarian::setTags(VoiceId id, const std::string& tags) {
    if (!library_) return;
    library_->setTags(id, tags);
    edited(id);
}

void Librarian::setFavourite(VoiceId id, bool favourite) {
    if (!library_) return;
    library_->setFavourite(id, favourite);
    edited(id);
}

void Librarian::setCategory(VoiceId id, const std::string& category) {
    if (!library_) return;
    library_->setCategory(id, category);
    edited(id);
}

void Librarian::setHidden(VoiceId id, bool hidden) {
    if (!library_) return;
    library_->setHidden(id, hidden);
    edited(id);
}

void Librarian::startImport(std::vector<std::string> paths) {
    // A finished import also blocks a new one until pollImport has collected it.
    if (worker_.joinable() || paths.empty() || !open()) return;
    // Both flags are reset before the thread starts: a leftover cancel_ would stop this import,
    // and a leftover done_ would make the first poll wait in join for all of it.
    cancel_ = false;
    done_ = false;
    progress_ = {};
    importing.start({"Importing into the library", 0, "files", [this] { pollImport(); }, [this] { cancelImport(); }});
    worker_ = std::thread([this, paths = std::move(paths), path = library_->path()] {
        LibraryState state;
        std::string reason;
        ImportReport report;
        if (const auto library = VoiceLibrary::open(path, state, reason)) {
            report = importPaths(
                *library, paths,
                [this](const ImportProgress& progress) {
                    const std::lock_guard hold(lock_);
                    progress_ = progress;
                },
                &cancel_);
        } else {
            report.problems.push_back({path, reason, true});
        }
        // The report is stored before done_ is set, so a poll that sees done_ finds the report
        // complete.
        const std::lock_guard hold(lock_);
        report_ = std::move(report);
        done_ = true;
    });
}

bool Librarian::pollImport() {
    if (!worker_.joinable()) return false;
    if (done_) {
        finishImport();
        return false;
    }
    ImportProgress now;
    {
        // Copied under the lock and shown after it is released, so the worker does not wait while
        // the window draws.
        const std::lock_guard hold(lock_);
        now = progress_;
    }
    const std::string caption = "Importing: " + voicesText(now.voicesFound) + " found";
    // The total is given only at the start, so progress starts anew when the number of files found
    // changes, as from 0 to 120.
    if (importing.total() != int(now.filesFound))
        importing.start({caption, int(now.filesFound), "files", [this] { pollImport(); }, [this] { cancelImport(); }});
    importing.advance(int(now.filesDone), caption);
    return true;
}

void Librarian::finishImport() {
    worker_.join();
    importing.end();
    ImportReport report;
    {
        const std::lock_guard hold(lock_);
        report = std::move(report_);
    }
    // The refresh writes the status itself, so the summary has to be set after it.
    refreshRows();
    const std::string summary = summaryLine(report.counts) + (report.cancelled ? " (cancelled)" : "");
    status.setCaption(summary);
    if (report.problems.empty()) return;
    std::string text;
    for (const ImportProblem& problem : report.problems) text += problemLine(problem) + "\n";
    dialogs_.showMessage(text + summary, Title, Dialogs::Icon::Exclamation);
}

void Librarian::record(const Bytes& voice, const Bytes& previous, const std::string& how, int slot,
                       const std::string& name) {
    if (!open()) return;
    try {
        // Slots 0 to 31 are recorded as 1 to 32. A database error ends in the status line, so the
        // caller's store or save goes on.
        library_->record(voice, previous, {how, "", slot + 1, name, 0});
    } catch (const sql::Error& e) {
        status.setCaption("The library could not keep \"" + name + "\": " + e.what());
        return;
    }
    // While the dock is hidden the rows are left alone; a later refresh reads them if they are
    // stale.
    if (dock.visible()) refreshRows();
}

}  // namespace velto
