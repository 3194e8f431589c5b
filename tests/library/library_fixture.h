/*
 * Gives each library test a database file of its own, opened through openLibrary(), and voice
 * images that can be told apart by the names written into them.
 */
#pragma once

// A library in a temporary folder, and voices to put into it.

#include <filesystem>
#include <memory>
#include <string>

#include "library/voice_library.h"
#include "support/dump_fixtures.h"
#include "support/temp_folder.h"

namespace velto::test {

inline Bytes renamed(Bytes image, const std::string& name) {
    // The name fills the first ten bytes: a longer one is cut, and "Grand" gets five spaces after
    // it.
    for (int i = 0; i < 10; ++i)
        image[std::size_t(i)] = std::uint8_t(std::size_t(i) < name.size() ? name[std::size_t(i)] : ' ');
    return image;
}

inline std::unique_ptr<VoiceLibrary> openLibrary(const std::string& path) {
    LibraryState state;
    std::string reason;
    auto library = VoiceLibrary::open(path, state, reason);
    EXPECT_EQ(state, LibraryState::Open) << reason;
    return library;
}

struct LibraryFixture {
    // The order matters: path needs folder, library needs path, and the library is destroyed
    // before its folder.
    TempFolder folder;
    std::string path = folder.file("library.sqlite");
    std::unique_ptr<VoiceLibrary> library = openLibrary(path);

    std::string folderOf(const std::string& name) const {
        std::filesystem::create_directories(folder.file(name));
        return folder.file(name);
    }
};

}  // namespace velto::test
