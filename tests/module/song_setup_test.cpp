/*
 * Writes a bank, effects and part selections into a standard MIDI file and takes the file apart
 * again to check its contents and timing. trackOf turns the file into timed events, which the
 * tests compare with messages built from the same fixtures. The writer is reached in three ways:
 * directly, through the song-setup command with its exit status and output streams, and through
 * the window's export with its scripted dialogs. The events come in one order: tempo, XG System
 * On, the voice dumps, effects and part settings where there are any, and the voice selections
 * last.
 */
#include "module/song_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "controls/exit_status.h"
#include "midi/messages.h"
#include "voice/voice_reading.h"
#include "programmer/programmer_fixture.h"
#include "support/dump_fixtures.h"
#include "support/temp_folder.h"
#include "voice/smf_sysex.h"

namespace velto::test {
namespace {

// A format-0 file's one track as (tick, event) pairs, its meta events
// included as FF type data; the file's division and the track's end tick.
struct Track {
    int format = -1, division = 0;
    std::vector<std::pair<std::uint32_t, Bytes>> events;
    std::uint32_t endTick = 0;
};

// Expects a single track that runs to the end of the file and a status byte in every event, as
// running status is not handled.
Track trackOf(const Bytes& file) {
    Track track;
    track.format = file[8] << 8 | file[9];
    track.division = file[12] << 8 | file[13];
    std::size_t at = 22;  // after MThd and its 6 bytes, "MTrk" and its length
    // Reads a variable-length number: seven bits a byte, highest first, with the top bit set on
    // each byte but the last. For example 83 60 gives 3 * 128 + 96 = 480.
    const auto number = [&] {
        std::uint32_t value = 0;
        do value = value << 7 | (file[at] & 0x7F);
        while (file[at++] & 0x80);
        return value;
    };
    std::uint32_t tick = 0;
    while (at < file.size()) {
        tick += number();
        const std::uint8_t status = file[at++];
        Bytes event{status};
        std::size_t size = 0;
        if (status == 0xFF) event.push_back(file[at++]);
        // In a file a SysEx event has a length after its F0, as a meta event has after its type.
        // The length is read but not stored, so the event equals the message as it goes over the
        // wire.
        if (status == 0xF0 || status == 0xFF) size = number();
        else size = std::size_t(msg::dataByteCount(status));
        event.insert(event.end(), file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + size));
        at += size;
        // The end of track has no data, so its event is just these two bytes. It gives the end
        // tick and is left out of the events.
        if (event == Bytes{0xFF, 0x2F}) track.endTick = tick;
        else track.events.push_back({tick, event});
    }
    return track;
}

// Holds one of each kind of content: 32 voices, two effect messages and the three messages that
// put user voice 4 on part 2, both counted from 0.
SongSetup fixtureSetup(int tempo = DefaultSongTempo) {
    SongSetup setup;
    for (int slot = 0; slot < 32; ++slot) setup.voices.push_back({slot, fixtureImage(slot)});
    setup.effects = {msg::xgParameter(0x02, 0x01, 0x00, {0x01, 0x00}), msg::xgParameter(0x02, 0x01, 0x02, {0x40})};
    setup.partSelections = msg::userVoiceSelection(4, 2);
    setup.beatsPerMinute = tempo;
    return setup;
}

// At 120 bpm a quarter lasts 500 ms and has 480 ticks, so one tick is about 1.04 ms.
double milliseconds(std::uint32_t tick, int tempo) { return tick * 60'000.0 / tempo / SongDivision; }

TEST(SongSetup, EachMessageStartsOnceTheOneBeforeHasCrossedTheWireAndRestedAndNoLater) {
    for (const int tempo : {120, 90, 300}) {
        const Track track = trackOf(writeSongSetup(fixtureSetup(tempo)));
        EXPECT_EQ(track.format, 0);
        EXPECT_EQ(track.division, 480);
        // The tempo event stores microseconds per quarter in three bytes, highest first: 120 bpm
        // is 500000, or 07 A1 20.
        const int quarter = int(std::lround(60'000'000.0 / tempo));
        ASSERT_EQ(track.events.front().second,
                  (Bytes{0xFF, 0x51, std::uint8_t(quarter >> 16), std::uint8_t(quarter >> 8), std::uint8_t(quarter)}));
        const std::vector<std::pair<std::uint32_t, Bytes>> messages(track.events.begin() + 1, track.events.end());
        // That places System On at 0, the dumps at 1 to 32, the effects at 33 and 34 and the voice
        // selection at 35 to 37.
        ASSERT_EQ(messages.size(), 1u + 32 + 2 + 3);
        EXPECT_EQ(messages[0], (std::pair<std::uint32_t, Bytes>{0, msg::xgSystemOn()}));
        for (int k = 0; k < 32; ++k) {
            const Bytes& dump = messages[std::size_t(1 + k)].second;
            EXPECT_EQ(dump, qs300Dump(k, fixtureImage(k))) << "dump " << k << " to user voice " << k;
        }
        EXPECT_EQ(messages[33].second, msg::xgParameter(0x02, 0x01, 0x00, {0x01, 0x00}));
        EXPECT_EQ(messages[35].second, (Bytes{0xB2, 0x00, 63}));
        EXPECT_EQ(messages[37].second, (Bytes{0xC2, 4}));
        const double tick = milliseconds(1, tempo);
        for (std::size_t i = 1; i < messages.size(); ++i) {
            const Bytes& before = messages[i - 1].second;
            // A dump is recognised by its 392 bytes. It needs 120 ms of rest, System On needs 50
            // ms, and the short messages need none.
            const double rest = before == msg::xgSystemOn() ? 50 : before.size() == 392 ? 120 : 0;
            // MIDI's 31250 bits a second at ten bits a byte make 3.125 bytes a millisecond. A dump
            // crosses in 125.44 ms and with its rest holds back the next message for 245.44 ms,
            // which at 120 bpm is 235.6 ticks, so the next whole tick is taken.
            const double ready = milliseconds(messages[i - 1].first, tempo) + before.size() / 3.125 + rest;
            const double at = milliseconds(messages[i].first, tempo);
            // The small margin absorbs rounding in the floating-point sums; the upper limit below
            // is one tick, the most that rounding up to a whole tick can add.
            EXPECT_GE(at, ready - 1e-9) << tempo << " bpm, message " << i;
            EXPECT_LT(at, ready + tick) << tempo << " bpm, message " << i;
        }
        // The track has to last until its final message has left the wire, though no rest is asked
        // for after it.
        const double lastLeaves = milliseconds(messages.back().first, tempo) + messages.back().second.size() / 3.125;
        EXPECT_GE(milliseconds(track.endTick, tempo), lastLeaves);
        EXPECT_LT(milliseconds(track.endTick, tempo), lastLeaves + tick);
    }
}

TEST(SongSetup, BothOfTheProjectsMidiReadersReadTheFileBackAsTheBank) {
    const Bytes file = writeSongSetup(fixtureSetup());
    for (const DumpRead& read : {readVoiceFile(file, VoiceFileKind::Mid, BankVoices), readSmfDumps(file)}) {
        ASSERT_TRUE(read.complete()) << read.message;
        ASSERT_EQ(read.dumps.size(), 32u);
        for (std::size_t k = 0; k < 32; ++k)
            EXPECT_EQ(read.dumps[k].slotBytes, slotBytesOf(qs300Dump(int(k), fixtureImage(int(k)))));
    }
}

struct CommandRun {
    int status;
    std::string out, err;
};

// Runs the command inside the test, with string streams in place of the console.
CommandRun songSetup(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = songSetupCommand(arguments, out, err);
    return {status, out.str(), err.str()};
}

TEST(SongSetupCommand, WritesTheBankFilesVoicesWithPartOnePlayingTheFirstAtTheTempoGiven) {
    TempFolder folder;
    const std::string bank = folder.write("Bank.syx", concatenatedSyx(32));
    const std::string song = folder.file("Song.mid");
    const CommandRun run = songSetup({"--tempo", "90", bank, song});
    ASSERT_EQ(run.status, ExitSuccess) << run.err;
    EXPECT_EQ(run.out, song + ": 32 voices at 90 bpm written\n");
    const Track track = trackOf(TempFolder::read(song));
    EXPECT_EQ(track.events[0].second, (Bytes{0xFF, 0x51, 0x0A, 0x2C, 0x2B}));  // 666667 microseconds a quarter
    EXPECT_EQ(track.events[1].second, msg::xgSystemOn());
    for (int k = 0; k < 32; ++k) EXPECT_EQ(track.events[std::size_t(2 + k)].second, fixtureDumps(32)[std::size_t(k)]);
    std::vector<Bytes> tail;
    // Tempo, System On and 32 dumps fill the events 0 to 33. The command is given no effects, so
    // the rest is the voice selection alone.
    for (std::size_t i = 34; i < track.events.size(); ++i) tail.push_back(track.events[i].second);
    EXPECT_EQ(tail, msg::userVoiceSelection(0, 0));
}

TEST(SongSetupCommand, WrongUsageAndUnreadableBanksAreOneLineEach) {
    TempFolder folder;
    const std::string bank = folder.write("Bank.mid", bankMid(32));
    const Bytes two = bankMid(2);
    // Dropping the last 100 bytes makes the file end before its track does.
    const std::string cut = folder.write("Cut.mid", Bytes(two.begin(), two.end() - 100));
    // Faults in the arguments themselves give ExitUsage: a tempo that is no number or out of
    // range, an option without its value, one path too many. Files that cannot be read or written
    // give ExitProblem.
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"--tempo", "abc", bank, folder.file("a.mid")}, ExitUsage},
        {{"--tempo", "500", bank, folder.file("a.mid")}, ExitUsage},
        {{bank, folder.file("a.mid"), "--tempo"}, ExitUsage},
        {{bank, folder.file("a.mid"), folder.file("b.mid")}, ExitUsage},
        {{cut, folder.file("a.mid")}, ExitProblem},
        {{folder.file("None.mid"), folder.file("a.mid")}, ExitProblem},
        {{bank, folder.file("no folder/a.mid")}, ExitProblem},
    };
    for (const auto& c : cases) {
        const CommandRun run = songSetup(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("velto song-setup: ", 0), 0u) << run.err;
    }
    // Six of the seven cases name this path as their output, so neither kind of failure may leave
    // a file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("a.mid")));
}

