/*
 * Keeps voices in one SQLite file with three tables: the voices, the sources they were found
 * under, and a trigram index with one text per voice. open checks the file, brings its schema up
 * to date and hands out the object; add, record and the setters then write, while the readers
 * derive names and waves from the stored image through voiceFacts. The indexed text is built from
 * the other two tables, so a change of tags or sources has to be followed by refreshSearchText.
 * Cached statements outlive the call that uses them, so a method that stops before the last row
 * resets them.
 */
#include "library/voice_library.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "library/voice_facts.h"

namespace velto {

namespace fs = std::filesystem;

namespace {

constexpr int BusyTimeoutMs = 5000;  // another Velto writing: wait this long for it

// One step per schema version: the library at version n runs steps n+1 on.
constexpr const char* Migrations[] = {
    R"(CREATE TABLE voice(
           id INTEGER PRIMARY KEY,
           sound BLOB NOT NULL UNIQUE,      -- SHA-256 of the image after its name
           image BLOB NOT NULL,             -- the 381 bytes, named as first found
           category TEXT NOT NULL,
           tags TEXT NOT NULL DEFAULT '',
           favourite INTEGER NOT NULL DEFAULT 0,
           hidden INTEGER NOT NULL DEFAULT 0,
           added INTEGER NOT NULL,
           entry INTEGER NOT NULL,          -- the id of the entry's first version
           version INTEGER NOT NULL);
       CREATE INDEX voice_entry ON voice(entry);
       CREATE TABLE source(
           voice INTEGER NOT NULL,
           how TEXT NOT NULL,
           file TEXT NOT NULL,
           number INTEGER NOT NULL,
           name TEXT NOT NULL,
           added INTEGER NOT NULL,
           PRIMARY KEY(voice, how, file, number, name)) WITHOUT ROWID;
       CREATE VIRTUAL TABLE search USING fts5(body, tokenize = 'trigram', detail = 'none');)",
};
// Adding a step raises the version by itself. A step that libraries have already run must stay as
// it is, because they will not run it again.
constexpr std::int64_t SchemaVersion = std::size(Migrations);

std::int64_t now() { return std::int64_t(std::time(nullptr)); }

// Every trigram of `text` as an FTS5 query that wants them all: the voices
// whose text holds `text` are among those it finds. (A phrase of them would
// say more, but the index keeps no positions, to stay small.)
std::string allTrigrams(std::string_view text) {
    std::string query;
    // Adding to i, not taking 3 from the size, keeps a text shorter than three from wrapping
    // round; it gives an empty query. "bass" gives "bas" AND "ass", each in its quotes.
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        if (!query.empty()) query += " AND ";
        query += '"';
        // FTS5 writes a quote inside a quoted string as two, so a"b becomes "a""b".
        for (const char c : text.substr(i, 3)) query += c == '"' ? std::string("\"\"") : std::string(1, c);
        query += '"';
    }
    return query;
}

void failOpen(LibraryState& state, std::string& reason, LibraryState why, std::string text) {
    state = why;
    reason = std::move(text);
}

}  // namespace

// The timeout is set before anything else runs, since even the first read or the migration may
// meet another process's lock.
VoiceLibrary::VoiceLibrary(const std::string& path, bool create) : path_(path), db_(path, create) {
    db_.exec("PRAGMA busy_timeout = " + std::to_string(BusyTimeoutMs));
}

// Each return sets `state`, and the result is null unless that is Open. Database errors end in the
// outer catch as Unusable, so callers get a reason and no sql::Error.
std::unique_ptr<VoiceLibrary> VoiceLibrary::open(const std::string& path, LibraryState& state, std::string& reason) {
    std::error_code error;
    const bool exists = fs::exists(path, error);
    if (!exists) {
        const fs::path folder = fs::path(path).parent_path();
        if (!folder.empty()) fs::create_directories(folder, error);
        if (error) {
            failOpen(state, reason, LibraryState::Unusable, "its folder cannot be made: " + error.message());
            return nullptr;
        }
    } else if (fs::is_directory(path, error)) {
        failOpen(state, reason, LibraryState::Unusable, "it is a folder, not a file");
        return nullptr;
    }
    try {
        // The constructor is private, which is why make_unique cannot be used here.
        std::unique_ptr<VoiceLibrary> library(new VoiceLibrary(path, !exists));
        // Read before anything is written, so that a file that is no library stays as it is.
        std::int64_t version = 0;
        try {
            version = library->db_.integerOf("PRAGMA user_version");
        } catch (const sql::Error& e) {
            // SQLite opens a file without reading its header, so a file of another kind shows
            // itself only at this first read. Other errors go on to the outer catch.
            if (e.code != SQLITE_NOTADB) throw;
            failOpen(state, reason, LibraryState::NotADatabase, "it is not a database");
            return nullptr;
        }
        if (version > SchemaVersion) {
            failOpen(state, reason, LibraryState::Newer,
                     "it was made by a later Velto (library version " + std::to_string(version) + ")");
            return nullptr;
        }
        // 0 is the version of any SQLite file that did not set one, so the tables decide: with
        // none the file is empty and becomes a library, with some it belongs to another program.
        if (version == 0 && library->db_.integerOf("SELECT count(*) FROM sqlite_master") > 0) {
            failOpen(state, reason, LibraryState::NotADatabase, "it is a database of some other program");
            return nullptr;
        }
        // Switching to WAL writes to the file, so it waits until the checks above have passed, and
        // it must come before migrate because SQLite does not change the journal mode inside a
        // transaction.
        library->db_.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
        library->migrate();
        state = LibraryState::Open;
        reason.clear();
        return library;
    } catch (const sql::Error& e) {
        failOpen(state, reason, LibraryState::Unusable, e.what());
        return nullptr;
    }
}

