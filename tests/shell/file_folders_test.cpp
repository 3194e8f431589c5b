/*
 * Checks that file dialogs remember a folder for each kind of file, with scripted dialogs that
 * record where they were opened. The kind comes from the filter, not from the dialog's title, so
 * loading and saving the same kind share one folder. The folders are kept through the settings,
 * and the home folder stands in when there is none or it has gone.
 */
#include "shell/file_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/velto_window.h"
#include "support/memory_platform.h"
#include "support/temp_folder.h"

namespace velto {
namespace {

namespace fs = std::filesystem;

constexpr const char* SyxFiles = "SYX Files (*.syx)|*.syx";
constexpr const char* MidFiles = "MIDI Files (*.mid)|*.mid";

TEST(FileFolders, AKindOfFileIsItsFilterPatterns) {
    // The extensions are joined with dots in the filter's order, and an empty filter becomes
    // "any".
    EXPECT_EQ(FileFolders::kindOf(SyxFiles), "syx");
    EXPECT_EQ(FileFolders::kindOf("MIDI Files (*.mid)|*.mid|SYX Files (*.syx)|*.syx"), "mid.syx");
    EXPECT_EQ(FileFolders::kindOf("REV Files (*.rev)|*.rev"), "rev");
    EXPECT_EQ(FileFolders::kindOf(""), "any");
}

class FolderTest : public ::testing::Test {
protected:
    test::TempFolder home, music;
    test::MemorySettings store;
    test::ScriptedDialogs shown;
    Settings settings{store};

    std::string homePath() { return fs::path(home.file("x")).parent_path().string(); }
    std::string musicPath() { return fs::path(music.file("x")).parent_path().string(); }
};

TEST_F(FolderTest, EachKindOpensWhereItWasLastChosenAndFirstAtHome) {
    FileFolders dialogs(shown, settings, homePath());
    // Answers for the first three dialogs, where the empty path is a cancel. The fourth dialog is
    // opened only to see where it starts.
    shown.paths = {music.file("pads.syx"), "", music.file("song.mid")};
    EXPECT_EQ(dialogs.openFile("Load SysEx", SyxFiles), music.file("pads.syx"));
    dialogs.saveFile("Save Voice", SyxFiles);  // cancelled: the folder stays
    dialogs.saveFile("Export Song", MidFiles);
    dialogs.openFile("Load SysEx", SyxFiles);
    EXPECT_EQ(shown.startFolders, (std::vector<std::string>{homePath(), musicPath(), homePath(), musicPath()}));
}

TEST_F(FolderTest, TheFoldersLastBetweenRunsUntilTheyAreGone) {
    {
        FileFolders firstRun(shown, settings, homePath());
        shown.paths = {music.file("pads.syx")};
        firstRun.openFile("Load SysEx", SyxFiles);
    }
    // Shares nothing with the first object but the scripted dialogs and the settings, so the
    // folder must come from the settings.
    FileFolders nextRun(shown, settings, homePath());
    EXPECT_EQ(nextRun.folderFor(SyxFiles), musicPath());
    // The same object is asked again after the folder is removed, so its existence has to be
    // checked at each call.
    fs::remove_all(musicPath());
    EXPECT_EQ(nextRun.folderFor(SyxFiles), homePath());
}

// The window's file dialogs start at home, not in the folder the editor runs
// from (its build tree).
TEST_F(FolderTest, TheWindowsFileDialogsStartAtHome) {
    test::MemoryPlatform host;
    host.home = homePath();
    VeltoWindow form(host.platform());
    form.startUp();
    form.effects.loadEffectItems[0].click();
    form.voiceFiles.saveVoiceItem.click();
    ASSERT_EQ(host.dialogs.startFolders.size(), 2u);
    EXPECT_EQ(host.dialogs.startFolders[0], homePath());
    EXPECT_EQ(host.dialogs.startFolders[1], homePath());
}

}  // namespace
}  // namespace velto
