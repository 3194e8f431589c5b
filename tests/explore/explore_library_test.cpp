// Explore's voice lists take a voice from the library as well as from the
// bank: "From Library…" asks the picker, and a library voice merges, morphs
// and breeds exactly as the same voice from the bank does.

#include <gtest/gtest.h>

#include "explore/breeding.h"
#include "explore/good_voice.h"
#include "library/voice_library.h"
#include "shell/velto_window.h"
#include "support/memory_platform.h"
#include "support/temp_folder.h"

namespace velto {
namespace {

using namespace test;
using namespace explore;

constexpr int Shared = 7;  // the bank slot whose voice the library holds too

class ExploreLibrary : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.file("library.sqlite");
    MemoryPlatform host;
    VeltoWindow form{withLibrary(host.platform(), path)};
    Explore& explore = form.explore;
    LibraryPicker& picker = form.explore.libraryPicker;
    Bytes& voice = form.voice.currentVoice;
    std::vector<Bytes> stored;  // what the bank slots hold

    void SetUp() override { form.startUp(); }

    void putGoodBank() {
        RandomSource random(42);
        for (int slot = 0; slot < 32; ++slot) {
            const Bytes image = *makeGood(randomise(voice, {}, random), {});
            for (int a = 0; a < VoiceSize; ++a) form.bank.writeBankByte(slot, a, image[std::size_t(a)]);
            form.bank.updateVoiceName(slot);
            stored.push_back(image);
        }
        form.session.bankLoaded = true;
    }
    // The voices put into the library file by another connection, as another Velto would.
    void putInLibrary(const std::vector<Bytes>& images) {
        LibraryState state;
        std::string reason;
        auto library = VoiceLibrary::open(path, state, reason);
        ASSERT_NE(library, nullptr) << reason;
        for (const Bytes& image : images) library->record(image, {}, {"received", "", 1, "x", 0});
    }
    // A voice with its own name and an audible sound of its own.
    Bytes ownVoice(const std::string& name, std::uint64_t seed) {
        RandomSource random(seed);
        Bytes image = *makeGood(randomise(voice, {}, random), {});
        const std::string padded = (name + "          ").substr(0, NameSize);
        std::copy(padded.begin(), padded.end(), image.begin());
        return image;
    }
    // "From Library…" in a list, then the voice the search finds first.
    void chooseFromLibrary(ListControl& list, const std::string& search) {
        list.select(int(list.items().size()) - 1);
        ASSERT_TRUE(picker.window.visible());
        picker.search.setText(search);
        ASSERT_FALSE(picker.voices.items().empty()) << picker.status.caption();
        picker.useButton.click();
        EXPECT_FALSE(picker.window.visible());
    }
    bool paramsEqual(const Bytes& a, const Bytes& b) {
        for (const Param& param : params())
            if (a[std::size_t(param.address)] != b[std::size_t(param.address)]) return false;
        return true;
    }
};

TEST_F(ExploreLibrary, MergeWithALibraryVoiceMakesWhatMergingWithTheSameBankVoiceMakes) {
    putGoodBank();
    Bytes shared = stored[Shared];
    const std::string padded = "Shared One";
    std::copy(padded.begin(), padded.end(), shared.begin());  // the library knows it by another name
    putInLibrary({ownVoice("Other Pad", 9), shared});
    explore.showPanel();
    explore.weight.setValue(60);
    const Bytes before = voice;

    explore.mergeVoice.select(Shared);
    explore.setSeed(99);
    explore.mergeButton.click();
    const Bytes fromBank = voice;
    ASSERT_NE(fromBank, before);
    form.editHistory.undo();
    ASSERT_EQ(voice, before);

    chooseFromLibrary(explore.mergeVoice, "shared");
    ASSERT_EQ(picker.voices.items().size(), 1u);
    EXPECT_TRUE(picker.voices.items()[0].starts_with("Shared One")) << picker.voices.items()[0];
    EXPECT_EQ(explore.mergeVoice.text(), "Library: Shared One");
    EXPECT_EQ(explore.mergeVoice.items().size(), 34u);  // the bank, the library voice, "From Library…"
    EXPECT_EQ(explore.parents[0].items().at(33), "Library: Shared One");  // every list offers it from now on
    explore.setSeed(99);
    explore.mergeButton.click();
    EXPECT_EQ(voice, fromBank);
    EXPECT_EQ(form.statusText.caption(), "Merge With Shared One, seed 99");
    EXPECT_EQ(form.editHistory.undoItem.caption(), "Undo Merge With Shared One");
}

TEST_F(ExploreLibrary, ALibraryVoiceIsAMorphTargetAndAParentAsTheBankVoiceIs) {
    putGoodBank();
    putInLibrary({stored[Shared]});
    explore.showPanel();
    chooseFromLibrary(explore.morphTarget, "");
    explore.beginMorphGesture();
    explore.morphSlider.setValue(100);
    explore.endMorphGesture();
    EXPECT_TRUE(paramsEqual(voice, stored[Shared]));
    form.editHistory.undo();

    // The parents' lists open with "none": the same voice breeds the same candidates either way.
    const Bytes edited = voice;
    explore.parents[1].select(1 + Shared);
    explore.setSeed(5);
    explore.evolveItem.click();
    const Bytes fromBank = explore.evolution().candidate(0);
    chooseFromLibrary(explore.parents[1], "");
    EXPECT_EQ(explore.parents[1].selected(), 33);
    explore.setSeed(5);
    explore.evolveItem.click();
    EXPECT_EQ(explore.evolution().candidate(0), fromBank);
    EXPECT_EQ(voice, edited);
}

TEST_F(ExploreLibrary, WithoutABankTheListsOfferTheLibraryAndKeepItsVoiceOnceTheBankComes) {
    putInLibrary({ownVoice("Lonely", 3)});
    explore.showPanel();
    EXPECT_EQ(explore.mergeVoice.items(), std::vector<std::string>{"From Library\u2026"});
    explore.mergeButton.click();
    EXPECT_EQ(form.statusText.caption(),
              "Load a bank, or choose \"From Library\u2026\" in a voice list: merge and morph take their voices from "
              "them");

    chooseFromLibrary(explore.mergeVoice, "lone");
    EXPECT_EQ(explore.mergeVoice.items(), (std::vector<std::string>{"Library: Lonely", "From Library\u2026"}));
    const Bytes before = voice;
    explore.mergeButton.click();
    EXPECT_NE(voice, before);

    putGoodBank();
    explore.showPanel();  // the bank's voices come first now
    EXPECT_EQ(explore.mergeVoice.text(), "Library: Lonely");
    EXPECT_EQ(explore.mergeVoice.selected(), 32);
    EXPECT_EQ(explore.parents[0].text(), "none");
}

TEST(ExploreLibraryPicker, SaysWhenThereIsNoLibraryOrNoVoiceAndTheListKeepsItsBankVoice) {
    TempFolder folder;
    const std::string notALibrary = folder.write("notes.sqlite", Bytes(600, 'x'));
    const struct Case {
        std::string path, says;
    } cases[] = {
        {"", "No voice library is open. No library file is set."},
        {notALibrary, "No voice library is open. The library " + notALibrary + " cannot be used: "},
        {folder.file("new.sqlite"), "The library holds no voices yet: File > Import to Library\u2026 fills it."},
    };
    for (const Case& c : cases) {
        MemoryPlatform host;
        VeltoWindow form{withLibrary(host.platform(), c.path)};
        form.startUp();
        form.session.bankLoaded = true;
        form.explore.showPanel();
        ListControl& merge = form.explore.mergeVoice;
        LibraryPicker& picker = form.explore.libraryPicker;
        merge.select(3);
        merge.select(32);  // "From Library…"
        ASSERT_TRUE(picker.window.visible()) << c.path;
        const std::string& says = picker.status.caption();
        EXPECT_EQ(says.rfind(c.says, 0), 0u) << says;
        EXPECT_TRUE(says.ends_with(" The voices of the bank are still in the list.")) << says;
        EXPECT_TRUE(picker.voices.items().empty());
        picker.useButton.click();  // nothing to use
        EXPECT_TRUE(picker.window.visible());
        picker.cancelButton.click();
        EXPECT_FALSE(picker.window.visible());
        EXPECT_EQ(merge.selected(), 3) << c.path;
        EXPECT_EQ(merge.items().size(), 33u);
    }
    EXPECT_EQ(TempFolder::read(notALibrary), Bytes(600, 'x'));  // left as it is
}

}  // namespace
}  // namespace velto