// A relative XDG_DATA_HOME is ignored. With HOME unset as well, the path is relative to the
// working directory.
std::string VoiceLibrary::defaultPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path folder;
    if (data && fs::path(data).is_absolute()) {
        folder = data;
    } else {
        const char* home = std::getenv("HOME");
        folder = fs::path(home ? home : ".") / ".local" / "share";
    }
    return (folder / "Velto" / "library.sqlite").string();
}

// "library.sqlite" gives "library-2.sqlite", or "library-3.sqlite" when that exists. The file is
// not made here, so the name is only known to be free at the moment of the call.
std::string VoiceLibrary::freshPathBeside(const std::string& path) {
    const fs::path old(path);
    std::error_code error;
    for (int n = 2;; ++n) {
        fs::path candidate = old;
        candidate.replace_filename(old.stem().string() + "-" + std::to_string(n) + old.extension().string());
        if (!fs::exists(candidate, error)) return candidate.string();
    }
}

void VoiceLibrary::migrate() {
    // Spares an up-to-date library the transaction; the version is read again inside it before any
    // step runs.
    if (db_.integerOf("PRAGMA user_version") == SchemaVersion) return;
    sql::Transaction transaction(db_);
    // Another Velto may have migrated while this one waited for the lock.
    for (std::int64_t version = db_.integerOf("PRAGMA user_version"); version < SchemaVersion; ++version)
        db_.exec(Migrations[version]);
    // The number is written in the same transaction as the steps, so a library cannot hold new
    // tables under an old version.
    db_.exec("PRAGMA user_version = " + std::to_string(SchemaVersion));
    transaction.commit();
}

std::optional<VoiceId> VoiceLibrary::find(const SoundId& sound) {
    auto& query = db_.cached("SELECT id FROM voice WHERE sound = ?1").with(std::span<const std::uint8_t>(sound));
    if (!query.step()) return std::nullopt;
    const VoiceId id = query.integer(0);
    query.reset();
    return id;
}

