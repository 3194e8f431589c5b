/*
 * Keeps the list of a voice chooser in step with the search text and hands the chosen voice to
 * whoever asked. Typing, opening the chooser and the end of a load all lead to find, which builds
 * the rows anew. The ids and names are kept parallel to the rows of the list, so a selected row
 * number leads straight to its voice.
 */
#include "library/library_picker.h"

namespace velto {

namespace {

constexpr const char* BankStays = " The voices of the bank are still in the list.";

std::string rowText(const LibraryRow& row) {
    return row.name + (row.version > 1 ? " (version " + std::to_string(row.version) + ")" : "") +
           (row.category.empty() ? "" : ", " + row.category);
}

std::string voicesText(std::size_t count) { return std::to_string(count) + (count == 1 ? " voice" : " voices"); }

}  // namespace

LibraryPicker::LibraryPicker(Librarian& librarian) : librarian_(librarian) {
    search.onChange = [this] { find(); };
    useButton.onClick = [this] { use(); };
    // While the librarian loads, find lists nothing, so this second call fills the rows. A hidden
    // window can skip it because ask searches before showing. The handler captures this, so it
    // must not be called once the picker is gone.
    librarian_.onLoaded = [this] {
        if (window.visible()) find();
    };
    cancelButton.onClick = [this] { cancel(); };
}

void LibraryPicker::ask(const std::string& why, Chosen chosen) {
    chosen_ = std::move(chosen);
    prompt.setCaption(why);
    librarian_.open();
    find();
    window.setVisible(true);
}

void LibraryPicker::find() {
    // Cleared ahead of the early returns, so that use has no old row to take while the library is
    // closed, loading or empty.
    ids_.clear();
    names_.clear();
    voices.clear();
    if (!librarian_.isOpen()) {
        status.setCaption("No voice library is open. " + librarian_.status.caption() + BankStays);
        return;
    }
    if (librarian_.loading()) {  // the rows come in a moment, and find again
        status.setCaption(librarian_.status.caption());
        return;
    }
    const std::vector<const LibraryRow*> rows = librarian_.find({.text = search.text()});
    if (librarian_.voiceCount() == 0) {
        status.setCaption(std::string("The library holds no voices yet: File > Import to Library\u2026 fills it.") +
                          BankStays);
        return;
    }
    for (const LibraryRow* row : rows) {
        // With 620 matches 500 rows are listed, and the status names both numbers because rows
        // still holds them all.
        if (ids_.size() == MostRows) break;
        ids_.push_back(row->id);
        names_.push_back(row->name);
        voices.addItem(rowText(*row));
    }
    if (rows.empty())
        status.setCaption(search.text().empty() ? "Every voice of the library is hidden."
                                                : "No voice of the library answers \"" + search.text() + "\".");
    else if (rows.size() > MostRows)
        status.setCaption("The first " + std::to_string(MostRows) + " of " + voicesText(rows.size()) +
                          ": type more to narrow them.");
    else status.setCaption(voicesText(rows.size()));
    voices.select(0);
}

void LibraryPicker::use() {
    const int row = voices.selected();
    if (row < 0 || std::size_t(row) >= ids_.size()) return;  // the status says why there is none
    const VoiceId id = ids_[std::size_t(row)];
    const Bytes image = librarian_.image(id);
    // Without an image the window stays open and the asker hears nothing.
    if (image.empty()) return;
    window.setVisible(false);
    // The name comes from names_, as the text of the row also carries version and category.
    if (chosen_) chosen_(id, image, names_[std::size_t(row)]);
}

}  // namespace velto
