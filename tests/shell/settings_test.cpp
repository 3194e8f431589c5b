/*
 * Runs the main window on in-memory ports and an in-memory settings store, then checks what was
 * opened, sent, stored and said in the status bar. A test prepares the host, builds a VeltoWindow
 * from it and calls startUp(), which reads the store and opens the ports; choices made later in
 * the setup panel take effect on its OK button. The host keeps its values between windows, so a
 * second window on the same host plays the next start of the program.
 */
#include <gtest/gtest.h>

#include "shell/velto_window.h"
#include "shell/settings.h"
#include "support/memory_platform.h"

namespace velto {
namespace {

using Sent = std::vector<std::string>;

// at() throws when nothing is stored under the key, so a value that was never written fails the
// test instead of comparing as empty.
std::string stored(test::MemoryPlatform& host, const char* key) {
    return host.settings.values.at({"Velto", "Options", key});
}

// What start-up said before it names where the music goes.
std::string saidFirst(const VeltoWindow& form) {
    const std::string caption = form.statusText.caption();
    const std::size_t output = caption.find("MIDI out: ");
    if (output == std::string::npos) return caption;
    // The blank before "MIDI out: " goes too. With nothing said first the position is 0, and being
    // unsigned, 0 - 1 would wrap to the largest value and return the whole caption.
    return caption.substr(0, output == 0 ? 0 : output - 1);
}

// The leading blank keeps the place of a minus sign. Reading allows blanks around the number and a
// plus sign, but the whole text must be a number that fits: "2x" gives nothing rather than 2, and
// 99999999999 is too large for a 32-bit int.
TEST(NumberText, CarriesABlankForTheSign) {
    EXPECT_EQ(numberText(3), " 3");
    EXPECT_EQ(numberText(0), " 0");
    EXPECT_EQ(numberText(-1), "-1");
    EXPECT_EQ(parseNumber("  2 "), 2);
    EXPECT_EQ(parseNumber("-1"), -1);
    EXPECT_EQ(parseNumber(" +2"), 2);
    EXPECT_EQ(parseNumber("two"), std::nullopt);
    EXPECT_EQ(parseNumber("2x"), std::nullopt);
    EXPECT_EQ(parseNumber(""), std::nullopt);
    EXPECT_EQ(parseNumber("99999999999"), std::nullopt);
}

TEST(readSetting, MissingKeyIsCreatedHoldingItsDefault) {
    test::MemorySettings store;
    Settings settings(store);
    EXPECT_EQ(settings.readSetting("Options", "MidiOutDev", "0"), "0");
    EXPECT_EQ(store.values.at({"Velto", "Options", "MidiOutDev"}), "0");
}

// The caller gets the text as stored, while the store takes on the default's own spelling: "  on "
// is returned and "ON" is left behind. " 2" differs from "0" by more than case and blanks, so it
// stays.
TEST(readSetting, ValueEqualToTheDefaultUpToCaseAndBlanksIsRewritten) {
    test::MemorySettings store;
    Settings settings(store);
    store.values[{"Velto", "Options", "Mode"}] = "  on ";
    EXPECT_EQ(settings.readSetting("Options", "Mode", "ON"), "  on ");
    EXPECT_EQ(store.values.at({"Velto", "Options", "Mode"}), "ON");
    store.values[{"Velto", "Options", "MidiOutDev"}] = " 2";
    EXPECT_EQ(settings.readSetting("Options", "MidiOutDev", "0"), " 2");
    EXPECT_EQ(store.values.at({"Velto", "Options", "MidiOutDev"}), " 2");
}

struct StartCase {
    const char* stored;
    int entry;          // the output entry selected and opened
    const char* after;  // what the store holds afterwards
    bool reported;
};

TEST(StartUpSetting, SelectsTheStoredEntryOrFallsBackToTheFirst) {
    // Three devices give entries 0 to 2. 7 and -3 lie outside them and "banana" is no number, so
    // these fall back to entry 0 and are reported, yet the store keeps their text. " 0" becomes
    // "0" without a report, because readSetting rewrites a value that matches its default.
    const StartCase cases[] = {
        {nullptr, 0, "0", false}, {" 0", 0, "0", false},         {" 2", 2, " 2", false},
        {"7", 0, "7", true},      {"banana", 0, "banana", true}, {"-3", 0, "-3", true},
    };
    for (const auto& c : cases) {
        test::MemoryPlatform host;
        host.out.devices = {"Velto Out", "Synth A", "Synth B"};
        if (c.stored) host.settings.values[{"Velto", "Options", "MidiOutDev"}] = c.stored;
        VeltoWindow form(host.platform());
        form.startUp();
        const std::string name = c.stored ? c.stored : "(none)";
        EXPECT_EQ(form.midiSetup.midiOutList.selected(), c.entry) << name;
        // Entry 0 opens as device -1 and entry 2 as device 1, since the program's own port comes
        // first in the list.
        EXPECT_EQ(host.out.actions.back(), "open " + std::to_string(c.entry - 1)) << name;
        EXPECT_EQ(stored(host, "MidiOutDev"), c.after) << name;
        EXPECT_EQ(form.statusText.caption().find("is not in the device list") != std::string::npos, c.reported) << name;
    }
}

TEST(StartUpSetting, TheStatusBarSaysWhereTheMusicGoes) {
    // Entry 0 waits for a synth to connect, while entry 1 is connected to the named one. A stored
    // "5" is past the end of two entries, so the caption first says what was replaced. When
    // opening fails there is no "MIDI out: " part at all.
    const struct {
        const char* device;  // stored MidiOutDev
        const char* paced;
        bool failOpen;
        std::vector<std::string> devices;
        std::string status;
    } cases[] = {
        {"0",
         "1",
         false,
         {"Velto Out", "Synth A"},
         "MIDI out: Velto Out, open for a synth to connect to, paced 3125 bytes/s."},
        {"1",
         "1",
         false,
         {"Velto Out", "Synth A"},
         "MIDI out: Velto Out, connected to \"Synth A\", paced 3125 bytes/s."},
        {"1", "0", false, {"Velto Out", "Synth A"}, "MIDI out: Velto Out, connected to \"Synth A\", unpaced."},
        {"5",
         "1",
         false,
         {"Velto Out", "Synth A"},
         "The stored MIDI output \"5\" is not in the device list; using \"Velto Out\". MIDI out: Velto Out, open "
         "for a synth to connect to, paced 3125 bytes/s."},
        {"0",
         "1",
         true,
         {"Velto Out"},
         "No MIDI system: start JACK (QjackCtl) and open Midi > Setup, or run \"sudo modprobe snd-seq\" and restart "
         "Velto."},
        {"1",
         "1",
         true,
         {"Velto Out", "Synth A"},  // a MIDI system, but the device is busy: no advice to start one
         "MIDI output \"Synth A\" stays closed (choose one in Midi > Setup): The device is busy."},
    };
    for (const auto& c : cases) {
        test::MemoryPlatform host;
        host.out.devices = c.devices;
        host.out.failOpen = c.failOpen;
        // A list with nothing but the program's own entry plays a machine without a MIDI system;
        // with "Synth A" listed, the same failed open must give the busy message.
        if (c.devices.size() == 1) host.out.problem = "No MIDI system found.";
        host.settings.values[{"Velto", "Options", "MidiOutDev"}] = c.device;
        host.settings.values[{"Velto", "Options", "Paced"}] = c.paced;
        VeltoWindow form(host.platform());
        form.startUp();
        EXPECT_EQ(form.statusText.caption(), c.status);
    }
}

// Gives each test a window that has been through start-up with two synths and two inputs on offer.
// host is declared before form because form is built from it and is destroyed first.
class SetupPanel : public ::testing::Test {
protected:
    test::MemoryPlatform host;
    VeltoWindow form{host.platform()};
    void SetUp() override {
        host.out.devices = {"Velto Out", "Synth A", "Synth B"};
        host.in.devices = {"Keys", "Pads"};
        form.startUp();
        // Start-up has already sent its messages and opened the output, so both records are
        // emptied. The input's record needs no clearing: nothing is opened there until an input is
        // chosen.
        host.out.sent.clear();
        host.out.actions.clear();
    }
};

TEST_F(SetupPanel, OkOpensTheChosenPortsStoresAndCleansUp) {
    form.midiSetup.setupItem.click();
    EXPECT_TRUE(form.midiSetup.midiPanel.visible());
    form.session.programNumber = 5;
    form.midiSetup.midiOutList.select(2);
    form.midiSetup.midiInList.select(2);
    form.midiSetup.okButton.click();
    // The output moves from entry 0 to entry 2, so the open port is closed before device 1 is
    // opened. The input was closed and is opened without a close.
    EXPECT_EQ(host.out.actions, (Sent{"refresh", "close", "open 1"}));  // the panel reads the devices afresh
    EXPECT_EQ(host.in.actions, (Sent{"refresh", "open 1", "start"}));
    EXPECT_EQ(stored(host, "MidiOutDev"), " 2");
    EXPECT_EQ(stored(host, "ProgNo"), " 5");
    // The reset goes ahead of the bank and program change, because a reset sent last would undo
    // the selection.
    EXPECT_EQ(host.out.take(), (Sent{"F0 43 10 4C 00 00 7E 00 F7", "B0 00 3F", "B0 20 00", "C0 05"}));
    EXPECT_FALSE(form.midiSetup.midiPanel.visible());
}

TEST_F(SetupPanel, OkWithTheSameDevicesKeepsBothPortsOpen) {
    // The first OK opens the input, so the second meets both ports open on the devices already
    // selected and must leave them alone.
    form.midiSetup.midiInList.select(1);
    form.midiSetup.okButton.click();
    host.out.actions.clear();
    host.in.actions.clear();
    form.midiSetup.setupItem.click();
    form.midiSetup.okButton.click();
    EXPECT_EQ(host.out.actions, Sent{"refresh"});  // no close, no open
    EXPECT_EQ(host.in.actions, Sent{"refresh"});
    EXPECT_TRUE(host.out.isOpen());
    EXPECT_TRUE(host.in.isOpen());
}

TEST_F(SetupPanel, OpeningThePanelReadsTheDevicesAgainAndKeepsTheChoiceByName) {
    form.midiSetup.midiOutList.select(2);  // "Synth B"
    form.midiSetup.okButton.click();
    // "Synth B" moves from entry 2 to entry 3. Keeping the number instead of the name would switch
    // the choice to "Synth A".
    host.out.devices = {"Velto Out", "Late Synth", "Synth A", "Synth B"};
    host.in.devices = {"Pads"};
    form.midiSetup.setupItem.click();
    EXPECT_EQ(form.midiSetup.midiOutList.items(), host.out.devices);
    EXPECT_EQ(form.midiSetup.midiOutList.text(), "Synth B");
    EXPECT_EQ(form.midiSetup.midiInList.items(), (Sent{"None", "Pads"}));
}

TEST_F(SetupPanel, PacingIsSetHereAndKept) {
    EXPECT_FALSE(form.output.pacing().paced);  // as the test store holds it
    // The box says unpaced while the setting says paced, so clearing the box is what stores " 1".
    form.midiSetup.unpacedBox.setChecked(false);
    form.midiSetup.bytesPerSecondBox.setText("31250");
    form.midiSetup.dumpGapBox.setText("200");
    form.midiSetup.okButton.click();
    const Pacing pacing = form.output.pacing();
    EXPECT_TRUE(pacing.paced);
    EXPECT_EQ(pacing.bytesPerSecond, 31250);
    EXPECT_EQ(pacing.bulkGap, std::chrono::milliseconds(200));
    EXPECT_EQ(pacing.systemOnGap, std::chrono::milliseconds(50));
    EXPECT_EQ(stored(host, "Paced"), " 1");
    EXPECT_EQ(stored(host, "BytesPerSecond"), " 31250");
    EXPECT_EQ(stored(host, "DumpGapMs"), " 200");

    // A text that is no number leaves the setting in force, and the box goes back to that value,
    // so the panel does not show something that was never applied.
    form.midiSetup.systemOnGapBox.setText("soon");
    form.midiSetup.okButton.click();
    EXPECT_EQ(form.output.pacing().systemOnGap, std::chrono::milliseconds(50));
    EXPECT_EQ(form.midiSetup.systemOnGapBox.text(), "50");
    EXPECT_NE(form.statusText.caption().find("XG System On must be a whole number"), std::string::npos);
}

TEST(StartUpSetting, TheOutputIsPacedByTheDinWireUnlessTheStoreSaysOtherwise) {
    test::MemoryPlatform host;
    // The test store holds the output as unpaced, so the key has to be erased before start-up can
    // fall back on its own default. "abc" is no number and gives way to 120 ms.
    host.settings.values.erase({"Velto", "Options", "Paced"});
    host.settings.values[{"Velto", "Options", "DumpGapMs"}] = "abc";
    VeltoWindow form(host.platform());
    form.startUp();
    const Pacing pacing = form.output.pacing();
    EXPECT_TRUE(pacing.paced);
    EXPECT_EQ(pacing.bytesPerSecond, 3125);
    EXPECT_EQ(pacing.bulkGap, std::chrono::milliseconds(120));
    EXPECT_EQ(pacing.systemOnGap, std::chrono::milliseconds(50));
}

// MIDI IN is kept by name, so a keyboard is found again wherever the list puts it.
TEST(StartUpSetting, TheMidiInputChosenLastTimeIsOpenedAgain) {
    // Input entry 0 is "None", so "Pads" as second device is entry 2 and opens as device 1; as
    // first device it is entry 1 and device 0. When it is not listed nothing is opened and the
    // caption says so, but an input that was never chosen is passed over quietly.
    const struct {
        const char* stored;  // nullptr: never chosen
        std::vector<std::string> devices;
        int entry;
        Sent actions;
        bool reported;
    } cases[] = {
        {nullptr, {"Keys", "Pads"}, 0, {}, false},
        {"Pads", {"Keys", "Pads"}, 2, {"open 1", "start"}, false},
        {"Pads", {"Pads", "Keys"}, 1, {"open 0", "start"}, false},
        {"Pads", {"Keys"}, 0, {}, true},
    };
    for (const auto& c : cases) {
        test::MemoryPlatform host;
        host.in.devices = c.devices;
        if (c.stored) host.settings.values[{"Velto", "Options", "MidiIn"}] = c.stored;
        VeltoWindow form(host.platform());
        form.startUp();
        const std::string name = c.stored ? c.stored : "(none)";
        EXPECT_EQ(form.midiSetup.midiInList.selected(), c.entry) << name;
        EXPECT_EQ(host.in.actions, c.actions) << name;
        EXPECT_EQ(form.statusText.caption().find("MIDI IN is None") != std::string::npos, c.reported) << name;
    }
}

TEST_F(SetupPanel, TheMidiInputIsStoredByName) {
    form.midiSetup.midiInList.select(2);
    form.midiSetup.okButton.click();
    EXPECT_EQ(stored(host, "MidiIn"), "Pads");
    form.midiSetup.midiInList.select(0);
    form.midiSetup.okButton.click();
    EXPECT_EQ(stored(host, "MidiIn"), "None");
}

// A stalled bank (a rest of half an hour after each dump, one byte a second)
// must not come from a hand-edited settings file: each value is held to the
// panel's own bounds, and the status bar names those that gave way.
TEST(StartUpSetting, ValuesOutOfTheirBoundsGiveWayToTheirDefaultsAndAreNamed) {
    test::MemoryPlatform host;
    const std::pair<const char*, const char*> values[] = {
        {"Paced", "7"},          {"BytesPerSecond", "1"},      {"DumpGapMs", "2000000"},
        {"SystemOnGapMs", "-5"}, {"ReceiveVoiceDumps", "yes"},
    };
    // Each value fails in its own way: 7 is neither 0 nor 1, a rate of 1 and a gap of 2000000 are
    // outside their ranges, -5 is below 0 and "yes" is no number.
    for (const auto& [key, value] : values) host.settings.values[{"Velto", "Options", key}] = value;
    VeltoWindow form(host.platform());
    form.startUp();
    const Pacing pacing = form.output.pacing();
    EXPECT_TRUE(pacing.paced);
    EXPECT_EQ(pacing.bytesPerSecond, 3125);
    EXPECT_EQ(pacing.bulkGap, std::chrono::milliseconds(120));
    EXPECT_EQ(pacing.systemOnGap, std::chrono::milliseconds(50));
    EXPECT_FALSE(form.midiSetup.receiveVoiceDumps);
    EXPECT_EQ(saidFirst(form),
              "Settings out of range were replaced by their defaults: Paced \"7\" (now 1), BytesPerSecond \"1\" "
              "(now 3125), DumpGapMs \"2000000\" (now 120), SystemOnGapMs \"-5\" (now 50), ReceiveVoiceDumps "
              "\"yes\" (now 0).");
    EXPECT_EQ(stored(host, "DumpGapMs"), " 120") << "the store holds the default now";

    // The first start wrote the defaults over the refused values, so this one finds nothing to
    // replace.
    VeltoWindow again(host.platform());
    again.startUp();
    EXPECT_EQ(saidFirst(again), "") << "said once";
}

TEST(StartUpSetting, ValuesAtTheEndsOfTheirBoundsAreKept) {
    test::MemoryPlatform host;
    host.settings.values[{"Velto", "Options", "Paced"}] = "1";
    // 0 is accepted although 1 to 999 are refused, since it lifts the limit rather than setting a
    // very slow rate.
    host.settings.values[{"Velto", "Options", "BytesPerSecond"}] = "0";  // no byte budget
    host.settings.values[{"Velto", "Options", "DumpGapMs"}] = "2000";
    host.settings.values[{"Velto", "Options", "SystemOnGapMs"}] = "0";
    VeltoWindow form(host.platform());
    form.startUp();
    EXPECT_EQ(form.output.pacing().bytesPerSecond, 0);
    EXPECT_EQ(form.output.pacing().bulkGap, std::chrono::milliseconds(2000));
    EXPECT_EQ(form.output.pacing().systemOnGap, std::chrono::milliseconds(0));
    EXPECT_EQ(saidFirst(form), "");
}

TEST_F(SetupPanel, ThePanelRefusesWhatTheSettingsFileMayNotHold) {
    // 999 and 1000001 lie one step outside the range at either end, and 1 shows that the exception
    // for 0 does not let small rates in.
    for (const char* refused : {"1", "999", "1000001"}) {
        form.midiSetup.bytesPerSecondBox.setText(refused);
        form.midiSetup.okButton.click();
        EXPECT_EQ(form.output.pacing().bytesPerSecond, 3125) << refused;
        EXPECT_EQ(saidFirst(form),
                  "The pacing stays as it was: bytes a second must be 0 (no limit) or a "
                  "whole number from 1000 to 1000000.");
    }
    form.midiSetup.dumpGapBox.setText("2001");
    form.midiSetup.okButton.click();
    EXPECT_EQ(saidFirst(form),
              "The pacing stays as it was: the rest after a dump must be a whole number from 0 to 2000.");
}

// Too large to read, or not settings at all: the file is kept aside as it was,
// once, and the store starts from the defaults.
TEST(StartUpSetting, ASettingsFileThatCannotBeTrustedIsKeptAsideAndSaidOnce) {
    // 48u << 20 is 50331648 bytes, which divided by 1024 gives the 49152 KB of the message. That
    // file is refused for its size alone, the 700-byte one because it does not read as settings.
    struct Case {
        std::uintmax_t bytes;
        bool readable;
        std::string why;
    } cases[] = {
        {(48u << 20), true, "is 49152 KB, far larger than settings ever are"},
        {700, false, "cannot be read as settings"},
    };
    for (const Case& c : cases) {
        test::MemoryPlatform host;
        // 7 ms is within the bounds of a dump gap, so it would be used if the file were read; the
        // 120 checked below proves it was not.
        host.settings.values[{"Velto", "Options", "DumpGapMs"}] = "7";
        host.settings.storedFile = test::MemorySettings::File{"/home/u/.config/Velto/Velto.ini", c.bytes};
        host.settings.fileReadable = c.readable;
        VeltoWindow form(host.platform());
        form.startUp();
        ASSERT_EQ(host.settings.movedTo.size(), 1u) << c.why;
        const std::string aside = host.settings.movedTo[0];
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix check. The time stamp after it is compared by length alone.
        EXPECT_EQ(aside.rfind("/home/u/.config/Velto/Velto.ini.bad-", 0), 0u) << aside;
        EXPECT_EQ(aside.size(), std::string("/home/u/.config/Velto/Velto.ini.bad-20261221-154500").size()) << aside;
        EXPECT_EQ(saidFirst(form), "The settings file /home/u/.config/Velto/Velto.ini " + c.why + "; it is kept as " +
                                       aside.substr(aside.rfind('/') + 1) + " and the defaults are used.");
        EXPECT_EQ(form.output.pacing().bulkGap, std::chrono::milliseconds(120)) << "nothing of it was read";

        VeltoWindow again(host.platform());
        again.startUp();
        EXPECT_EQ(host.settings.movedTo.size(), 1u);
        EXPECT_EQ(saidFirst(again), "");
    }
}

TEST(StartUpSetting, AnUntrustedFileThatCannotBeMovedIsNeitherReadNorWritten) {
    test::MemoryPlatform host;
    host.settings.values[{"Velto", "Options", "DumpGapMs"}] = "7";
    host.settings.storedFile = test::MemorySettings::File{"/etc/Velto.ini", 100};
    host.settings.fileReadable = false;
    host.settings.moveRefused = true;
    // Start-up normally writes defaults for keys that are not set, so finding the values equal to
    // this copy afterwards shows that all writing was held back.
    const auto before = host.settings.values;
    VeltoWindow form(host.platform());
    form.startUp();
    EXPECT_EQ(form.output.pacing().bulkGap, std::chrono::milliseconds(120));
    EXPECT_EQ(host.settings.values, before);
    EXPECT_EQ(saidFirst(form),
              "The settings file /etc/Velto.ini cannot be read as settings and could not be "
              "moved aside; the defaults are used and nothing is saved over it.");
}

TEST_F(SetupPanel, NoneClosesAnOpenInputAndLeavesItClosed) {
    form.midiSetup.midiInList.select(1);
    form.midiSetup.okButton.click();
    ASSERT_TRUE(host.in.isOpen());
    // The panel is not reopened through its menu item, so no refresh is recorded and the close
    // must stand alone.
    host.in.actions.clear();
    form.midiSetup.midiInList.select(0);
    form.midiSetup.okButton.click();
    EXPECT_EQ(host.in.actions, (Sent{"close"}));
    EXPECT_FALSE(host.in.isOpen());
}

TEST_F(SetupPanel, AStoreThatCannotBeWrittenIsReportedAndTheChoiceStillApplies) {
    host.settings.readOnly = true;
    form.midiSetup.midiOutList.select(1);
    form.midiSetup.okButton.click();
    EXPECT_TRUE(host.out.isOpen());
    EXPECT_EQ(host.out.device(), 0);
    EXPECT_NE(form.statusText.caption().find("could not be saved"), std::string::npos);
}

// Keeps every key but one.
class RefusingStore : public test::MemorySettings {
public:
    std::string refused;
    // The key is compared first, so a refused write returns false without reaching the values;
    // other keys give the base class's own result.
    bool write(const std::string& app, const std::string& section, const std::string& key,
               const std::string& value) override {
        return key != refused && MemorySettings::write(app, section, key, value);
    }
};

TEST(saveSettings, WritesTheVoiceNumberEvenWhenTheOutputWasRefused) {
    test::MemoryPlatform host;
    RefusingStore store;
    store.refused = "MidiOutDev";
    Platform platform = host.platform();
    VeltoWindow form({platform.midiOut, platform.midiIn, store, platform.dialogs, ".", ""});
    form.startUp();
    form.session.programNumber = 5;
    // This OK fails to write MidiOutDev and must still write ProgNo: one refused key may not end
    // the saving of the others.
    form.midiSetup.okButton.click();
    EXPECT_EQ(store.values.at({"Velto", "Options", "ProgNo"}), " 5");
    EXPECT_NE(form.statusText.caption().find("could not be saved"), std::string::npos);
}

}  // namespace
}  // namespace velto
