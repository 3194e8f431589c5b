/*
 * Follows a voice from its bytes to a script's output: facts read from the image, search and
 * filters over a catalogue, distance between sounds, export to files, and the command that joins
 * these. voiceWith makes images that differ in chosen bytes, and Catalogue fills a library with
 * four of them. A catalogue holds its own view of the library, so after a change through the
 * library it has to be told by reread or refresh. The export and command tests read the written
 * files back with the ordinary loader.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "controls/exit_status.h"
#include "library/library_command.h"
#include "library/library_export.h"
#include "library/similar_voices.h"
#include "library/voice_catalogue.h"
#include "library/voice_facts.h"
#include "library_fixture.h"
#include "voice/file_io.h"
#include "voice/voice_reading.h"

namespace velto::test {
namespace {

// Offsets into the image. The wave bytes are those of the first element; the second element's lie
// 80 bytes further on.
constexpr int WaveBank = 0x3D, WaveIndex = 0x3E, ElementSwitch = 0x0B, Cutoff = 0x60, AmpAttack = 0x84;

// The second element is given Piano 3 even when one element sounds, so a test notices if a silent
// element's wave is reported.
Bytes voiceWith(const std::string& name, int bank, int wave, int elements) {
    Bytes image = renamed(fixtureImage(0), name);
    image[WaveBank] = std::uint8_t(bank);
    image[WaveIndex] = std::uint8_t(wave);
    image[WaveBank + 80] = 0;
    image[WaveIndex + 80] = 39;  // Piano 3
    // 3 switches both elements on, 1 the first alone.
    image[ElementSwitch] = std::uint8_t(elements == 2 ? 3 : 1);
    // A high attack value, so that a lead wave is not taken for a pad; the swelling voice below
    // lowers it to 20.
    image[AmpAttack] = 63;
    return image;
}

TEST(VoiceFacts, NamesTheWavesOfTheElementsThatSoundAndGuessesTheCategoryFromThem) {
    struct Case {
        int bank, wave, elements;
        std::string wave1, wave2, category;
    };
    // Several names hold a misleading word: Bass Drum is no bass, Steel Drum no drum kit, and
    // Harpsichord no harp. The second row also shows that the first element's wave decides when
    // two sound.
    const Case cases[] = {
        {0, 37, 1, "Piano 1", "", "piano"},
        {0, 18, 2, "Bass Drum L", "Piano 3", "drums"},
        {0, 43, 1, "Slap Bass", "", "bass"},
        {0, 107, 1, "Steel Drum", "", "chromatic percussion"},
        {0, 59, 1, "Harpsichord", "", "piano"},
        {0, 61, 1, "Harp", "", "strings"},
        {1, 5, 1, "Dog Bark", "", "effects"},
        {0, 9, 1, "SD Rock M", "", "drums"},  // the list's trailing blank dropped
    };
    for (const Case& c : cases) {
        const VoiceFacts facts = voiceFacts(voiceWith("Test", c.bank, c.wave, c.elements));
        EXPECT_EQ(facts.name, "Test");
        EXPECT_EQ(facts.elements, c.elements);
        EXPECT_EQ(facts.wave1, c.wave1);
        EXPECT_EQ(facts.wave2, c.wave2);
        EXPECT_EQ(facts.category, c.category) << c.wave1;
    }
    Bytes swelling = voiceWith("Swell", 0, 95, 1);  // Saw Lead
    EXPECT_EQ(voiceFacts(swelling).category, "lead");
    // The wave stays the same; the lower attack value alone turns the lead into a pad.
    swelling[AmpAttack] = 20;
    EXPECT_EQ(voiceFacts(swelling).category, "pad");
}

// Four voices with different first waves. They must differ in sound, because the library would
// merge two that differ in name alone.
struct Catalogue : LibraryFixture {
    Catalogue() {
        add(voiceWith("Warm Pad", 0, 95, 2), "pads.syx", 1);
        add(voiceWith("Grand", 0, 37, 1), "keys.syx", 1);
        add(voiceWith("Kick 100%", 0, 18, 1), "drums_a.syx", 1);
        add(voiceWith("Upright", 0, 38, 1), "keys.syx", 2);
    }
    VoiceId add(const Bytes& image, const std::string& file, int number) {
        return library->add(image, {"file", "/music/" + file, number, voiceFacts(image).name, 0}).id;
    }
    std::vector<std::string> names(const VoiceQuery& query) {
        // A catalogue made for this one query, so edits made through the library just before are
        // seen.
        VoiceCatalogue catalogue(*library);
        std::vector<std::string> found;
        for (const LibraryRow* row : catalogue.find(query)) found.push_back(row->name);
        return found;
    }
    using Names = std::vector<std::string>;
};

TEST(VoiceCatalogue, FindsAnyPartOfANameTagWaveOrFileWhateverItsCaseAndLength) {
    Catalogue c;
    using N = Catalogue::Names;
    // Each text is looked for as a plain piece of a field. As LIKE patterns, "10%" would also
    // match "Kick 100%" and "_a" would match "Grand"; taken as they stand, the first finds nothing
    // and the second just the file drums_a.syx.
    const std::pair<std::string, N> cases[] = {
        {"", N{"Grand", "Kick 100%", "Upright", "Warm Pad"}},
        {"r", N{"Grand", "Kick 100%", "Upright", "Warm Pad"}},  // "Drum", "Piano 3", ...
        {"PA", N{"Warm Pad"}},
        {"m p", N{"Warm Pad"}},
        {"piano 2", N{"Upright"}},
        {"KEYS.s", N{"Grand", "Upright"}},
        {"100%", N{"Kick 100%"}},
        {"_a", N{"Kick 100%"}},  // LIKE's wild cards are taken as they stand
        {"ms_a.", N{"Kick 100%"}},
        {"10%", N{}},
        {"zzz", N{}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(c.names(VoiceQuery{.text = text}), expected) << text;
}

TEST(VoiceCatalogue, FiltersByCategoryElementsFavouritesAndHiddenAndSortsByAnyColumn) {
    Catalogue c;
    // The empty name does no harm: the lookup goes by sound, and the name is no part of it.
    const auto grand = *c.library->find(soundOf(voiceWith("", 0, 37, 1)));
    const auto upright = *c.library->find(soundOf(voiceWith("", 0, 38, 1)));
    c.library->setFavourite(grand, true);
    c.library->setHidden(upright, true);
    using N = Catalogue::Names;
    // Upright is a piano too, but hidden, so it shows up only when the query asks for hidden
    // voices.
    EXPECT_EQ(c.names({.category = "piano"}), N{"Grand"});
    EXPECT_EQ(c.names({.category = "piano", .withHidden = true}), (N{"Grand", "Upright"}));
    EXPECT_EQ(c.names({.elements = 2}), N{"Warm Pad"});
    EXPECT_EQ(c.names({.favouritesOnly = true}), N{"Grand"});
    VoiceCatalogue catalogue(*c.library);
    // False sorts from high to low. With Upright hidden, keys.syx appears once and three rows are
    // left.
    catalogue.sortBy(LibraryColumn::Source, false);
    std::vector<std::string> bySource;
    for (const LibraryRow* row : catalogue.find({})) bySource.push_back(row->firstSource);
    EXPECT_EQ(bySource, (N{"/music/pads.syx", "/music/keys.syx", "/music/drums_a.syx"}));
}

TEST(VoiceCatalogue, SeesWhatAnotherConnectionAddedEvenAfterAnEditOfItsOwn) {
    Catalogue c;
    VoiceCatalogue catalogue(*c.library);
    // A catalogue just built has nothing new to read.
    EXPECT_FALSE(catalogue.refresh());
    const VoiceId grand = *c.library->find(soundOf(voiceWith("", 0, 37, 1)));
    c.library->setTags(grand, "felt");
    catalogue.reread(grand);  // its own edit, read back: nothing else to read
    EXPECT_FALSE(catalogue.stale());
    EXPECT_EQ(catalogue.row(grand)->tags, "felt");

    // A second connection to the same file stands in for another program writing to it.
    auto other = openLibrary(c.path);
    other->record(voiceWith("Elsewhere", 0, 40, 1), {}, {"received", "", 1, "Elsewhere", 0});
    c.library->setTags(grand, "felt, soft");
    // Were this reread to mark the whole catalogue as current, the voice added by the other
    // connection would stay unseen.
    catalogue.reread(grand);  // does not hide the other's voice
    EXPECT_TRUE(catalogue.refresh());
    EXPECT_EQ(catalogue.size(), 5u);
}

// The voices are built to lie at known distances from the base: 4/127 is about 0.03, 2/15 about
// 0.13, one changed wave is 1, and two changed waves are further still. The expected order follows
// from these.
TEST(SimilarVoices, ListsTheNearestByEveryParameterScaledToItsRangeWithWavesEqualOrNot) {
    LibraryFixture fixture;
    const Bytes base = voiceWith("Base", 0, 37, 2);
    auto with = [&](int address, int value) {
        Bytes image = base;
        image[std::size_t(address)] = std::uint8_t(value);
        return image;
    };
    auto add = [&](const Bytes& image) { return fixture.library->add(image, {"file", "/f", 1, "x", 0}).id; };
    const VoiceId origin = add(base);
    // Flipping bit 2 moves the value by exactly 4, up or down, and keeps it within 0 to 127.
    const VoiceId cutoffNear = add(with(Cutoff, base[Cutoff] ^ 4));       // 4 of 127
    const VoiceId lfoDepth = add(with(0x4A, (base[0x4A] + 2) % 16));      // 2 of 15
    const VoiceId otherWave = add(with(WaveIndex, base[WaveIndex] + 1));  // a wave differs: 1
    Bytes twoWaves = with(WaveIndex, base[WaveIndex] + 1);
    twoWaves[WaveIndex + 80] ^= 1;
    const VoiceId far = add(twoWaves);
    // One step of 127 would make it the nearest of them, so its absence below shows that hidden
    // voices are passed over.
    const VoiceId hidden = add(with(Cutoff, base[Cutoff] ^ 1));
    fixture.library->setHidden(hidden, true);
    // The tolerance is about half of one cutoff step, so a distance of 3 or 5 steps would fail.
    EXPECT_NEAR(soundDistance(base, with(Cutoff, base[Cutoff] ^ 4)), 4.0 / 127, 1.0 / 256);
    EXPECT_DOUBLE_EQ(soundDistance(base, renamed(base, "Other")), 0);
    EXPECT_DOUBLE_EQ(soundDistance(base, with(WaveBank, 1)), 1.0);
    // Adding 3 modulo 7 gives another curve for any value from 0 to 6, and any other curve counts
    // as a full 1.
    EXPECT_DOUBLE_EQ(soundDistance(base, with(0x7F, (base[0x7F] + 3) % 7)), 1.0);  // a velocity curve is a choice
    SimilarVoices similar(*fixture.library);
    similar.refresh();
    // The voice asked about is not in its own list.
    EXPECT_EQ(similar.nearest(origin, 3), (std::vector<VoiceId>{cutoffNear, lfoDepth, otherWave}));
    EXPECT_EQ(similar.nearest(origin), (std::vector<VoiceId>{cutoffNear, lfoDepth, otherWave, far}));
}

TEST(LibraryExport, BanksOf32AsSyxOrOneMidThatTheLoadersReadBack) {
    TempFolder folder;
    std::vector<Bytes> images;
    // 40 voices make one full bank of 32 and a second of 8.
    for (int i = 0; i < 40; ++i) images.push_back(fixtureImage(i));
    const ExportOutcome syx = exportVoices(images, folder.file("Out.syx"));
    ASSERT_EQ(syx.files, (std::vector<std::string>{folder.file("Out-1.syx"), folder.file("Out-2.syx")}));
    const DumpRead second = readVoiceFile(readFileBytes(syx.files[1]).bytes, VoiceFileKind::Syx);
    ASSERT_EQ(second.dumps.size(), 8u);
    // Slot bytes can run on past the image, so the first 381 are compared. The last voice of the
    // second file is 32 + 7 = 39.
    EXPECT_EQ(Bytes(second.dumps[7].slotBytes.begin(), second.dumps[7].slotBytes.begin() + 381), images[39]);
    // Byte 7 of a dump is its voice number, which starts again at 0 in each bank.
    EXPECT_EQ(second.dumps[7].message[7], 7);
    const ExportOutcome mid = exportVoices(images, folder.file("All.mid"));
    // A .mid is not split: one file holds all 40.
    ASSERT_EQ(mid.files.size(), 1u);
    EXPECT_EQ(readVoiceFile(readFileBytes(mid.files[0]).bytes, VoiceFileKind::Mid).dumps.size(), 40u);
    // Voices that fit one bank keep the file name as given, without a number.
    EXPECT_EQ(exportVoices({images.data(), 3}, folder.file("Three.syx")).files,
              std::vector<std::string>{folder.file("Three.syx")});
}

struct CommandRun {
    int status;
    std::string out, err;
};

// Runs the command inside the test process, with both output streams caught as text.
CommandRun library(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = runLibraryCommand(arguments, out, err);
    return {status, out.str(), err.str()};
}

TEST(LibraryCommand, ImportsSearchesAndExportsWithTheLinesAndExitCodesAScriptReads) {
    TempFolder folder;
    const std::string lib = folder.file("lib.sqlite");
    const std::string bank = folder.write("Bank.syx", concatenatedSyx(3));
    Bytes broken = qs300Dump(0, fixtureImage(7));
    broken.resize(300);
    const std::string cut = folder.write("Cut.syx", broken);

    const CommandRun imported = library({"--library", lib, "import", bank, cut});
    // A file that could be opened but is cut off is reported on the output and does not fail the
    // import; a path that does not exist does, as checked further down.
    EXPECT_EQ(imported.status, ExitSuccess);
    EXPECT_EQ(imported.out.substr(0, cut.size() + 2), cut + ": ");
    // The newlines at both ends make sure that the summary is a line of its own.
    EXPECT_NE(imported.out.find("\n3 voices in 2 files: 3 new, 0 duplicates, 1 files without voices\n"),
              std::string::npos)
        << imported.out;

    const CommandRun found = library({"--library", lib, "search", "voice 01"});
    EXPECT_EQ(found.status, ExitSuccess);
    const VoiceFacts facts = voiceFacts(fixtureImage(1));
    // Name, category and source path, parted by tabs, one voice to a line.
    EXPECT_EQ(found.out, "Voice 01\t" + facts.category + "\t" + bank + "\n");

    // The text "voice" is part of all three names, so the whole library is exported.
    const CommandRun exported = library({"--library", lib, "export", "voice", folder.file("Out.syx")});
    EXPECT_EQ(exported.status, ExitSuccess);
    EXPECT_EQ(readVoiceFile(readFileBytes(folder.file("Out.syx")).bytes, VoiceFileKind::Syx).dumps.size(), 3u);

    EXPECT_EQ(library({"--library", lib, "import", folder.file("nothing-here")}).status, ExitProblem);
    EXPECT_EQ(library({"--library", lib, "export", "no such voice", folder.file("None.syx")}).status, ExitProblem);
    // In turn: an option without its value, no action, three actions short of an argument, and an
    // unknown action.
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"--library"},
                                                  {"--library", lib},
                                                  {"--library", lib, "search"},
                                                  {"--library", lib, "import"},
                                                  {"--library", lib, "export", "x"},
                                                  {"--library", lib, "sing"}}) {
        const CommandRun run = library(wrong);
        EXPECT_EQ(run.status, ExitUsage);
        // Exactly one newline: a usage error is told in a single line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    const std::string junk = folder.write("junk.sqlite", Bytes(4096, 0x41));
    const CommandRun refused = library({"--library", junk, "search", "x"});
    EXPECT_EQ(refused.status, ExitProblem);
    EXPECT_EQ(refused.err, "velto library: " + junk + ": it is not a database; it is left as it is\n");
    // The refusal must not change a byte of the user's file.
    EXPECT_EQ(TempFolder::read(junk), Bytes(4096, 0x41));
}

}  // namespace
}  // namespace velto::test
