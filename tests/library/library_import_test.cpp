/*
 * Writes small trees of generated voice files into a temporary folder, imports them into a fresh
 * library and compares the report with what the library then holds. ImportTree lays its files out
 * in its constructor, so a test starts from a finished archive. The tests pass paths to
 * importPaths, read the counts and problems it returns, and then ask the library itself or,
 * through namesFound, a catalogue built on it. Voices count as the same when their sound is the
 * same, whatever their name or file.
 */
#include "library/library_import.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "library/voice_catalogue.h"
#include "library_fixture.h"

namespace velto::test {
namespace {

// Builds a new catalogue for each call, so the search sees what the library holds at that moment.
// The names are copied out, so nothing returned points at rows of a catalogue that ends with the
// call.
std::vector<std::string> namesFound(VoiceLibrary& library, const std::string& text) {
    VoiceCatalogue catalogue(library);
    std::vector<std::string> names;
    for (const LibraryRow* row : catalogue.find(VoiceQuery{.text = text})) names.push_back(row->name);
    return names;
}

// A tree of nine files: 4 voices, their exact copies in another folder, a bank
// with one renamed copy, a file with a wrong checksum beside a good voice, a
// cut-off file, a song with no voice, and a text file the folder walk leaves alone.
struct ImportTree : LibraryFixture {
    ImportTree() {
        const std::string a = folderOf("archive/a"), b = folderOf("archive/b/deep");
        folder.write("archive/a/Bank.syx", concatenatedSyx(4));
        folder.write("archive/b/deep/Copy.syx", concatenatedSyx(4));
        // Differs from fixtureImage(2) in its name alone, so the import must count it as a
        // duplicate.
        folder.write("archive/b/Renamed.mid",
                     smfFile({trackChunk(sysExEvent(qs300Dump(0, renamed(fixtureImage(2), "Warm Pad"))))}));
        Bytes wrongChecksum = qs300Dump(0, fixtureImage(8));
        // Flipping one bit makes the checksum wrong whatever its right value is.
        wrongChecksum[DumpChecksumAt] ^= 1;
        folder.write("archive/b/Mixed.SYX", joined({wrongChecksum, qs300Dump(1, fixtureImage(9))}));
        Bytes cut = qs300Dump(0, fixtureImage(5));
        // The header and image alone take 390 bytes, so 200 hold no whole voice.
        cut.resize(200);
        folder.write("archive/b/Cut.syx", cut);
        folder.write("archive/Song.mid", smfFile({trackChunk(noteEvents(8))}));
        folder.write("archive/notes.txt", Bytes{'h', 'i'});
    }
    // Counted from the start of the message: 9 header bytes, then the 381 bytes of the image.
    static constexpr std::size_t DumpChecksumAt = 390;
};

TEST(LibraryImport, CountsNewVoicesDuplicatesAndFilesWithoutVoicesAndNamesEachBrokenFile) {
    ImportTree tree;
    const std::vector<std::string> paths{tree.folder.file("archive")};
    const ImportReport first = importPaths(*tree.library, paths);
    // Voices: Bank 4, Copy 4, Renamed 1 and the good one in Mixed make 10. New are Bank's 4 and
    // the one from Mixed. Cut and Song are the files without voices.
    EXPECT_EQ(summaryLine(first.counts), "10 voices in 6 files: 5 new, 5 duplicates, 2 files without voices");
    ASSERT_EQ(first.problems.size(), 2u);
    EXPECT_NE(first.problems[0].path.find("Cut.syx"), std::string::npos);
    EXPECT_NE(first.problems[1].path.find("Mixed.SYX"), std::string::npos);
    EXPECT_NE(first.problems[1].reason.find("voice 1 at byte 0 (0x0) has a wrong checksum"), std::string::npos)
        << first.problems[1].reason;
    EXPECT_FALSE(first.anyUnreadable());
    EXPECT_EQ(tree.library->voiceCount(), 5);

    const ImportReport second = importPaths(*tree.library, paths);
    EXPECT_EQ(summaryLine(second.counts), "10 voices in 6 files: 0 new, 10 duplicates, 2 files without voices");
    EXPECT_EQ(tree.library->voiceCount(), 5);
    // The sound lies in Bank.syx and Copy.syx; importing both again adds no further source.
    EXPECT_EQ(tree.library->sources(*tree.library->find(soundOf(fixtureImage(0)))).size(), 2u);
}

TEST(LibraryImport, ARenamedCopyIsOneVoiceFoundByItsNewAndItsOldName) {
    ImportTree tree;
    importPaths(*tree.library, std::vector<std::string>{tree.folder.file("archive")});
    EXPECT_EQ(namesFound(*tree.library, "warm pad"), std::vector<std::string>{"Voice 02"});
    EXPECT_EQ(namesFound(*tree.library, "Voice 02"), std::vector<std::string>{"Voice 02"});
    EXPECT_EQ(namesFound(*tree.library, "m p"), std::vector<std::string>{"Voice 02"});
    EXPECT_EQ(namesFound(*tree.library, "Renamed"), std::vector<std::string>{"Voice 02"});
}

TEST(LibraryImport, APathThatDoesNotExistIsUnreadableAndTheRestIsImported) {
    LibraryFixture fixture;
    const std::vector<std::string> paths{fixture.folder.file("missing"),
                                         fixture.folder.write("One.syx", concatenatedSyx(1))};
    const ImportReport report = importPaths(*fixture.library, paths);
    EXPECT_TRUE(report.anyUnreadable());
    // The missing path is left out of the file count.
    EXPECT_EQ(summaryLine(report.counts), "1 voices in 1 files: 1 new, 0 duplicates, 0 files without voices");
}

TEST(LibraryImport, CancelStopsBeforeTheNextFileAndKeepsTheFilesDone) {
    LibraryFixture fixture;
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i)
        paths.push_back(fixture.folder.write("Bank" + std::to_string(i) + ".syx", qs300Dump(0, fixtureImage(i))));
    std::atomic<bool> cancel = false;
    std::vector<ImportProgress> heard;
    const ImportReport report = importPaths(
        *fixture.library, paths,
        [&](const ImportProgress& progress) {
            heard.push_back(progress);
            // Set after the second file, so the third is never begun: two voices, two progress
            // calls.
            if (progress.filesDone == 2) cancel = true;
        },
        &cancel);
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(fixture.library->voiceCount(), 2);
    ASSERT_EQ(heard.size(), 2u);
    // The total is already known while files are still being imported.
    EXPECT_EQ(heard[1].filesFound, 5u);
    EXPECT_EQ(heard[1].voicesFound, 2u);
}

}  // namespace
}  // namespace velto::test
