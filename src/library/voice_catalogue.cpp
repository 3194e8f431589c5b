/*
 * Keeps a copy of the library's rows in memory and answers sorting and searching from it. A
 * VoiceListing holds the rows, their lowercase search texts, a map from id to position and a
 * separate display order, so sorting moves numbers and not rows. The library's change mark tells
 * whether the copy is out of date. Pointers from find() and row() lead into the listing and last
 * until it is replaced by refresh() or take().
 */
#include "library/voice_catalogue.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <tuple>

namespace velto {

namespace {

constexpr std::size_t IndexedLength = 3;  // the trigram index answers from three characters on

std::string lowered(std::string text) {
    // The unsigned parameter matters: tolower is undefined for the negative values a plain char
    // can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Ties fall back to name and then id, or straight to id for the date, so equal keys still come out
// in the same order on every sort.
bool before(const LibraryRow& a, const LibraryRow& b, LibraryColumn column) {
    auto byName = [&] { return std::tie(a.name, a.id) < std::tie(b.name, b.id); };
    switch (column) {
        case LibraryColumn::Name: return byName();
        case LibraryColumn::Category: return a.category != b.category ? a.category < b.category : byName();
        case LibraryColumn::Elements: return a.elements != b.elements ? a.elements < b.elements : byName();
        case LibraryColumn::Wave1: return a.wave1 != b.wave1 ? a.wave1 < b.wave1 : byName();
        case LibraryColumn::Wave2: return a.wave2 != b.wave2 ? a.wave2 < b.wave2 : byName();
        case LibraryColumn::Tags: return a.tags != b.tags ? a.tags < b.tags : byName();
        case LibraryColumn::Source: return a.firstSource != b.firstSource ? a.firstSource < b.firstSource : byName();
        case LibraryColumn::Added: return a.added != b.added ? a.added < b.added : a.id < b.id;
    }
    return byName();
}

void sort(VoiceListing& listing) {
    const auto& rows = listing.rows;
    const LibraryColumn column = listing.column;
    std::sort(listing.order.begin(), listing.order.end(), [&](std::uint32_t a, std::uint32_t b) {
        // Descending swaps the two rows. Negating the result would make a row come before itself,
        // which std::sort does not allow.
        return listing.ascending ? before(rows[a], rows[b], column) : before(rows[b], rows[a], column);
    });
}

}  // namespace

VoiceListing readListing(VoiceLibrary& library, LibraryColumn column, bool ascending) {
    VoiceListing listing{library.rows(), {}, {}, {}, column, ascending};
    const std::size_t count = listing.rows.size();
    listing.lowered.reserve(count);
    listing.index.reserve(count);
    // Position i means the same voice in rows, lowered and index, so the three must be filled and
    // changed together.
    for (std::uint32_t i = 0; i < count; ++i) {
        listing.lowered.push_back(lowered(listing.rows[i].searchText));
        listing.index.emplace(listing.rows[i].id, i);
    }
    listing.order.resize(count);
    std::iota(listing.order.begin(), listing.order.end(), 0u);
    sort(listing);
    return listing;
}

VoiceCatalogue::VoiceCatalogue(VoiceLibrary& library) : library_(library) {
    // The mark is read before the rows: a write in between then makes the copy look stale, not
    // wrongly current.
    mark_ = library_.changeMark();
    listing_ = readListing(library_, listing_.column, listing_.ascending);
}

VoiceCatalogue::VoiceCatalogue(VoiceLibrary& library, VoiceListing listing, std::uint64_t mark)
    : library_(library), mark_(mark), listing_(std::move(listing)) {}

bool VoiceCatalogue::stale() { return library_.changeMark() != mark_; }

bool VoiceCatalogue::refresh() {
    const std::uint64_t mark = library_.changeMark();
    if (mark == mark_) return false;
    take(readListing(library_, listing_.column, listing_.ascending), mark);
    return true;
}

void VoiceCatalogue::take(VoiceListing listing, std::uint64_t mark) {
    listing_ = std::move(listing);
    mark_ = mark;
}

// Replaces one row in place after a write to it, so pointers to it stay good, and so does its
// place in the order until the next sort. With the mark at 7, a library now at 8 had just this
// write and the mark follows; at 9 something else was written too, so it stays at 7 and the copy
// counts as stale.
void VoiceCatalogue::reread(VoiceId id) {
    const auto found = listing_.index.find(id);
    auto row = library_.row(id);
    if (found == listing_.index.end() || !row) return;  // stale now: the next refresh reads it
    // The search text is read before the row is moved from.
    listing_.lowered[found->second] = lowered(row->searchText);
    listing_.rows[found->second] = std::move(*row);
    // The rows are as current as they were before this one write, if they were.
    if (library_.changeMark() == mark_ + 1) ++mark_;
}

void VoiceCatalogue::sortBy(LibraryColumn column, bool ascending) {
    if (column == listing_.column && ascending == listing_.ascending) return;
    listing_.column = column;
    listing_.ascending = ascending;
    sort(listing_);
}

// Finds the text matches first, then walks the display order and applies the filters, so the
// result is already sorted. Empty text matches every row.
std::vector<const LibraryRow*> VoiceCatalogue::find(const VoiceQuery& query) {
    const auto& rows = listing_.rows;
    std::vector<bool> matches(rows.size(), query.text.empty());
    const std::string text = lowered(query.text);
    auto holds = [&](std::size_t i) { return listing_.lowered[i].find(text) != std::string::npos; };
    if (text.size() >= IndexedLength) {
        // The index only proposes voices: each is checked against the text held here, and ids this
        // copy does not know are skipped.
        for (const VoiceId id : library_.candidates(text))
            if (const auto found = listing_.index.find(id); found != listing_.index.end())
                matches[found->second] = holds(found->second);
    } else if (!text.empty()) {
        // One or two bytes are too short for the index, so every row is scanned.
        for (std::size_t i = 0; i < rows.size(); ++i) matches[i] = holds(i);
    }
    std::vector<const LibraryRow*> found;
    for (const std::uint32_t i : listing_.order) {
        const LibraryRow& row = rows[i];
        if (!matches[i] || (row.hidden && !query.withHidden) || (query.favouritesOnly && !row.favourite) ||
            (query.elements && row.elements != query.elements) ||
            (!query.category.empty() && row.category != query.category))
            continue;
        found.push_back(&row);
    }
    return found;
}

const LibraryRow* VoiceCatalogue::row(VoiceId id) const {
    const auto found = listing_.index.find(id);
    return found == listing_.index.end() ? nullptr : &listing_.rows[found->second];
}

}  // namespace velto
