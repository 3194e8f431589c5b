#pragma once

// The voice library: one SQLite file holding every voice a musician owns,
// each once by its sound, with every name and source it was found under.
// Nothing stored is ever overwritten: a voice whose sound changed is a new
// version of its entry, and the earlier ones stay.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/sound_id.h"
#include "library/sqlite.h"
#include "midi/bytes.h"

namespace velto {

using VoiceId = std::int64_t;

enum class LibraryState {
    Open,
    NotADatabase,  // the file is no SQLite database, or not one of Velto's libraries
    Newer,         // made by a later Velto, with a schema this one does not know
    Unusable,      // it cannot be opened, read or made
};

// Where a voice was found: a file (path, the voice's place in it counted from
// 1), or the editor (stored, saved or received into a bank slot counted from 1).
struct VoiceSource {
    std::string how;  // "file", "stored", "saved", "received"
    std::string file;
    int number = 0;
    std::string name;
    std::int64_t added = 0;  // seconds since 1970
};

// One voice as the library lists it.
struct LibraryRow {
    VoiceId id = 0;
    std::string name, category;
    int elements = 1;
    std::string wave1, wave2, tags;
    std::string firstSource;  // the file it was first found in, or how it came
    std::int64_t added = 0;
    bool favourite = false, hidden = false;
    VoiceId entry = 0;  // the first version of the voice this one is a version of
    int version = 1;
    std::string searchText;  // every name, tag, wave and source file
};

struct AddedVoice {
    VoiceId id;
    bool isNew;  // false when the sound was there already: only the name and source were added
};

class VoiceLibrary {
public:
    // Opens the library at `path`, making it (and its folder) when there is
    // none. A file that is no library, or a newer one, is left as it is.
    static std::unique_ptr<VoiceLibrary> open(const std::string& path, LibraryState& state, std::string& reason);
    // The library file in the per-user data folder: $XDG_DATA_HOME/Velto/library.sqlite,
    // ~/.local/share/Velto/library.sqlite when that is not set.
    static std::string defaultPath();
    // A name beside `path` that no file has yet, for a new library when the old one cannot be used.
    static std::string freshPathBeside(const std::string& path);

    VoiceLibrary(const VoiceLibrary&) = delete;
    VoiceLibrary& operator=(const VoiceLibrary&) = delete;

    sql::Database& database() { return db_; }
    const std::string& path() const { return path_; }

    // Adds a voice (any length: it is taken as libraryImage takes it) under
    // `source`, inside the caller's transaction. A new sound becomes a new
    // voice, the next version of `versionOf`'s entry when that is given.
    AddedVoice add(std::span<const std::uint8_t> voice, const VoiceSource& source,
                   std::optional<VoiceId> versionOf = std::nullopt);
    // The voice stored, saved or received as `voice` after `previous` stood in
    // the slot: a new version of the previous voice's entry when its sound
    // changed, in a transaction of its own.
    AddedVoice record(std::span<const std::uint8_t> voice, std::span<const std::uint8_t> previous,
                      const VoiceSource& source);

    std::optional<VoiceId> find(const SoundId& sound);
    std::vector<LibraryRow> rows();
    std::optional<LibraryRow> row(VoiceId id);
    Bytes image(VoiceId id);
    std::vector<VoiceSource> sources(VoiceId id);
    // Every voice whose search text holds `text` (3 characters or more), in any
    // case, and maybe a few more that hold each three characters of it elsewhere.
    std::vector<VoiceId> candidates(std::string_view text);
    std::int64_t voiceCount();

    void setTags(VoiceId id, const std::string& tags);
    void setFavourite(VoiceId id, bool favourite);
    void setCategory(VoiceId id, const std::string& category);
    void setHidden(VoiceId id, bool hidden);

    // Differs after every change of the library, by this connection or another;
    // each change by this connection alone adds one.
    std::uint64_t changeMark();

private:
    VoiceLibrary(const std::string& path, bool create);
    void migrate();
    void refreshSearchText(VoiceId id);
    std::vector<LibraryRow> readRows(std::optional<VoiceId> only);
    void changed() { ++writes_; }

    std::string path_;
    sql::Database db_;
    std::uint64_t writes_ = 0;
};

}  // namespace velto
