/*
 * Checks the SQLite-backed voice library at its edges: what makes two voices the same, how edits
 * become versions, which files it refuses to open, and what survives concurrent writers and a
 * killed process. Voices go in through record, which takes the new image, the image it was edited
 * from and a source. Tests that need a second connection, or a reopened file, call openLibrary on
 * the same path. The helpers stored and withByte make sources and one-byte edits.
 */
#include "library/voice_library.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "library/library_import.h"
#include "library_fixture.h"

namespace velto::test {
namespace {

VoiceSource stored(int slot, const std::string& name) { return {"stored", "", slot, name, 0}; }

// Takes the image by value, so the caller's copy stays as it was and edits can be chained.
Bytes withByte(Bytes image, int address, int value) {
    image[std::size_t(address)] = std::uint8_t(value);
    return image;
}

TEST(VoiceLibrary, IdentityIsTheSoundWithoutTheName) {
    const Bytes image = fixtureImage(3);
    EXPECT_EQ(soundOf(image), soundOf(renamed(image, "Other")));
    // 0x17C is 380, the last byte of a 381-byte image, so the identity reaches to the very end.
    EXPECT_NE(soundOf(image), soundOf(withByte(image, 0x17C, image[0x17C] ^ 1)));
    // A voice read from a file keeps its checksum byte; one after "Initialize Element1" is 221 bytes.
    Bytes fromFile = image;
    // Byte 382 lies past the image and must be dropped.
    fromFile.push_back(0x55);
    EXPECT_EQ(libraryImage(fromFile), image);
    // A short image is brought to the full 381 bytes, so stored images have one length.
    EXPECT_EQ(libraryImage(Bytes(image.begin(), image.begin() + 221)).size(), 381u);
}

TEST(VoiceLibrary, AVoiceStoredTwiceWithDifferentSoundsKeepsBothVersionsOfItsEntry) {
    LibraryFixture fixture;
    VoiceLibrary& library = *fixture.library;
    const Bytes loaded = fixtureImage(1);
    const Bytes first = withByte(renamed(loaded, "Brighter"), 0x60, 100);
    const Bytes second = withByte(first, 0x60, 120);
    // The loaded voice is not in the library, so this edit starts an entry of its own as version
    // 1.
    const AddedVoice one = library.record(first, loaded, stored(3, "Brighter"));
    // Its origin is the sound just recorded, which puts it in the same entry as version 2.
    const AddedVoice two = library.record(second, first, stored(3, "Brighter"));
    library.setTags(one.id, "bright");
    // A new name on a known sound adds no voice: the id of the second one comes back.
    const AddedVoice again = library.record(renamed(second, "Same"), first, stored(3, "Same"));
    EXPECT_TRUE(one.isNew);
    EXPECT_TRUE(two.isNew);
    EXPECT_FALSE(again.isNew);
    EXPECT_EQ(again.id, two.id);
    EXPECT_EQ(library.voiceCount(), 2);
    EXPECT_EQ(library.image(one.id), libraryImage(first));
    EXPECT_EQ(library.image(two.id), libraryImage(second));
    const auto older = library.row(one.id), newer = library.row(two.id);
    EXPECT_EQ(older->version, 1);
    EXPECT_EQ(newer->version, 2);
    // An entry goes by the id of its first version.
    EXPECT_EQ(newer->entry, one.id);
    // One sound recorded under two names, "Brighter" and "Same", has two sources.
    EXPECT_EQ(library.sources(two.id).size(), 2u);
    EXPECT_EQ(older->firstSource, "stored");
}

TEST(VoiceLibrary, ANewVersionKeepsTheCategoryTagsAndFavouriteOfTheVoiceItCameFrom) {
    LibraryFixture fixture;
    VoiceLibrary& library = *fixture.library;
    const AddedVoice first = library.record(fixtureImage(4), {}, stored(1, "A"));
    library.setCategory(first.id, "pad");
    library.setTags(first.id, "warm dark");
    library.setFavourite(first.id, true);
    // The origin is given as an image, not an id; its sound leads back to the first voice, whose
    // labels the new version takes over.
    const AddedVoice next = library.record(withByte(fixtureImage(4), 0x90, 1), fixtureImage(4), stored(1, "A"));
    const auto row = library.row(next.id);
    EXPECT_EQ(row->category, "pad");
    EXPECT_EQ(row->tags, "warm dark");
    EXPECT_TRUE(row->favourite);
    EXPECT_EQ(library.candidates("dark"), (std::vector<VoiceId>{first.id, next.id}));
}

TEST(VoiceLibrary, AFileThatIsNoLibraryOrANewerOneIsReportedAndLeftByteForByte) {
    TempFolder folder;
    Bytes notADatabase(8192);
    // The first byte is 7, while an SQLite file begins with the letter S, so this cannot pass for
    // a database.
    for (std::size_t i = 0; i < notADatabase.size(); ++i) notADatabase[i] = std::uint8_t(i * 31 + 7);
    const std::string newer = folder.file("newer.sqlite");
    {
        // The inner block closes the connection, so the file is finished before its bytes are read
        // for comparison.
        sql::Database db(newer, true);
        db.exec("CREATE TABLE voice(id INTEGER PRIMARY KEY); PRAGMA user_version = 99");
    }
    const std::string other = folder.file("other.sqlite");
    {
        // A sound SQLite file with someone else's table is refused just like junk.
        sql::Database db(other, true);
        db.exec("CREATE TABLE photos(id INTEGER PRIMARY KEY)");
    }
    const std::vector<std::pair<std::string, LibraryState>> cases{
        {folder.write("junk.sqlite", notADatabase), LibraryState::NotADatabase},
        {newer, LibraryState::Newer},
        {other, LibraryState::NotADatabase},
    };
    for (const auto& [path, expected] : cases) {
        const Bytes before = TempFolder::read(path);
        LibraryState state;
        std::string reason;
        EXPECT_EQ(VoiceLibrary::open(path, state, reason), nullptr) << path;
        EXPECT_EQ(state, expected) << path;
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(TempFolder::read(path), before) << path;
        // A -wal file would show that the refused file had been switched to write-ahead logging.
        EXPECT_FALSE(std::filesystem::exists(path + "-wal")) << path;
        // Seven is the length of ".sqlite": junk.sqlite gives junk-2.sqlite.
        EXPECT_EQ(VoiceLibrary::freshPathBeside(path), path.substr(0, path.size() - 7) + "-2.sqlite");
    }
}

TEST(VoiceLibrary, OpensAgainWithWhatItHeldAndMakesItsFolder) {
    TempFolder folder;
    const std::string path = folder.file("deep/er/library.sqlite");
    {
        // The first connection ends with this block, so the count below comes from the file.
        auto library = openLibrary(path);
        library->record(fixtureImage(1), {}, stored(1, "One"));
    }
    auto library = openLibrary(path);
    EXPECT_EQ(library->voiceCount(), 1);
    sql::Statement mode = library->database().prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), "wal");
    mode.reset();
}

