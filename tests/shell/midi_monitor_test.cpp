// The MIDI monitor in the whole window over the in-memory platform: what the
// window sends and reads reaches the record, the View menu opens the
// monitor, and its rows and copies read as shown.
#include "shell/midi_monitor.h"

#include <gtest/gtest.h>

#include "midi/messages.h"
#include "support/form_fixture.h"

namespace velto {
namespace {

using test::FormTest;

// Reads only what is already in the record: messages captured since the last drain() are missing
// until it is called again.
std::vector<std::string> meanings(const MidiMonitor& monitor) {
    std::vector<std::string> texts;
    for (const RecordedMessage& m : monitor.record.messages()) texts.push_back(monitor.row(m).meaning);
    return texts;
}

TEST_F(FormTest, TheMonitorOpensFromTheViewMenuBeforeHelp) {
    // The menu is found by its place from the end, so menus added before View do not disturb the
    // test. The sizes are asserted first because the indexing below would otherwise run off the
    // list.
    const auto bar = form.menuBar();
    ASSERT_GE(bar.size(), 2u);
    EXPECT_EQ(bar[bar.size() - 2]->caption(), "View");
    EXPECT_EQ(bar.back()->caption(), "Help");
    ASSERT_FALSE(bar[bar.size() - 2]->items().empty());
    MenuItem& item = *bar[bar.size() - 2]->items()[0];
    EXPECT_EQ(item.caption(), "MIDI Monitor");
    EXPECT_FALSE(form.monitor.window.visible());
    item.click();
    EXPECT_TRUE(form.monitor.window.visible());
}

TEST_F(FormTest, TheRecordHoldsStartUpThenWhatTheWindowSends) {
    form.monitor.record.drain();
    EXPECT_EQ(meanings(form.monitor),
              (std::vector<std::string>{"XG System On", "XG All Parameter Reset", "Variation connection: system"}));
    // Empties the record of the three start-up messages, so that the two knobs' messages are the
    // first ones in it.
    form.monitor.clearButton.click();
    form.voicePanel.boundKnobs.at(KnobId::FilterCutoff).setValue(100);  // FILTER CUTOFF, element 1
    form.effects.sendKnobs.at(0).setValue(40);                          // reverb send
    form.monitor.record.drain();
    ASSERT_EQ(form.monitor.record.messages().size(), 2u);
    // The recorded bytes must be those the port was given, and the dump's size is taken from there
    // too and not written out.
    EXPECT_EQ(form.monitor.record.messages()[0].bytes, host.out.sent[0]);
    EXPECT_EQ(meanings(form.monitor), (std::vector<std::string>{"Voice dump, user voice 0, " +
                                                                    std::to_string(host.out.sent[0].size()) + " bytes",
                                                                "Control change, part 1, 91 (reverb send), 40"}));
}

TEST_F(FormTest, TheRecordHoldsWhatTheInputHandlingReadsAndThenEchoes) {
    form.monitor.clearButton.click();
    host.in.waiting.push_back({0x90, 60, 100});
    host.in.waiting.push_back({0xC0, 5});
    host.in.sysex.push_back({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
    // One call has to empty both queues: the short messages first, each with its echo, and then
    // the SysEx.
    host.in.onMessage();
    form.monitor.record.drain();
    std::vector<std::string> rows;
    for (const RecordedMessage& m : form.monitor.record.messages()) {
        const MonitorRow row = form.monitor.row(m);
        rows.push_back(row.direction + " " + row.hex);
    }
    // Each message read is recorded before its echo goes out; SysEx is not echoed.
    EXPECT_EQ(rows, (std::vector<std::string>{"Received 90 3C 64", "Sent 90 3C 64", "Received C0 05", "Sent C0 05",
                                              "Received F0 7E 7F 09 01 F7"}));
    // A SysEx that came in says why it is no voice to receive.
    EXPECT_EQ(form.monitor.row(form.monitor.record.messages().back()).meaning,
              "SysEx, 6 bytes: it is not a QS300 voice dump");
}

TEST_F(FormTest, PauseStopsRecordingAndClearEmptiesTheRecord) {
    form.monitor.record.drain();
    form.monitor.pauseBox.setChecked(true);
    form.systemCommands.systemItems[0].click();  // XG System On
    form.monitor.record.drain();
    // These are the three start-up messages. The one sent during the pause is left out.
    EXPECT_EQ(form.monitor.record.messages().size(), 3u);
    form.monitor.pauseBox.setChecked(false);
    form.systemCommands.systemItems[1].click();  // Parameter Reset
    form.monitor.record.drain();
    // Start-up ended with the variation connection, so a reset in last place can only be the one
    // just sent.
    EXPECT_EQ(meanings(form.monitor).back(), "XG All Parameter Reset");
    form.monitor.clearButton.click();
    EXPECT_TRUE(form.monitor.record.messages().empty());
}

TEST(MidiMonitor, RowsTellTheTimeSinceTheMonitorBeganAndCopiesCarryTheWholeHex) {
    test::RecordingOutput out;
    test::ScriptedInput in;
    // Both the queue and the monitor read this variable through their lambdas, so the test moves
    // time by adding to it. It starts at 100 s to show that rows count from the monitor's creation
    // and not from the clock's zero.
    TimePoint now = TimePoint{} + std::chrono::seconds(100);
    // Without pacing the dump does not wait for the link's rate, so its time is the moment it was
    // sent.
    OutputQueue queue(out, Pacing{.paced = false}, [&] { return now; });
    out.open();
    MidiMonitor monitor(queue, in, [&] { return now; });
    now += std::chrono::milliseconds(12'345);
    const Bytes dump = msg::voiceDump(4, Bytes(381, 0x22), 0xD9 + 1);
    queue.send(dump);
    now += std::chrono::milliseconds(5);
    in.waiting.push_back({0xC0, 4});
    // The message is taken through the monitor's input and not from the scripted one directly,
    // since that is where reading it gets recorded.
    monitor.input.dropOldest();
    monitor.record.drain();
    ASSERT_EQ(monitor.record.messages().size(), 2u);

    const MonitorRow sent = monitor.row(monitor.record.messages()[0]);
    EXPECT_EQ(sent.time, "12.345");
    EXPECT_EQ(sent.direction, "Sent");
    // Nine header bytes, D9 hex + 1 = 218 of data and the F7 make 228. The row shows the header
    // and the end only.
    EXPECT_EQ(sent.hex, "F0 43 00 4B 02 7D 11 04 00 \u2026 F7 (228 bytes)");
    EXPECT_EQ(sent.meaning, "Voice dump, user voice 4, 228 bytes");

    // Copying gives one line for each message with tabs between the four columns, and here the hex
    // is whole, unlike in the row.
    const std::string copied = monitor.copyText({&monitor.record.messages()[0], &monitor.record.messages()[1]});
    EXPECT_EQ(copied, "12.345\tSent\t" + hexText(dump) + "\tVoice dump, user voice 4, 228 bytes\n" +
                          "12.350\tReceived\tC0 04\tProgram change, part 1, 4\n");
}

}  // namespace
}  // namespace velto
