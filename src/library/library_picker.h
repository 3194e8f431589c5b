#pragma once

// A voice of the library chosen for another tool than the dock: a search
// field, the voices that answer it, Use and Cancel. What asks hears the
// chosen voice; nothing is loaded into the edited slot. Without a library,
// or with an empty one, it says so and offers nothing to use.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "library/librarian.h"

namespace velto {

class LibraryPicker {
public:
    // The most rows listed at once: typing narrows them.
    static constexpr std::size_t MostRows = 500;
    using Chosen = std::function<void(VoiceId id, const Bytes& image, const std::string& name)>;

    explicit LibraryPicker(Librarian& librarian);
    LibraryPicker(const LibraryPicker&) = delete;
    LibraryPicker& operator=(const LibraryPicker&) = delete;

    Panel window{0, 0, 0, 0, false};  // shown while it asks
    Label prompt;                     // what the voice is for
    TextBox search;
    ListControl voices;  // the rows found, by name and category
    Label status;        // how many were found, or why there are none
    Button useButton{"Use"};
    Button cancelButton{"Cancel"};

    // Opens the library if it is not yet open and shows the chooser; `chosen`
    // hears the voice taken with Use.
    void ask(const std::string& why, Chosen chosen);
    void use();
    void cancel() { window.setVisible(false); }

private:
    void find();

    Librarian& librarian_;
    Chosen chosen_;
    std::vector<VoiceId> ids_;  // of the rows listed
    std::vector<std::string> names_;
};

}  // namespace velto
