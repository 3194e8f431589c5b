#include "library/voice_catalogue.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <tuple>

namespace velto {

namespace {

constexpr std::size_t IndexedLength = 3;  // the trigram index answers from three characters on

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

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

}  // namespace

VoiceCatalogue::VoiceCatalogue(VoiceLibrary& library) : library_(library) { refresh(); }

bool VoiceCatalogue::refresh() {
    const std::uint64_t mark = library_.changeMark();
    if (loaded_ && mark == mark_) return false;
    rows_ = library_.rows();
    lowered_.clear();
    index_.clear();
    for (std::uint32_t i = 0; i < rows_.size(); ++i) {
        lowered_.push_back(lowered(rows_[i].searchText));
        index_.emplace(rows_[i].id, i);
    }
    order_.resize(rows_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    sort();
    mark_ = mark;
    loaded_ = true;
    return true;
}

void VoiceCatalogue::reread(VoiceId id) {
    const auto found = index_.find(id);
    auto row = library_.row(id);
    if (found == index_.end() || !row) {
        loaded_ = false;
        refresh();
        return;
    }
    lowered_[found->second] = lowered(row->searchText);
    rows_[found->second] = std::move(*row);
    mark_ = library_.changeMark();
}

void VoiceCatalogue::sortBy(LibraryColumn column, bool ascending) {
    column_ = column;
    ascending_ = ascending;
    sort();
}

void VoiceCatalogue::sort() {
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        return ascending_ ? before(rows_[a], rows_[b], column_) : before(rows_[b], rows_[a], column_);
    });
}

std::vector<const LibraryRow*> VoiceCatalogue::find(const VoiceQuery& query) {
    std::vector<bool> matches(rows_.size(), query.text.empty());
    const std::string text = lowered(query.text);
    auto holds = [&](std::size_t i) { return lowered_[i].find(text) != std::string::npos; };
    if (text.size() >= IndexedLength) {
        for (const VoiceId id : library_.candidates(text))
            if (const auto found = index_.find(id); found != index_.end())
                matches[found->second] = holds(found->second);
    } else if (!text.empty()) {
        for (std::size_t i = 0; i < rows_.size(); ++i) matches[i] = holds(i);
    }
    std::vector<const LibraryRow*> found;
    for (const std::uint32_t i : order_) {
        const LibraryRow& row = rows_[i];
        if (!matches[i] || (row.hidden && !query.withHidden) || (query.favouritesOnly && !row.favourite) ||
            (query.elements && row.elements != query.elements) ||
            (!query.category.empty() && row.category != query.category))
            continue;
        found.push_back(&row);
    }
    return found;
}

const LibraryRow* VoiceCatalogue::row(VoiceId id) const {
    const auto found = index_.find(id);
    return found == index_.end() ? nullptr : &rows_[found->second];
}

}  // namespace velto