// Several statements depend on each other here, hence the caller's transaction. A sound already
// known keeps its image, category and entry, whatever `versionOf` says, and gains at most a
// source.
AddedVoice VoiceLibrary::add(std::span<const std::uint8_t> voice, const VoiceSource& source,
                             std::optional<VoiceId> versionOf) {
    const Bytes image = libraryImage(voice);
    const SoundId id = soundOf(image);
    const auto sound = std::span<const std::uint8_t>(id);
    const std::int64_t added = source.added ? source.added : now();
    auto addSource = [&](VoiceId id) {
        // The time is not part of the key, so a source met again is ignored and keeps its first
        // date. No row changed then, and the search text need not be rebuilt.
        db_.cached("INSERT OR IGNORE INTO source(voice, how, file, number, name, added) VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
            .with(id, source.how, source.file, source.number, source.name, added)
            .run();
        return db_.changes() > 0;
    };
    changed();
    if (const auto known = find(id)) {
        if (addSource(*known)) refreshSearchText(*known);
        return {*known, false};
    }
    // An id that is not there is dropped, and the voice starts an entry of its own. Otherwise the
    // SELECT below would insert no row, and lastInsertId would name some earlier one.
    if (versionOf) {
        auto& known = db_.cached("SELECT 1 FROM voice WHERE id = ?1").with(*versionOf);
        const bool exists = known.step();
        known.reset();
        if (!exists) versionOf.reset();
    }
    // The number follows the entry's highest version, not the old voice's: a successor to version
    // 1 of an entry that has three becomes version 4. The hidden flag is not copied, so the new
    // version starts visible.
    if (versionOf) {
        // A new version keeps what the musician said of the entry: category, tags, favourite.
        db_.cached(R"(INSERT INTO voice(sound, image, category, tags, favourite, added, entry, version)
                      SELECT ?1, ?2, old.category, old.tags, old.favourite, ?3, old.entry,
                             (SELECT max(version) + 1 FROM voice WHERE entry = old.entry)
                      FROM voice AS old WHERE old.id = ?4)")
            .with(sound, image, added, *versionOf)
            .run();
    } else {
        // The entry is the voice's own id, unknown until the row is in, so 0 stands in for it. The
        // UPDATE below fills it in and leaves later versions alone, as they have copied a real
        // entry.
        db_.cached("INSERT INTO voice(sound, image, category, added, entry, version) VALUES(?1, ?2, ?3, ?4, 0, 1)")
            .with(sound, image, voiceFacts(image).category, added)
            .run();
    }
    const VoiceId voiceId = db_.lastInsertId();
    db_.cached("UPDATE voice SET entry = id WHERE id = ?1 AND entry = 0").with(voiceId).run();
    addSource(voiceId);
    refreshSearchText(voiceId);
    return {voiceId, true};
}

// The previous voice is looked up by its sound; when it is empty or not in the library, the new
// one starts its own entry. Lookup and insert share a transaction, so no other writer comes
// between them.
AddedVoice VoiceLibrary::record(std::span<const std::uint8_t> voice, std::span<const std::uint8_t> previous,
                                const VoiceSource& source) {
    sql::Transaction transaction(db_);
    const auto before = previous.empty() ? std::nullopt : find(soundOf(libraryImage(previous)));
    const AddedVoice added = add(voice, source, before);
    transaction.commit();
    return added;
}

namespace {

// What the search finds a voice by: its name, tags and waves, and every name
// and file it was found under, each once, one a line.
std::string searchTextOf(const VoiceFacts& facts, const std::string& tags, const std::vector<VoiceSource>& sources) {
    std::string body;
    auto append = [&body](const std::string& text) {
        // A text already contained in the body adds nothing a search could find: after "Warm
        // Strings", a source named "Strings" is skipped.
        if (text.empty() || body.find(text) != std::string::npos) return;
        if (!body.empty()) body += '\n';
        body += text;
    };
    append(facts.name);
    append(tags);
    append(facts.wave1);
    append(facts.wave2);
    for (const VoiceSource& source : sources) {
        append(source.name);
        append(source.file);
    }
    return body;
}

// The same order as the ORDER BY in sources(), so readRows and refreshSearchText join the names of
// a voice in the same sequence.
bool foundEarlier(const VoiceSource& a, const VoiceSource& b) {
    return std::tie(a.added, a.file, a.number) < std::tie(b.added, b.file, b.number);
}

}  // namespace

// Must run after the tags or sources are written, as it reads them back. An unknown id leaves the
// index untouched.
void VoiceLibrary::refreshSearchText(VoiceId id) {
    auto& voice = db_.cached("SELECT image, tags FROM voice WHERE id = ?1").with(id);
    if (!voice.step()) return;
    const VoiceFacts facts = voiceFacts(voice.blob(0));
    const std::string tags = voice.text(1);
    voice.reset();
    const std::string body = searchTextOf(facts, tags, sources(id));
    // The text is replaced whole; for a voice just added there is nothing to delete yet.
    db_.cached("DELETE FROM search WHERE rowid = ?1").with(id).run();
    db_.cached("INSERT INTO search(rowid, body) VALUES(?1, ?2)").with(id, body).run();
}

// The voices and their sources, each in voice order, read side by side in one
// read transaction and joined here: at 100,000 voices this takes a fraction
// of a lookup per voice into the sources or the search index.
std::vector<LibraryRow> VoiceLibrary::readRows(std::optional<VoiceId> only) {
    sql::Statement voices = db_.prepare(
        std::string("SELECT id, image, category, tags, added, favourite, hidden, entry, version FROM voice") +
        (only ? " WHERE id = ?1" : "") + " ORDER BY id");
    // The primary key of source begins with the voice, so the rows come in this order without a
    // sort.
    sql::Statement sources = db_.prepare(std::string("SELECT voice, how, file, number, name, added FROM source") +
                                         (only ? " WHERE voice = ?1" : "") + " ORDER BY voice");
    if (only) {
        voices.with(*only);
        sources.with(*only);
    }
    std::vector<LibraryRow> rows;
    std::vector<VoiceSource> found;
    bool more = false;
    while (voices.step()) {
        if (rows.empty()) more = sources.step();  // now, so that both read the same moment
        LibraryRow& row = rows.emplace_back();
        row.id = voices.integer(0);
        VoiceFacts facts = voiceFacts(voices.blob(1));
        row.category = voices.text(2);
        row.tags = voices.text(3);
        row.added = voices.integer(4);
        row.favourite = voices.integer(5) != 0;
        row.hidden = voices.integer(6) != 0;
        row.entry = voices.integer(7);
        row.version = int(voices.integer(8));
        found.clear();
        // While `more` holds, `sources` stands on a row not yet used. Rows of smaller ids are
        // passed over and the first larger one waits for its voice: with voices 1 and 3 and
        // sources for 1, 2 and 3, voice 1 stops at 2, and voice 3 skips it and takes its own. Both
        // statements must stay ordered by voice for this.
        for (; more && sources.integer(0) <= row.id; more = sources.step())
            if (sources.integer(0) == row.id)
                found.push_back(
                    {sources.text(1), sources.text(2), int(sources.integer(3)), sources.text(4), sources.integer(5)});
        std::sort(found.begin(), found.end(), foundEarlier);
        if (!found.empty()) row.firstSource = found.front().how == "file" ? found.front().file : found.front().how;
        // Has to come before the moves below, which empty the strings of `facts`.
        row.searchText = searchTextOf(facts, row.tags, found);
        row.name = std::move(facts.name);
        row.elements = facts.elements;
        row.wave1 = std::move(facts.wave1);
        row.wave2 = std::move(facts.wave2);
    }
    // A source row beyond the last voice would leave the statement open, and the read transaction
    // with it.
    if (more) sources.reset();
    return rows;
}

std::vector<LibraryRow> VoiceLibrary::rows() { return readRows(std::nullopt); }

std::optional<LibraryRow> VoiceLibrary::row(VoiceId id) {
    std::vector<LibraryRow> rows = readRows(id);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

// Empty for an unknown id. The blob points into the statement's current row, so it is copied
// before the reset.
Bytes VoiceLibrary::image(VoiceId id) {
    auto& query = db_.cached("SELECT image FROM voice WHERE id = ?1").with(id);
    if (!query.step()) return {};
    const auto blob = query.blob(0);
    Bytes image(blob.begin(), blob.end());
    query.reset();
    return image;
}

std::vector<VoiceSource> VoiceLibrary::sources(VoiceId id) {
    std::vector<VoiceSource> found;
    auto& query =
        db_.cached("SELECT how, file, number, name, added FROM source WHERE voice = ?1 ORDER BY added, file, number")
            .with(id);
    while (query.step())
        found.push_back({query.text(0), query.text(1), int(query.integer(2)), query.text(3), query.integer(4)});
    return found;
}

std::vector<VoiceId> VoiceLibrary::candidates(std::string_view text) {
    std::vector<VoiceId> ids;
    // Empty here means that the index cannot answer, not that no voice matches; callers have to
    // treat short texts apart.
    if (text.size() < 3) return ids;
    // "abcd" asks for "abc" and "bcd", so a text holding "abc bcd" is found too. Callers that need
    // exact matches check the search text themselves.
    auto& query = db_.cached("SELECT rowid FROM search WHERE search MATCH ?1").with(allTrigrams(text));
    while (query.step()) ids.push_back(query.integer(0));
    return ids;
}

std::int64_t VoiceLibrary::voiceCount() { return db_.integerOf("SELECT count(*) FROM voice"); }

// The tags are part of the search text, so both change in one transaction. Favourite, category and
// hidden are not, and their setters need only a single statement.
void VoiceLibrary::setTags(VoiceId id, const std::string& tags) {
    sql::Transaction transaction(db_);
    db_.cached("UPDATE voice SET tags = ?2 WHERE id = ?1").with(id, tags).run();
    refreshSearchText(id);
    transaction.commit();
    changed();
}

void VoiceLibrary::setFavourite(VoiceId id, bool favourite) {
    db_.cached("UPDATE voice SET favourite = ?2 WHERE id = ?1").with(id, int(favourite)).run();
    changed();
}

void VoiceLibrary::setCategory(VoiceId id, const std::string& category) {
    db_.cached("UPDATE voice SET category = ?2 WHERE id = ?1").with(id, category).run();
    changed();
}

void VoiceLibrary::setHidden(VoiceId id, bool hidden) {
    db_.cached("UPDATE voice SET hidden = ?2 WHERE id = ?1").with(id, int(hidden)).run();
    changed();
}

// SQLite's data_version moves when another connection commits, but not for this one's own writes,
// which writes_ counts. The shift is done before the XOR: version 3 and 5 writes give 3 * 2^32 +
// 5. Marks compare only within one connection, since both numbers belong to it.
std::uint64_t VoiceLibrary::changeMark() {
    auto& query = db_.cached("PRAGMA data_version");
    const std::uint64_t version = query.step() ? std::uint64_t(query.integer(0)) : 0;
    query.reset();
    return version << 32 ^ writes_;
}

}  // namespace velto
