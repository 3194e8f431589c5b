/*
 * Turns the knobs of the Multi Part and Drum Setup views and compares the XG parameter changes
 * that go out, byte for byte. The fixture connects the module's settings straight to a recording
 * output, so a change can be read back with out.take() as soon as it is made. Other tests follow
 * the settings the other way, from a file through the load button into the knobs and on to the
 * output. Parts, user voices and drum setups are counted from 0 in the code and from 1 in the
 * texts shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "midi/bytes.h"
#include "module/module_setup.h"
#include "voice/file_io.h"
#include "support/memory_platform.h"

namespace velto {
namespace {

using test::RecordingOutput;
using test::ScriptedDialogs;

// Puts messages into the same hex text that out.take() returns, so that the two can be compared
// directly.
std::vector<std::string> hexAll(const std::vector<Bytes>& messages) {
    std::vector<std::string> text;
    for (const Bytes& m : messages) text.push_back(hexText(m));
    return text;
}

// The settings hold references to the link, bank, dialogs and label, which therefore have to be
// declared before them.
struct ModuleFixture : ::testing::Test {
    ModuleFixture() { out.open(); }
    RecordingOutput out;
    MidiLink midi{out};
    Bank bank;
    ScriptedDialogs dialogs;
    Label status;
    ModuleSetup module{midi, bank, dialogs, status};
};

// Each parameter at both ends of its range, as the module receives it.
TEST_F(ModuleFixture, EveryPartParameterSendsItsChangeAtBothEnds) {
    struct Case {
        int address, value;
        std::string bytes;
    };
    // The bytes after 08 are the part, the address and the value. Most values go out as they are,
    // but channel 16, which reads OFF, is sent as 7F, and address 09 splits its value into two
    // four-bit halves: 255 becomes 0F 0F.
    const Case cases[] = {
        {0x01, 127, "F0 43 10 4C 08 02 01 7F F7"},  {0x03, 127, "F0 43 10 4C 08 02 03 7F F7"},
        {0x04, 16, "F0 43 10 4C 08 02 04 7F F7"},   {0x04, 0, "F0 43 10 4C 08 02 04 00 F7"},
        {0x05, 0, "F0 43 10 4C 08 02 05 00 F7"},    {0x07, 3, "F0 43 10 4C 08 02 07 03 F7"},
        {0x08, 0x28, "F0 43 10 4C 08 02 08 28 F7"}, {0x08, 0x58, "F0 43 10 4C 08 02 08 58 F7"},
        {0x09, 0, "F0 43 10 4C 08 02 09 00 00 F7"}, {0x09, 255, "F0 43 10 4C 08 02 09 0F 0F F7"},
        {0x0E, 0, "F0 43 10 4C 08 02 0E 00 F7"},    {0x1C, 127, "F0 43 10 4C 08 02 1C 7F F7"},
    };
    for (const Case& c : cases) {
        module.multiPart.knob(2, c.address).setValue(c.value);
        // Taking the output also empties it, so each case sees its own message alone.
        EXPECT_EQ(out.take(), std::vector<std::string>{c.bytes}) << std::hex << c.address;
    }
    // Every row: its lowest and highest values go out with bytes below 80.
    for (const PartParameter& parameter : MultiPartParameters)
        for (int value : {parameter.min, parameter.max}) {
            const Bytes m = parameterChange(0x08, 15, parameter, value);
            // Seven bytes stand before the data and F7 after it, so a 9-byte message holds one
            // data byte and a 10-byte message two. Reading them back must give the value that was
            // encoded.
            EXPECT_EQ(valueOfData(parameter, m.data() + 7, m.size() - 8), value) << parameter.caption;
            // The loop leaves out the first and last bytes, F0 and F7, which are the ones allowed
            // to have the high bit set.
            for (std::size_t i = 1; i + 1 < m.size(); ++i) EXPECT_LT(m[i], 0x80) << parameter.caption;
        }
}

TEST_F(ModuleFixture, PartValuesReadInTheirUnits) {
    // Readings are offsets from a centre where the unit has one: pan 1 is 1 - 64 = L63, detune 255
    // is (255 - 128) / 10 = +12.7 Hz, and semitones 0x28 is 40 - 64 = -24. Pan 0 and channel 16
    // are special values and read RND and OFF.
    const std::pair<PartDisplay, int> readings[] = {{PartDisplay::Pan, 0},          {PartDisplay::Pan, 1},
                                                    {PartDisplay::Channel, 16},     {PartDisplay::Channel, 0},
                                                    {PartDisplay::Detune, 0},       {PartDisplay::Detune, 255},
                                                    {PartDisplay::Semitones, 0x28}, {PartDisplay::Note, 0},
                                                    {PartDisplay::Program, 0},      {PartDisplay::PartMode, 3}};
    std::vector<std::string> texts;
    for (auto [display, value] : readings) texts.push_back(partValueText(display, value));
    EXPECT_EQ(texts, (std::vector<std::string>{"RND", "L63", "OFF", "A1", "-12.8 Hz", "+12.7 Hz", "-24 semitones",
                                               "C-2", "1", "DRUMS2"}));
}

TEST_F(ModuleFixture, PartsStartAsAfterXgSystemOnWithTheDrumsOnPartTen) {
    EXPECT_EQ(module.multiPart.knob(9, 0x01).value(), 127);
    EXPECT_EQ(module.multiPart.knob(9, 0x07).value(), 2);
    EXPECT_EQ(module.multiPart.knob(4, 0x04).value(), 4);
    EXPECT_EQ(module.multiPart.knob(0, 0x0B).value(), 100);
}

TEST_F(ModuleFixture, APartPlayingAUserVoiceShowsItsNameAndSendsNothingWhenTheProgrammerSelectsIt) {
    bank.voiceNames[4] = "WarmPad";
    module.multiPart.followUserVoice(3, 4);
    EXPECT_EQ(module.multiPart.voiceNames[3].caption(), "USER 5 WarmPad");
    EXPECT_TRUE(out.take().empty());
    // Turning the bank knob ends the match with a user voice, so the caption falls back to bank
    // numbers and program; the program is still 4, shown as #5.
    module.multiPart.knob(3, 0x01).setValue(0);
    EXPECT_EQ(module.multiPart.voiceNames[3].caption(), "0/0 #5");
}

TEST_F(ModuleFixture, SelectingAPartTellsTheProgrammer) {
    int selected = -1;
    module.multiPart.onPartSelected = [&](int part) { selected = part; };
    module.multiPart.partSelect.select(6);
    EXPECT_EQ(selected, 6);
}

TEST_F(ModuleFixture, DrumKnobsShowOneNoteAndOnlyTheValuesSetAreSent) {
    DrumSetup& drums = module.drumSetup;
    drums.noteSelect.setValue(38);
    EXPECT_EQ(drums.noteCaption.caption(), "38 D1 Snare M");
    drums.knobs[2].setValue(90);  // LEVEL
    // 30 is the first drum setup, 26 is note 38, 02 the parameter and 5A the value 90.
    EXPECT_EQ(out.take(), std::vector<std::string>{"F0 43 10 4C 30 26 02 5A F7"});
    drums.setupSelect.setValue(1);
    drums.noteSelect.setValue(91);
    EXPECT_EQ(drums.knobs[2].value(), 127);  // another note shows its own value, sending nothing
    drums.knobs[9].setValue(1);              // RCV NOTE OFF
    // Comparing the whole output also shows that changing the setup and the note sent nothing.
    EXPECT_EQ(out.take(), std::vector<std::string>{"F0 43 10 4C 31 5B 09 01 F7"});
    EXPECT_EQ(drums.value(0, 38, 2), 90);
    // Each setup opens with a 00 00 7D message that carries its index, followed by just the values
    // that were set in it. The order matters on loading as well, since these messages are what a
    // saved file holds.
    EXPECT_EQ(hexAll(drums.messages()),
              (std::vector<std::string>{"F0 43 10 4C 00 00 7D 00 F7", "F0 43 10 4C 30 26 02 5A F7",
                                        "F0 43 10 4C 00 00 7D 01 F7", "F0 43 10 4C 31 5B 09 01 F7"}));
}

TEST_F(ModuleFixture, SendToModuleSendsEveryPartThenTheDrumsInOrder) {
    module.sendButton.click();
    const std::vector<std::string> sent = out.take();
    // No drum value has been set here, so the two setups add only their opening messages, one
    // each.
    ASSERT_EQ(sent.size(), PartCount * MultiPartParameters.size() + 2);
    EXPECT_EQ(sent.front(), "F0 43 10 4C 08 00 01 00 F7");
    EXPECT_EQ(sent[MultiPartParameters.size()], "F0 43 10 4C 08 01 01 00 F7");
    EXPECT_EQ(sent.back(), "F0 43 10 4C 00 00 7D 01 F7");
}

TEST_F(ModuleFixture, ASetupSavedToDiskLoadsBackAsItWasAndReachesTheModule) {
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "module_setup_test.syx").string();
    module.multiPart.knob(0, 0x0E).setValue(0);
    module.multiPart.knob(5, 0x09).setValue(3);
    module.drumSetup.noteSelect.setValue(42);
    module.drumSetup.knobs[3].setValue(1);
    const std::vector<Bytes> saved = module.messages();
    dialogs.paths = {path};
    module.saveButton.click();

    // Resetting first proves that the values checked below come from the file and were not simply
    // left in the knobs.
    module.reset();
    EXPECT_EQ(module.multiPart.knob(0, 0x0E).value(), 64);
    // Throws away what the turns above have sent, so that the last check sees the messages of the
    // load alone.
    out.take();
    dialogs.paths = {path};
    module.loadButton.click();
    EXPECT_EQ(module.messages(), saved);
    EXPECT_EQ(module.multiPart.knob(5, 0x09).value(), 3);
    EXPECT_EQ(module.drumSetup.value(0, 42, 3), 1);
    EXPECT_EQ(out.take(), hexAll(saved));
}

TEST_F(ModuleFixture, AFileWithoutSettingsIsRefusedAndForeignMessagesAreCounted) {
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "module_setup_foreign.syx").string();
    Bytes file =
        writeModuleSetup({parameterChange(0x08, 1, MultiPartParameters[8], 50), {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}});
    ASSERT_EQ(writeFileBytes(path, file), "");
    dialogs.paths = {path};
    module.loadButton.click();
    // The entry at index 8 of the parameter table is the one at address 0x0B. It is applied
    // although the other message in the file is foreign.
    EXPECT_EQ(module.multiPart.knob(1, 0x0B).value(), 50);
    EXPECT_NE(status.caption().find("1 messages of the file are no part or drum setting"), std::string::npos);

    // None of these three bytes is F0, so no message can start in the file.
    ASSERT_EQ(writeFileBytes(path, Bytes{1, 2, 3}), "");
    dialogs.paths = {path};
    module.loadButton.click();
    EXPECT_EQ(dialogs.shown.back(),
              "message Load Module Setup: \"" + path + "\" was not loaded: it holds no SysEx message.");
}

}  // namespace
}  // namespace velto
