// The librarian reads the rows on a thread of its own and hands them to the
// window thread: meanwhile it says so, and what the musician does (a search
// typed, a column sorted, an import started) holds once the rows have come.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "library/librarian.h"
#include "library/similar_voices.h"
#include "library/library_picker.h"
#include "library_fixture.h"
#include "support/memory_platform.h"
#include "voice/file_io.h"
#include "voice/syx_file.h"

namespace velto::test {
namespace {

// The window thread as the test plays it: posted work waits until the test runs it.
class WindowThread {
public:
    Poster poster() {
        return [this](std::function<void()> work) {
            const std::lock_guard hold(lock_);
            posted_.push_back(std::move(work));
            ready_.notify_one();
        };
    }
    // Waits for the next work posted (a generous bound keeps a fault from hanging the run) and runs it.
    void runNext() {
        std::unique_lock hold(lock_);
        ASSERT_TRUE(ready_.wait_for(hold, std::chrono::seconds(60), [this] { return !posted_.empty(); }));
        const std::function<void()> work = std::move(posted_.front());
        posted_.pop_front();
        hold.unlock();
        work();
    }

private:
    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> posted_;
};

struct Loading : LibraryFixture {
    Loading() {
        int sound = 0;
        for (const char* name : {"Warm Pad", "Grand", "Warm Str"})
            library->record(renamed(fixtureImage(sound++), name), {}, {"received", "", 1, name, 0});
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> found;
        for (const LibraryRow* row : librarian.rows()) found.push_back(row->name);
        return found;
    }

    WindowThread window;
    ScriptedDialogs dialogs;
    Librarian librarian{dialogs, path, window.poster()};
};

TEST(LibrarianLoading, SaysItIsLoadingAndListsTheRowsWithTheSearchAndSortChosenMeanwhile) {
    Loading l;
    ASSERT_TRUE(l.librarian.open());
    EXPECT_TRUE(l.librarian.loading());
    EXPECT_TRUE(l.librarian.rows().empty());
    EXPECT_EQ(l.librarian.status.caption(), "Loading 3 voices\u2026");
    l.librarian.query.text = "warm";
    l.librarian.search();
    l.librarian.sortBy(LibraryColumn::Name, false);
    EXPECT_TRUE(l.librarian.rows().empty());

    l.window.runNext();
    EXPECT_FALSE(l.librarian.loading());
    EXPECT_EQ(l.listed(), (std::vector<std::string>{"Warm Str", "Warm Pad"}));
    EXPECT_EQ(l.librarian.status.caption(), "2 voices of 3");
}

TEST(LibrarianLoading, AnImportStartedWhileLoadingIsListedOnceBothAreDone) {
    Loading l;
    std::vector<BankVoice> bank;
    for (int v = 0; v < 32; ++v) bank.push_back({v, renamed(fixtureImage(10 + v), "Imported")});
    const std::string file = l.folder.file("Bank.syx");
    writeFileBytes(file, writeBankSyx(bank));

    ASSERT_TRUE(l.librarian.open());
    l.librarian.startImport({file});
    while (l.librarian.importing.active()) {
        l.librarian.importing.look();
        std::this_thread::yield();
    }
    EXPECT_EQ(l.librarian.status.caption(), "32 voices in 1 files: 32 new, 0 duplicates, 0 files without voices");
    // The rows read before the import ended are stale when they come, and are read again.
    while (l.librarian.reading()) l.window.runNext();
    EXPECT_EQ(l.librarian.voiceCount(), 35u);
    EXPECT_EQ(l.librarian.rows().size(), 35u);
}

TEST(LibrarianLoading, SimilarAskedBeforeTheSoundsAreReadListsTheNearestWhenTheyCome) {
    Loading l;
    ASSERT_TRUE(l.librarian.open());
    l.window.runNext();
    const VoiceId pad = l.librarian.rows().front()->id;  // by name: Grand, Warm Pad, Warm Str
    const VoiceId origin = l.librarian.rows()[1]->id;
    l.librarian.showSimilar(origin);
    EXPECT_EQ(l.librarian.status.caption(), "Finding the voices nearest to \"Warm Pad\"\u2026");
    EXPECT_EQ(l.librarian.rows().size(), 3u);  // the search's rows stay until then

    l.window.runNext();
    SimilarVoices atOnce(*l.library);
    atOnce.refresh();
    std::vector<VoiceId> listed;
    for (const LibraryRow* row : l.librarian.rows()) listed.push_back(row->id);
    EXPECT_EQ(listed, atOnce.nearest(origin));
    EXPECT_EQ(listed.size(), 2u);
    EXPECT_NE(std::find(listed.begin(), listed.end(), pad), listed.end());

    // A search typed before the sounds come is what the musician asked last: it stays.
    l.librarian.setTags(pad, "felt");  // the rows read it back; the sounds are stale
    l.librarian.showSimilar(origin);
    l.librarian.query.text = "grand";
    l.librarian.search();
    l.window.runNext();
    ASSERT_EQ(l.librarian.rows().size(), 1u);
    EXPECT_EQ(l.librarian.rows().front()->name, "Grand");
}

TEST(LibrarianLoading, TheLibraryPickerAskedWhileLoadingListsTheVoicesWhenTheyCome) {
    Loading l;
    LibraryPicker picker(l.librarian);
    picker.ask("A voice to morph to", [](VoiceId, const Bytes&, const std::string&) {});
    EXPECT_EQ(picker.status.caption(), "Loading 3 voices\u2026");
    EXPECT_TRUE(picker.voices.items().empty());
    l.window.runNext();
    EXPECT_EQ(picker.voices.items().size(), 3u);
    EXPECT_EQ(picker.status.caption(), "3 voices");
}

}  // namespace
}  // namespace velto::test
