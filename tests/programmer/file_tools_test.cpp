/*
 * Runs the two command-line tools for voice files, one that lists and checks voices and one that
 * converts between .mid and .syx. The helpers call the tools in-process and keep the exit status
 * with the text of both streams, so the tests can compare listings and error lines. Input files
 * are built from the shared dump fixtures in a temporary folder, some of them damaged on purpose.
 * Converted files are read back and compared with the fixture dumps.
 */
#include "programmer/file_tools.h"

#include <gtest/gtest.h>

#include <sstream>

#include "controls/exit_status.h"
#include "voice/file_io.h"
#include "voice/voice_reading.h"
#include "support/dump_fixtures.h"
#include "support/temp_folder.h"

namespace velto::test {
namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

ToolRun check(const std::vector<std::string>& paths) {
    std::ostringstream out, err;
    const int status = checkVoiceFiles(paths, out, err);
    return {status, out.str(), err.str()};
}

ToolRun convert(const std::string& in, const std::string& target) {
    std::ostringstream out, err;
    const std::vector<std::string> arguments{in, target};
    // The tool takes its arguments as a list, the input first and the target second.
    const int status = convertVoiceFile(arguments, out, err);
    return {status, out.str(), err.str()};
}

// Counts line ends, so a last line without one would not be included.
std::size_t lines(const std::string& text) { return std::size_t(std::count(text.begin(), text.end(), '\n')); }

TEST(CheckVoiceFiles, ListsEveryVoiceOfEveryFileWithItsNumberNameLengthAndChecksum) {
    TempFolder folder;
    const std::string bank = folder.write("Bank.mid", bankMid(3));
    // The dump is addressed to user voice 7, counted from 0, and is listed as voice 8 although it
    // is the only one in its file.
    const std::string voice = folder.write("One.syx", qs300Dump(7, fixtureImage(7)));
    const ToolRun run = check({bank, voice});
    EXPECT_EQ(run.status, ExitSuccess);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, bank + ": voice 1 \"Voice 00\", 392 bytes, checksum right\n" + bank +
                           ": voice 2 \"Voice 01\", 392 bytes, checksum right\n" + bank +
                           ": voice 3 \"Voice 02\", 392 bytes, checksum right\n" + voice +
                           ": voice 8 \"Voice 07\", 392 bytes, checksum right\n");
}