// ---- the window's export

class SongExportTest : public ProgrammerTest {};

TEST_F(SongExportTest, WritesTheBankTheEffectsAndThePartsVoicesThatTheBankLoaderReadsBack) {
    loadBank(fileOf("Bank.mid", bankMid(32)));
    // Selecting part index 3 and voice index 7 makes part 4 follow user voice 8, which shows up
    // below both in the part settings and in the last selection.
    form.programmer.partSelect.setValue(3);
    form.programmer.voiceSelect.setValue(7);
    form.effects.reverbList.select(3);
    form.module.multiPart.knob(3, 0x0B).setValue(90);
    form.module.drumSetup.setupSelect.setValue(1);
    form.module.drumSetup.knobs[2].setValue(20);
    // The export asks for the tempo first and the path second. The path is given without an
    // extension, and the file written ends in .mid.
    host.dialogs.texts.push_back("100");
    host.dialogs.paths.push_back((folder / "Song").string());
    ASSERT_TRUE(form.songExport.exportSongSetup());
    const std::string song = (folder / "Song.mid").string();
    EXPECT_EQ(form.statusText.caption(), "Song set-up written to " + song);

    const Track track = trackOf(bytesOf(song));
    EXPECT_EQ(track.events[0].second, (Bytes{0xFF, 0x51, 0x09, 0x27, 0xC0}));  // 600000: 100 bpm
    std::vector<Bytes> after;
    // Skips the tempo, System On and the 32 dumps.
    for (std::size_t i = 34; i < track.events.size(); ++i) after.push_back(track.events[i].second);
    std::vector<Bytes> expected = form.effects.settingMessages();
    EXPECT_EQ(expected[0], effects::typeMessage(effects::Block::Reverb, 3));
    // the parts' settings that differ from XG System On: parts 1 and 4 follow their user voices, part
    // 4's volume was turned, and a drum of setup 2
    const std::vector<Bytes> parts = form.module.messages(true);
    // Part 1 needs only bank 63, because voice 1 is program 0, the value it already has. Part 4
    // also needs program 7 and its volume.
    EXPECT_EQ(parts, (std::vector<Bytes>{msg::xgParameter(0x08, 0, 0x01, {63}), msg::xgParameter(0x08, 3, 0x01, {63}),
                                         msg::xgParameter(0x08, 3, 0x03, {7}), msg::xgParameter(0x08, 3, 0x0B, {90}),
                                         msg::xgParameter(0x31, 36, 0x02, {20})}));
    expected.insert(expected.end(), parts.begin(), parts.end());
    for (const auto& selection : {msg::userVoiceSelection(0, 0), msg::userVoiceSelection(7, 3)})
        expected.insert(expected.end(), selection.begin(), selection.end());
    EXPECT_EQ(after, expected) << "effects, the part and drum settings, then part 1 on voice 1 and part 4 on voice 8";

    // Emptied first, so that the images compared below can come only from the exported song.
    bank = Bank{};
    loadBank(song);
    for (int slot = 0; slot < 32; ++slot)
        EXPECT_EQ(bank.slotImage(slot), fixtureImage(slot)) << "the bank loader reads slot " << slot << " back";
}

TEST_F(SongExportTest, NoBankABadTempoAndCancelWriteNothing) {
    EXPECT_FALSE(form.songExport.exportSongSetup());
    EXPECT_EQ(host.dialogs.shown.back(), "message Export Song Set-up: The bank holds no voice yet: load a bank first.");
    loadBank(fileOf("Bank.mid", bankMid(32)));
    host.dialogs.texts.push_back("fast");
    EXPECT_FALSE(form.songExport.exportSongSetup());
    EXPECT_EQ(host.dialogs.shown.back(),
              "message Export Song Set-up: \"fast\" is no tempo: type a whole number from 20 to 300.");
    // The scripted text was used up by the call before, so the tempo box now returns nothing; in
    // the next call a tempo is given but no path.
    EXPECT_FALSE(form.songExport.exportSongSetup()) << "the tempo box cancelled";
    host.dialogs.texts.push_back("120");
    EXPECT_FALSE(form.songExport.exportSongSetup()) << "the save dialog cancelled";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "only the bank is there";
}

}  // namespace
}  // namespace velto::test
