#pragma once

// The library as its view lists it: every voice's row in memory, in the
// chosen column's order, and the search that filters it as the musician
// types. Three characters or more are answered by the library's trigram
// index; one or two (which match most voices anyway) by a pass over the
// rows' search texts, which the index cannot answer. Reading the rows takes
// most of a second at 100,000 voices, so they may be read on another thread,
// through a connection of its own, and handed over.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "library/voice_library.h"

namespace velto {

enum class LibraryColumn { Name, Category, Elements, Wave1, Wave2, Tags, Source, Added };
constexpr int LibraryColumnCount = 8;

struct VoiceQuery {
    std::string text{};      // a part of any name, tag, wave or source file; empty for every voice
    std::string category{};  // empty for any
    int elements = 0;        // 1 or 2; 0 for any
    bool favouritesOnly = false;
    bool withHidden = false;
};

// Every voice's row as one read of the library found them, in a column's order.
struct VoiceListing {
    std::vector<LibraryRow> rows;
    std::vector<std::string> lowered;  // each row's search text in lower case
    std::vector<std::uint32_t> order;  // row indices in the sort order
    std::unordered_map<VoiceId, std::uint32_t> index;
    LibraryColumn column = LibraryColumn::Name;
    bool ascending = true;
};

// Reads every row through `library`, on whichever thread owns that connection.
VoiceListing readListing(VoiceLibrary& library, LibraryColumn column, bool ascending);

class VoiceCatalogue {
public:
    // Reads the rows at once.
    explicit VoiceCatalogue(VoiceLibrary& library);
    // Takes rows that another connection read after `mark` (library.changeMark()) was taken.
    VoiceCatalogue(VoiceLibrary& library, VoiceListing listing, std::uint64_t mark);

    // Whether the library changed since the rows were read, here or in another Velto.
    bool stale();
    // Reads the rows again when they are stale; true when they were.
    bool refresh();
    // Rows read as take's constructor takes them, in place of these.
    void take(VoiceListing listing, std::uint64_t mark);
    // Reads one row again after this process changed it.
    void reread(VoiceId id);
    void sortBy(LibraryColumn column, bool ascending);

    // The rows that answer the query, in the sort order.
    std::vector<const LibraryRow*> find(const VoiceQuery& query);
    const LibraryRow* row(VoiceId id) const;
    std::size_t size() const { return listing_.rows.size(); }

private:
    VoiceLibrary& library_;
    std::uint64_t mark_ = 0;
    VoiceListing listing_;
};

}  // namespace velto