TEST(CheckVoiceFiles, RefusesWrongChecksumsCutOffDumpsAndFilesWithoutVoicesOneLineEach) {
    TempFolder folder;
    Bytes wrong = concatenatedSyx(2);
    // The second dump starts at byte 392 and its checksum is the last byte but one, at 390 within
    // the dump. Flipping the lowest bit makes the sum wrong and leaves the top bit clear, so the
    // message itself stays well formed.
    wrong[392 + 390] ^= 0x01;  // the second dump's checksum byte
    const Bytes whole = bankMid(2);
    const std::string wrongSum = folder.write("Wrong.syx", wrong);
    const std::string cutMid = folder.write("Cut.mid", Bytes(whole.begin(), whole.end() - 200));
    // 300 bytes is less than one dump of 392, so even the first voice has no end.
    const std::string cutSyx = folder.write("Cut.syx", Bytes(wrong.begin(), wrong.begin() + 300));
    // This is a readable MIDI file whose only track holds notes and no dump.
    const std::string empty = folder.write("Empty.mid", smfFile({trackChunk(noteEvents(4))}));
    const std::string good = folder.write("Good.syx", concatenatedSyx(1));
    // The good file comes last, so listing it shows that the tool went on after five bad ones.
    const ToolRun run = check({wrongSum, cutMid, cutSyx, empty, folder.file("Missing.mid"), good});
    EXPECT_EQ(run.status, ExitProblem);
    EXPECT_NE(run.out.find(wrongSum + ": voice 1 \"Voice 00\", 392 bytes, checksum right\n"), std::string::npos);
    EXPECT_NE(run.out.find(wrongSum + ": voice 2 \"Voice 01\", 392 bytes, checksum wrong\n"), std::string::npos);
    EXPECT_NE(run.out.find(good + ": voice 1"), std::string::npos) << "a bad file does not stop the others";
    // One line for each of the five bad files; the wrong checksum is reported here as well as in
    // the listing.
    EXPECT_EQ(lines(run.err), 5u) << run.err;
    for (const std::string& path : {wrongSum, cutMid, cutSyx, empty})
        EXPECT_NE(run.err.find("velto check: " + path + ": "), std::string::npos) << path;
    EXPECT_NE(run.err.find("the checksum of voice 2 \"Voice 01\" at byte 392"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(cutMid + ": the voice dump at byte"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("cut off"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Missing.mid: the file does not exist"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find(cutMid), std::string::npos) << "nothing of a cut-off file is listed";
}

TEST(ConvertVoiceFile, WritesTheVoicesAsOutsExtensionSaysAndTheLoadersReadThemBack) {
    TempFolder folder;
    const std::string mid = folder.write("Bank.mid", bankMid(32));
    // The capital letters check that the extension is recognised in either case.
    const std::string syx = folder.file("Bank.SYX");
    const std::string back = folder.file("Back.mid");
    ASSERT_EQ(convert(mid, syx).status, ExitSuccess);
    const ToolRun run = convert(syx, back);
    EXPECT_EQ(run.status, ExitSuccess);
    EXPECT_EQ(run.out, back + ": 32 voices written\n");
    // The .syx file is just the dumps one after another, so it can be compared whole; the .mid
    // file is read back voice by voice.
    EXPECT_EQ(TempFolder::read(syx), concatenatedSyx(32)) << "each dump as the fixture builds it";
    const DumpRead read = readVoiceFile(TempFolder::read(back), VoiceFileKind::Mid);
    ASSERT_TRUE(read.complete()) << read.message;
    ASSERT_EQ(read.dumps.size(), 32u);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(read.dumps[std::size_t(i)].message, fixtureDumps(32)[std::size_t(i)]) << i;
}

TEST(ConvertVoiceFile, KeepsAVoiceNumberMendsAWrongChecksumAndSaysWhatIsWrong) {
    TempFolder folder;
    Bytes dump = qs300Dump(9, fixtureImage(9));
    dump[390] ^= 0x01;
    const std::string in = folder.write("One.syx", dump);
    // A wrong checksum does not stop the conversion: the status is success, and the repair is
    // reported on the error stream.
    const ToolRun mended = convert(in, folder.file("One.mid"));
    EXPECT_EQ(mended.status, ExitSuccess);
    EXPECT_EQ(mended.err,
              "velto convert: " + in +
                  ": the checksum of voice 10 \"Voice 09\" at byte 0 (0x0) is wrong; it is written with a right one\n");
    const DumpRead read = readVoiceFile(TempFolder::read(folder.file("One.mid")), VoiceFileKind::Mid);
    ASSERT_TRUE(read.complete());
    // Equality with a fresh dump for voice 9 covers both points, the voice number kept and the
    // checksum made right.
    EXPECT_EQ(read.dumps[0].message, qs300Dump(9, fixtureImage(9)));

    // The target's extension chooses the format, so an unknown one counts as wrong usage although
    // the input can be read.
    const ToolRun badName = convert(in, folder.file("One.txt"));
    EXPECT_EQ(badName.status, ExitUsage);
    EXPECT_EQ(lines(badName.err), 1u);
    const ToolRun missing = convert(folder.file("None.mid"), folder.file("X.syx"));
    EXPECT_EQ(missing.status, ExitProblem);
    EXPECT_EQ(lines(missing.err), 1u);
    // A conversion that fails on its input must not leave an empty target behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("X.syx")));
}

}  // namespace
}  // namespace velto::test
