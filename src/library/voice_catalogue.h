#pragma once

// The library as its view lists it: every voice's row in memory, in the
// chosen column's order, and the search that filters it as the musician
// types. Three characters or more are answered by the library's trigram
// index; one or two (which match most voices anyway) by a pass over the
// rows' search texts, which the index cannot answer.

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

class VoiceCatalogue {
public:
    explicit VoiceCatalogue(VoiceLibrary& library);

    // Reads the rows again when the library changed since, here or in
    // another Velto; true when it did.
    bool refresh();
    // Reads one row again after this process changed it.
    void reread(VoiceId id);
    void sortBy(LibraryColumn column, bool ascending);

    // The rows that answer the query, in the sort order.
    std::vector<const LibraryRow*> find(const VoiceQuery& query);
    const LibraryRow* row(VoiceId id) const;
    std::size_t size() const { return rows_.size(); }

private:
    void sort();

    VoiceLibrary& library_;
    std::uint64_t mark_ = 0;
    bool loaded_ = false;
    std::vector<LibraryRow> rows_;
    std::vector<std::string> lowered_;  // each row's search text in lower case
    std::vector<std::uint32_t> order_;  // row indices in the sort order
    std::unordered_map<VoiceId, std::uint32_t> index_;
    LibraryColumn column_ = LibraryColumn::Name;
    bool ascending_ = true;
};

}  // namespace velto
