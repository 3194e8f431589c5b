// The library in the editor: selecting a voice hears it on the module through
// the paced queue, one undo step takes it back, and what is stored, saved or
// received goes into the library as new versions.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "library/voice_library.h"
#include "shell/velto_window.h"
#include "support/dump_fixtures.h"
#include "support/memory_platform.h"
#include "support/temp_folder.h"

namespace velto::test {
namespace {

// The longest wait for the queue before a test fails; a wait ends as soon as everything is sent.
constexpr auto Patience = std::chrono::seconds(10);

// The window is declared last because it is built from the folder, the platform and the path, and
// it has to be destroyed before them.
struct LibraryInWindow : ::testing::Test {
    TempFolder folder;
    MemoryPlatform host;
    std::string path = folder.file("library.sqlite");
    VeltoWindow form{withLibrary(host.platform(), path)};

    void SetUp() override {
        form.startUp();
        // Start-up messages may still be in the queue. Clearing the record before they are out
        // would let them into the messages a test counts.
        ASSERT_TRUE(form.output.waitUntilSent(Patience));
        host.out.sent.clear();
    }
    // The start-up voice named "Voice NN" with a cutoff of its own: every byte in its control's range.
    Bytes voice(int n) const {
        Bytes image = form.voice.initVoice;
        // Six letters and a space make "Voice ", then two digits and two spaces fill the name's
        // ten bytes, as in "Voice 07  ".
        const std::string name = "Voice " + std::string(n < 10 ? "0" : "") + std::to_string(n) + "  ";
        std::copy(name.begin(), name.begin() + 10, image.begin());
        // A different value for each voice, 55 for voice 11, so the sounds differ and not just the
        // names.
        image[0x60] = std::uint8_t(n * 5);
        return image;
    }
    // Voices put into the library by another connection, as another Velto would.
    void fill(int count) {
        LibraryState state;
        std::string reason;
        auto other = VoiceLibrary::open(path, state, reason);
        for (int i = 0; i < count; ++i) other->record(voice(i), {}, {"received", "", 1, "V", 0});
    }
    const Bytes& lastSent() const { return host.out.sent.back(); }
};

TEST_F(LibraryInWindow, ArrowingThroughTheListOnTheDinLinkKeepsAtMostOneDumpWaitingAndEndsOnTheLastVoice) {
    fill(12);
    form.output.setPacing(Pacing{});  // the DIN rate, with its rest after each dump
    form.librarian.viewItem.click();
    ASSERT_TRUE(form.librarian.dock.visible());
    ASSERT_EQ(form.librarian.rows().size(), 12u);
    int mostWaiting = 0;
    // At 31250 baud a dump of 391 bytes takes about an eighth of a second, so the loop runs ahead
    // of the link. A new dump then has to replace the one that waits and not queue behind it.
    for (const LibraryRow* row : form.librarian.rows()) {
        form.librarian.hear(row->id);
        mostWaiting = std::max(mostWaiting, form.output.status().waitingDumps);
    }
    EXPECT_LE(mostWaiting, 1);
    ASSERT_TRUE(form.output.waitUntilSent(Patience));
    // Nine bytes of header, 381 of voice data and the closing F7 make 391, the size by which the
    // dumps are counted below.
    ASSERT_EQ(lastSent().size(), 9u + 381 + 1) << "the whole voice, as an edit sends it";
    EXPECT_EQ(Bytes(lastSent().begin() + 9, lastSent().begin() + 9 + 381), voice(11));
    EXPECT_EQ(form.voice.currentVoice, voice(11));
    const auto dumps = std::count_if(host.out.sent.begin(), host.out.sent.end(),
                                     [](const Bytes& message) { return message.size() == 391; });
    EXPECT_LT(dumps, 12) << "dumps that waited were merged, not all sent";
}

TEST_F(LibraryInWindow, OneUndoBringsBackTheVoiceThatWasThere) {
    fill(1);
    form.librarian.viewItem.click();
    const Bytes before = form.voice.currentVoice;
    form.librarian.hear(form.librarian.rows().front()->id);
    EXPECT_EQ(form.voice.currentVoice, voice(0));
    // The name's padding of two spaces is not shown in the box.
    EXPECT_EQ(form.programmer.renameBox.text(), "Voice 00");
    // Hearing a voice replaces the whole edited voice, and a single undo has to restore all of it.
    form.editHistory.undo();
    EXPECT_EQ(form.voice.currentVoice, before);
}

TEST_F(LibraryInWindow, AVoiceStoredTwiceWithDifferentSoundsKeepsBothVersions) {
    form.session.bankLoaded = true;
    form.bank.storeImage(0, voice(5));
    form.voice.currentVoice = voice(5);
    form.voice.writeVoiceByte(0x60, 1);
    host.dialogs.answers = {Dialogs::Answer::Yes, Dialogs::Answer::Yes};
    form.programmer.renameBox.setText("First");
    form.programmer.storeButton.click();
    form.voice.writeVoiceByte(0x60, 2);
    form.programmer.renameBox.setText("Second");
    form.programmer.storeButton.click();
    ASSERT_TRUE(form.librarian.open());
    form.librarian.search();
    ASSERT_EQ(form.librarian.rows().size(), 2u);
    const LibraryRow* first = form.librarian.rows()[0];
    const LibraryRow* second = form.librarian.rows()[1];
    EXPECT_EQ(first->name, "First");
    EXPECT_EQ(second->name, "Second");
    // The new name does not make a new entry: the second store is version 2 of the entry the first
    // one made.
    EXPECT_EQ(second->entry, first->entry);
    EXPECT_EQ(second->version, 2);
    EXPECT_EQ(second->firstSource, "stored");
}

TEST_F(LibraryInWindow, SendToSlotPutsTheVoiceIntoTheBankAndOnTheModulesUserVoice) {
    fill(1);
    form.librarian.open();
    const VoiceId id = form.librarian.rows().front()->id;
    form.librarian.sendToSlot(id, 7);
    EXPECT_EQ(form.bank.slotImage(7), voice(0));
    EXPECT_EQ(form.bank.voiceNames[7], "Voice 00  ");
    ASSERT_TRUE(form.output.waitUntilSent(Patience));
    // Byte 7 of the header carries the slot, counted from 0.
    EXPECT_EQ(lastSent()[7], 7) << "the dump goes to user voice 8";
    EXPECT_NE(form.voice.currentVoice, voice(0)) << "another slot is edited";
}

TEST_F(LibraryInWindow, ImportRunsOffTheWindowThreadWithProgressAndEndsWithTheCommandLinesLine) {
    folder.write("Bank.syx", concatenatedSyx(32));
    form.librarian.startImport({folder.file("Bank.syx")});
    EXPECT_TRUE(form.librarian.importing.active());
    // The import works on another thread and look() brings its progress to this one, so the test
    // has to keep calling it. A thousand rounds of 5 ms bound the wait at about five seconds,
    // after which the check below fails instead of hanging.
    for (int i = 0; i < 1000 && form.librarian.importing.active(); ++i) {
        form.librarian.importing.look();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(form.librarian.importing.active());
    EXPECT_EQ(form.librarian.status.caption(), "32 voices in 1 files: 32 new, 0 duplicates, 0 files without voices");
    EXPECT_EQ(form.librarian.rows().size(), 32u);
}

TEST(LibraryRefused, AFileThatIsNoLibraryIsLeftAndANewOneIsMadeBesideIt) {
    TempFolder folder;
    // Five thousand spaces: a file that exists but does not begin as an SQLite database does.
    const std::string path = folder.write("library.sqlite", Bytes(5000, 0x20));
    MemoryPlatform host;
    Platform platform = host.platform();
    platform.libraryPath = path;
    VeltoWindow form{platform};
    form.startUp();
    form.librarian.viewItem.click();
    EXPECT_FALSE(form.librarian.isOpen());
    EXPECT_EQ(form.librarian.state(), LibraryState::NotADatabase);
    EXPECT_NE(form.librarian.status.caption().find("it is not a database"), std::string::npos);
    // The refused file keeps its name, so the new library gets a numbered one in the same folder.
    EXPECT_TRUE(form.librarian.openFreshBeside());
    EXPECT_EQ(form.librarian.path(), folder.file("library-2.sqlite"));
    // Neither the failed opening nor the new library may change a byte of the user's file.
    EXPECT_EQ(TempFolder::read(path), Bytes(5000, 0x20));
}

}  // namespace
}  // namespace velto::test