TEST(VoiceLibrary, DefaultPathFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may not outlive the setenv below.
    const std::string kept = old ? old : "";
    setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(VoiceLibrary::defaultPath(), "/data/here/Velto/library.sqlite");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(VoiceLibrary::defaultPath(), std::string(std::getenv("HOME")) + "/.local/share/Velto/library.sqlite");
    if (old) setenv("XDG_DATA_HOME", kept.c_str(), 1);
}

// SQLite lets one connection write at a time, so each thread must wait its turn and not drop a
// voice. The ranges 0 to 59 and 60 to 119 share no sound, which makes 120 the exact count.
TEST(VoiceLibrary, TwoConnectionsWritingAtOnceLoseNothing) {
    LibraryFixture fixture;
    auto writer = [&](int first) {
        // Each thread opens its own connection; the fixture's is used again after both have ended.
        auto library = openLibrary(fixture.path);
        for (int i = first; i < first + 60; ++i) library->record(fixtureImage(i), {}, stored(i % 32, "V"));
    };
    std::thread a(writer, 0), b(writer, 60);  // fixture images repeat after 128
    a.join();
    b.join();
    EXPECT_EQ(fixture.library->voiceCount(), 120);
    sql::Statement check = fixture.library->database().prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.text(0), "ok");
    check.reset();
}

TEST(VoiceLibrary, KilledDuringAnImportItLosesAtMostTheFileBeingImported) {
    LibraryFixture fixture;
    const std::string files = fixture.folderOf("files");
    constexpr int Files = 400, PerFile = 8;
    for (int f = 0; f < Files; ++f) {
        std::vector<Bytes> dumps;  // each voice a sound of its own
        // Two bytes carry the file and voice numbers. For file 399 and voice 7 they are 399 % 128
        // = 15 and 3 * 8 + 7 = 31, both below 128. Without this, repeated sounds would be merged
        // and the count would no longer tell whole files from partial ones.
        for (int v = 0; v < PerFile; ++v)
            dumps.push_back(
                qs300Dump(v, withByte(withByte(fixtureImage(v), 0x100, f % 128), 0x101, f / 128 * PerFile + v)));
        fixture.folder.write("files/F" + std::to_string(1000 + f) + ".syx", joined(dumps));
    }
    // An SQLite connection must not be carried across a fork, so it is closed first.
    fixture.library.reset();
    const pid_t child = fork();
    if (child == 0) {
        auto library = openLibrary(fixture.path);
        importPaths(*library, std::vector<std::string>{files});
        // Leaves without running the exit handlers the child inherited from the test program.
        _exit(0);
    }
    // Wait until some files are in, then kill it in the middle of one.
    for (int tries = 0; tries < 2000; ++tries) {
        usleep(2000);
        auto peek = openLibrary(fixture.path);
        if (peek->voiceCount() >= 10 * PerFile) break;
    }
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, and its file locks with it, before the library is
    // opened for the verdict.
    waitpid(child, &status, 0);
    auto library = openLibrary(fixture.path);
    const std::int64_t count = library->voiceCount();
    EXPECT_GT(count, 0);
    EXPECT_LT(count, Files * PerFile) << "the import ended before the kill; the test shows nothing";
    // Each file brings 8 new voices, so a count of 83, say, would mean that 3 of a file's voices
    // went in without the other 5.
    EXPECT_EQ(count % PerFile, 0) << "a file was taken in part";
    sql::Statement check = library->database().prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.text(0), "ok");
    check.reset();
}

}  // namespace
}  // namespace velto::test
