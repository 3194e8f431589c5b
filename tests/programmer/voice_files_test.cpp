/*
 * Writes bank, preset and SysEx files into the test's folder, loads and saves them through the
 * menu commands, and checks the slots, the messages sent, the dialogs shown and the window title.
 * The host answers dialogs from queues: choose adds a path, answers holds replies to questions,
 * and a file dialog that finds no path counts as cancelled. A queued entry that is not used stays
 * for the next dialog, so the order of choose calls and clears matters. Slots are compared cell by
 * cell over 382 positions, one more than the 381 bytes of a full voice image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "controls/number_text.h"
#include "programmer_fixture.h"
#include "voice/bank_file.h"
#include "voice/dump_format.h"
#include "voice/syx_file.h"

namespace velto {
namespace {

using namespace test;
using Sent = std::vector<std::string>;
using Answer = Dialogs::Answer;

// The open dialog as the host records it: kind, title, then the filter pairs. The MIDI filter
// stands first, which is index 0 in filterIndexes.
constexpr const char* BankDialog = "open Load QS300/Velto Bank | MIDI Files (*.mid)|*.mid|SYX Files (*.syx)|*.syx";

std::vector<std::string> names(const Bank& bank) { return {bank.voiceNames.begin(), bank.voiceNames.end()}; }

// Slot positions 1 to 382, an empty cell as -1.
std::vector<int> cells(const Bank& bank, int slot) {
    // Cells are optional and counted from 1. As -1 can never be a byte, an empty cell differs from
    // a stored 0.
    std::vector<int> all;
    for (int p = 1; p <= 382; ++p) all.push_back(bank.voiceBank[slot][p] ? *bank.voiceBank[slot][p] : -1);
    return all;
}

// Widened to int to compare with cells. No byte gives -1, so equality also proves that all 382
// positions are filled.
std::vector<int> cellsOf(const Bytes& slotBytes) { return {slotBytes.begin(), slotBytes.end()}; }

class VoiceFilesTest : public ProgrammerTest {
protected:
    // A bank of 32 loaded from a file, with what it sent and asked forgotten.
    void loadFixtureBank() {
        // Bank.mid stays in the folder and gives the title its name, so tests that list the folder
        // or check the title have to count on it.
        loadBank(fileOf("Bank.mid", bankMid(32)));
        // A failed ASSERT leaves just this helper; the calling test would still go on.
        ASSERT_TRUE(session.bankLoaded);
        host.out.sent.clear();
        host.in.actions.clear();
        host.dialogs.shown.clear();
    }
    // Stores into the slot selected at the moment. The Yes is queued behind any answers still
    // waiting, so leftover answers would be used first.
    void storeAs(const std::string& name) {
        programmer.renameBox.setText(name);
        host.dialogs.answers.push_back(Answer::Yes);
        programmer.storeButton.click();
    }
};

TEST_F(VoiceFilesTest, BankOfFortyLoadsTheFirstThirtyTwoAndSendsEach) {
    const auto dumps = fixtureDumps(40);
    loadBank(fileOf("Forty.mid", bankMid(40)));
    const Sent sent = sentWholly();
    // One All Notes Off, 32 dumps from the file, 5 messages that send slot 0 as the edited voice,
    // and 6 for the voice selection: 44 in all.
    ASSERT_EQ(sent.size(), 1u + 32 + 5 + 6);
    EXPECT_EQ(sent.front(), "B0 7B 00");  // the preparation
    // The file's dumps go out with 382 bytes, the last cell included, while the edited voice
    // further down goes out with 381.
    for (int v = 0; v < 32; ++v) EXPECT_EQ(sent[std::size_t(1 + v)], "voice " + std::to_string(v) + ": 382");
    // Slot 0 edited and sent again, program 0; then the Voice bar moves to 0
    // from where the window opened it, and selects slot 0.
    EXPECT_EQ(Sent(sent.begin() + 33, sent.end()),
              (Sent{"voice 0: 381", "voice 0: 381", "B0 00 3F", "B0 20 00", "C0 00", "B0 7B 00", "voice 0: 381",
                    "voice 0: 381", "B0 00 3F", "B0 20 00", "C0 00"}));
    for (int slot = 0; slot < 32; ++slot) EXPECT_EQ(cells(bank, slot), cellsOf(slotBytesOf(dumps[std::size_t(slot)])));
    // Slots run from 0 to 31; an index past the end gives an empty image, and the file's last
    // eight dumps are not kept.
    EXPECT_TRUE(bank.slotImage(32).empty());
    EXPECT_TRUE(session.bankLoaded);
    EXPECT_EQ(session.programNumber, 0);
    EXPECT_EQ(bank.voiceNames[31], "Voice 31  ");
    EXPECT_EQ(programmer.renameBox.text(), "Voice 00  ");
    EXPECT_EQ(programmer.presetName.caption(), "PRESET 1");
    EXPECT_EQ(form.title.caption(), "Velto - Forty");
    EXPECT_TRUE(form.systemCommands.systemItems[2].checked());
    EXPECT_EQ(host.dialogs.shown, (Sent{BankDialog, "busy", "default pointer"}));
    // The inner pair of reset and start comes from the voice selection that runs within the load;
    // the outer reset, stop and start are the load's own.
    EXPECT_EQ(host.in.actions, (Sent{"reset", "stop", "reset", "start", "start"}));
}

// On a paced link the dumps of a bank are still leaving when the load returns:
// the status bar's progress follows them to the last byte.
TEST_F(VoiceFilesTest, ABankLoadShowsItsVoicesLeavingUntilTheLastIsSent) {
    // 32 dumps of 392 bytes are 12544 bytes, about 0.4 seconds at this rate before any gaps. That
    // is long enough to watch the progress and far below the ten second limit of the loop.
    form.output.setPacing(Pacing{.bytesPerSecond = 31250, .bulkGap = std::chrono::milliseconds(12)});
    loadBank(fileOf("Bank.mid", bankMid(32)));
    ASSERT_TRUE(form.sending.active());
    EXPECT_EQ(form.sending.caption().rfind("Loading", 0), 0u) << form.sending.caption();
    EXPECT_EQ(form.sending.total(), 32);
    EXPECT_LT(form.sending.done(), 32);
    // Begins with the count right after the load, so the order check at the end covers the whole
    // run.
    std::vector<int> seen{form.sending.done()};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (form.sending.active() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The progress is brought up to date by this call, so the state is read after it.
        form.sending.look();
        // Asked again because look may just have ended the progress, and then there is no caption
        // left to compare.
        if (form.sending.active()) {
            // The caption gives the voice now leaving, one past those done: with 4 done it says 5.
            // The limit of 32 holds for the moment when all are done but the progress is still
            // shown.
            EXPECT_EQ(form.sending.caption(), "Loading" + numberText(std::min(form.sending.done() + 1, 32)));
            seen.push_back(form.sending.done());
        }
    }
    EXPECT_FALSE(form.sending.active());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the count only grows";
    // Sampling every 5 ms can miss the last counts, so the test asks for more than 20 and not for
    // exactly 32.
    EXPECT_GT(seen.back(), 20) << "it counted on to the end";
    EXPECT_TRUE(form.output.status().wireFree);
    EXPECT_EQ(form.output.status().waitingDumps, 0);
}

TEST_F(VoiceFilesTest, BankOfFiveLeavesTheBankUnloadedAndPresetsRefused) {
    loadBank(fileOf("Five.mid", bankMid(5)));
    // The five voices do reach their slots, but fewer than 32 do not count as a loaded bank, and
    // that flag is what the preset commands ask for.
    EXPECT_FALSE(session.bankLoaded);
    EXPECT_EQ(bank.voiceNames[4], "Voice 04  ");
    EXPECT_TRUE(bank.slotImage(5).empty());
    EXPECT_EQ(session.programNumber, 0);
    // Slot 0 stays the voice edited and goes to user voice 0, not to the count.
    EXPECT_EQ(Sent(sentWholly()).back(), "C0 00");
    EXPECT_EQ(nameIn(voice), "Voice 00  ");
    host.dialogs.shown.clear();
    files.loadPresetItem.click();
    files.loadSysExItem.click();
    // Two messages and no open dialog: the refusal comes before a file is asked for.
    EXPECT_EQ(host.dialogs.shown,
              (Sent{"message Load Preset: Load Preset Bank First!", "message Load Preset: Load Preset Bank First!"}));
}

TEST_F(VoiceFilesTest, DumpsLoadWhereverTheyLieAndMarkersInsideOtherEvents) {
    const auto dumps = fixtureDumps(33);
    // 40 KB of lyrics first; then a text event whose bytes carry the marker.
    Bytes marked{0xF0, 0x83, 0x07, 1, 2, 3, 4, 5, 6, 7, 8};
    // These 382 bytes stand for the slot. Before them come F0, the variable length 83 07, which is
    // 3 * 128 + 7 = 391 or a 392-byte dump without its F0, and eight filler bytes in place of the
    // usual header.
    for (int i = 0; i < 382; ++i) marked.push_back(std::uint8_t(i % 100));
    std::vector<Bytes> events{textEvent(std::string(40000, 'x')), textEvent(std::string(marked.begin(), marked.end()))};
    // Starts at 1, because the marked text event takes the place of dump 0; together they make the
    // 32 voices a full bank needs.
    for (int i = 1; i < 32; ++i) events.push_back(sysExEvent(dumps[std::size_t(i)]));
    loadBank(fileOf("Far.mid", smfFile({trackChunk(joined(events))})));
    ASSERT_TRUE(session.bankLoaded);
    // The slot begins at byte 11: one for F0, two for the length and eight for the rest of the
    // header. The filler there shows that the header's contents are not compared.
    EXPECT_EQ(cells(bank, 0), cellsOf(Bytes(marked.begin() + 11, marked.end())));
    EXPECT_EQ(cells(bank, 31), cellsOf(slotBytesOf(dumps[31])));
}

TEST_F(VoiceFilesTest, BanksOfOtherShapesLoad) {
    const auto dumps = fixtureDumps(32);
    std::vector<Bytes> packets;
    // Splits each 392-byte dump over several events, which the loader has to join again before it
    // can take the voice.
    for (const Bytes& dump : dumps) packets.push_back(sysExPackets(dump, 128));
    const struct {
        const char* name;
        Bytes file;
    } shapes[] = {
        {"Concatenated.syx", concatenatedSyx(32)},
        {"Upper.SYX", concatenatedSyx(32)},
        {"Packets.mid", smfFile({trackChunk(joined(packets))})},
    };
    for (const auto& shape : shapes) {
        // All the shapes carry the same 32 dumps, so without a fresh bank the slots left by the
        // previous shape would pass the check.
        bank = Bank{};
        session.bankLoaded = false;
        loadBank(fileOf(shape.name, shape.file));
        EXPECT_TRUE(session.bankLoaded) << shape.name;
        for (int slot = 0; slot < 32; ++slot)
            EXPECT_EQ(cells(bank, slot), cellsOf(slotBytesOf(dumps[std::size_t(slot)]))) << shape.name;
    }
}

TEST_F(VoiceFilesTest, PresetOfTwoDumpsSendsBothToTheSlotAndKeepsTheSecond) {
    loadFixtureBank();
    programmer.voiceSelect.setValue(3);
    host.out.sent.clear();
    host.in.actions.clear();
    choose(fileOf("Two.mid", bankMid(2)));
    files.loadPresetItem.click();
    // Both dumps of the file go to the selected voice 3, whatever number they carry; then the one
    // that stays goes out as the edited voice. No program change follows, as the slot is already
    // selected.
    EXPECT_EQ(sentWholly(), (Sent{"B0 7B 00", "voice 3: 382", "voice 3: 382", "voice 3: 381", "voice 3: 381"}));
    // The second dump overwrites the first in the same slot, and its name goes with it.
    EXPECT_EQ(cells(bank, 3), cellsOf(slotBytesOf(fixtureDumps(2)[1])));
    EXPECT_EQ(bank.voiceNames[3], "Voice 01  ");
    EXPECT_EQ(programmer.renameBox.text(), "Voice 01  ");
    // The slot has 382 cells filled, but the voice taken from it for editing leaves out the last
    // one.
    EXPECT_EQ(voice.size(), 381u);
    // The bar does not move here, so there is no inner reset and start as in a bank load.
    EXPECT_EQ(host.in.actions, (Sent{"reset", "stop", "start"}));
    EXPECT_EQ(host.dialogs.shown.back(), "default pointer");
}

TEST_F(VoiceFilesTest, SysExLoadsItsFixedBytesAndThePanelShowsThem) {
    loadFixtureBank();
    programmer.voiceSelect.setValue(2);
    // Every byte within its control's range, so the panel keeps them all.
    Bytes image = form.voice.initVoice;
    std::copy_n("Voice 50  ", 10, image.begin());
    image[0x0B] = 2;  // element 2 alone
    image[0x6D] = 33;
    Bytes file = qs300Dump(9, image);
    // Replaces all nine header bytes with F8 to FF and F8 again. The load must therefore go by
    // position and not look for a valid dump start.
    for (int i = 0; i < 9; ++i) file[std::size_t(i)] = std::uint8_t(0xF8 + i % 8);  // junk header
    host.out.sent.clear();
    host.in.actions.clear();
    choose(fileOf("Lead.syx", file));
    files.loadSysExItem.click();
    // Bytes 9 to 390 of the file, 382 in all, leaving out the header and the closing byte.
    const Bytes slotBytes(file.begin() + 9, file.begin() + 391);
    EXPECT_EQ(cells(bank, 2), cellsOf(slotBytes));
    // Unlike after a preset load, the edited voice here keeps all 382 bytes.
    EXPECT_EQ(voice, slotBytes);
    EXPECT_EQ(bank.voiceNames[2], "Voice 50  ");
    EXPECT_EQ(programmer.renameBox.text(), "Voice 50  ");
    const Sent sent = sentWholly();
    ASSERT_GE(sent.size(), 2u);
    // Compares the first two messages and leaves open what the panel sends while it is being set.
    // The dump goes to the selected voice 2.
    EXPECT_EQ(Sent(sent.begin(), sent.begin() + 2), (Sent{"B0 7B 00", "voice 2: 382"}));
    EXPECT_EQ(form.voicePanel.boundKnobs.at(KnobId::FilterEgRate1).value(), 33);
    // Selector positions count from 0, so element 2 is position 1.
    EXPECT_EQ(form.voicePanel.elementSwitch.selected(), 1);
    // Setting the panel must not write its own idea of the element back into the voice.
    EXPECT_EQ(voice[0x0B], 2);
    EXPECT_EQ(host.in.actions, (Sent{"reset", "stop"}));  // input not restarted
    // The next edit changes the loaded voice alone.
    form.voicePanel.boundKnobs.at(KnobId::FilterEgRate2).setValue(12);
    // Expects one changed byte, at 0x6E. All others stay as loaded, the 382nd included, so it is
    // not worked out anew on an edit.
    Bytes edited = slotBytes;
    edited[0x6E] = 12;
    EXPECT_EQ(voice, edited);
}

TEST_F(VoiceFilesTest, AFileThatGivesNoVoiceIsNamedAndChangesNothing) {
    loadFixtureBank();
    programmer.voiceSelect.setValue(5);
    const Bytes bank5 = bankMid(5);
    const auto dumps = fixtureDumps(2);
    const Bytes packets = sysExPackets(dumps[0], 100);
    // Steps of 100 split the 392-byte dump into four packets. Keeping the first 205 bytes leaves
    // two whole packets and a dump without its end.
    const Bytes twoPackets(packets.begin(), packets.begin() + 102 + 103);  // of four
    const struct {
        // A reference, so the click reaches the window's own menu item and the message can be
        // checked against its caption.
        MenuItem& command;
        std::string path;
        std::string says;
    } cases[] = {
        {files.loadBankItem, fileOf("Cut.mid", Bytes(bank5.begin(), bank5.end() - 100)), "is cut off"},
        {files.loadBankItem, (folder / "Missing.mid").string(), "does not exist"},
        {files.loadBankItem, fileOf("Song.mid", smfFile({trackChunk(noteEvents(20))})), "no voice dump"},
        {files.loadBankItem, folder.string(), "is a folder"},
        {files.loadBankItem, fileOf("Unfinished.mid", smfFile({trackChunk(twoPackets)})), "is not finished"},
        {files.loadBankItem, fileOf("Cut.syx", joined({dumps[0], Bytes(dumps[1].begin(), dumps[1].begin() + 200)})),
         "cut off"},
        {files.loadPresetItem, fileOf("CutPreset.mid", Bytes(bank5.begin(), bank5.begin() + 500)), "is cut off"},
        {files.loadSysExItem, fileOf("Short.syx", Bytes(dumps[0].begin(), dumps[0].begin() + 300)), "fewer than"},
        {files.loadSysExItem, (folder / "Gone.syx").string(), "does not exist"},
    };
    for (const auto& c : cases) {
        // Taken anew in each round, so a case is measured against the state just before it.
        const Bank before = bank;
        const Bytes voiceBefore = voice;
        host.out.sent.clear();
        host.dialogs.shown.clear();
        choose(c.path);
        c.command.click();
        // The open dialog, the busy pointer, the default pointer and the message, in this order.
        // The count is asserted first because the checks below index into the list.
        ASSERT_EQ(host.dialogs.shown.size(), 4u) << c.path;
        const std::string& message = host.dialogs.shown.back();
        EXPECT_EQ(message.rfind("message " + c.command.caption() + ": \"" + c.path + "\" was not loaded: ", 0), 0u)
            << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_EQ(host.dialogs.shown[2], "default pointer") << "the pointer is back before the message";
        // The All Notes Off of the preparation goes out before the file is read, so even a failed
        // load sends it, but no dump may follow.
        EXPECT_EQ(sentWholly(), (Sent{"B0 7B 00"})) << c.path;
        EXPECT_EQ(bank.voiceBank, before.voiceBank) << c.path;
        EXPECT_EQ(names(bank), names(before)) << c.path;
        EXPECT_EQ(voice, voiceBefore) << c.path;
        EXPECT_EQ(session.programNumber, 5) << c.path;
        EXPECT_EQ(form.title.caption(), "Velto - Bank") << c.path;
    }
}

TEST_F(VoiceFilesTest, CancelInAnyDialogChangesNothing) {
    loadFixtureBank();
    programmer.voiceSelect.setValue(5);
    // Leaves an unsaved store behind, so the title carries its star and the load commands have a
    // question to ask first.
    storeAs("Kept");
    const Bank before = bank;
    const Bytes voiceBefore = voice;
    host.dialogs.answers.clear();
    for (MenuItem* command : {&files.loadBankItem, &files.loadPresetItem, &files.loadSysExItem, &files.saveVoiceItem,
                              &files.saveBankItem}) {
        host.out.sent.clear();
        host.out.actions.clear();
        // The No gets past the question about unsaved stores. The file dialog then finds no path
        // in the queue and is cancelled. The save commands ask no such question, so they get no
        // answer.
        if (command->caption().rfind("Load", 0) == 0) host.dialogs.answers.push_back(Answer::No);  // lose the store
        command->click();
        EXPECT_EQ(bank.voiceBank, before.voiceBank) << command->caption();
        EXPECT_EQ(names(bank), names(before)) << command->caption();
        EXPECT_EQ(voice, voiceBefore) << command->caption();
        EXPECT_EQ(session.programNumber, 5) << command->caption();
        EXPECT_EQ(form.title.caption(), "Velto - Bank *") << command->caption();
        if (command->caption().rfind("Load", 0) == 0) {  // the preparation still happened
            EXPECT_EQ(sentWholly(), (Sent{"B0 7B 00"})) << command->caption();
            EXPECT_EQ(host.out.actions, (Sent{"reset", "stop"})) << command->caption();
        }
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "only the bank file";
}

TEST_F(VoiceFilesTest, CaptionNamesTheBankAndMarksStoresUntilSaved) {
    // The folder has a dot in its name, so the title must drop the folders first and then the
    // ending of the file name alone.
    std::filesystem::create_directories(folder / "some.folder");
    loadBank(fileOf("some.folder/Pads.mid", bankMid(32)));
    EXPECT_EQ(form.title.caption(), "Velto - Pads");
    storeAs("Warm");
    EXPECT_EQ(form.title.caption(), "Velto - Pads *");
    EXPECT_FALSE(form.queryUnload()) << "the question, cancelled, keeps the window";
    // Chosen without an ending, so the save adds .mid from the filter in force.
    choose((folder / "Saved").string());
    EXPECT_TRUE(files.saveBank());
    EXPECT_EQ(form.title.caption(), "Velto - Saved");
    EXPECT_TRUE(std::filesystem::exists(folder / "Saved.mid"));
    // The save cleared the mark of unsaved stores, so closing is allowed without an answer being
    // queued.
    EXPECT_TRUE(form.queryUnload());
}

TEST_F(VoiceFilesTest, SavedVoiceIsOneWholeDumpThatLoadsBack) {
    loadFixtureBank();
    programmer.voiceSelect.setValue(7);
    form.voicePanel.boundKnobs.at(KnobId::FilterEgRate1).setValue(21);
    const Bytes edited = voice;
    choose((folder / "Edited").string());
    EXPECT_TRUE(files.saveVoice());
    EXPECT_EQ(host.dialogs.shown.front(), "save Save Voice as SysEx | SYX Files (*.syx)|*.syx");
    const Bytes file = bytesOf(folder / "Edited.syx");
    // Nine header bytes, 381 of voice, one checksum and the closing byte make 392.
    ASSERT_EQ(file.size(), 392u);
    EXPECT_TRUE(isVoiceDump(file));
    EXPECT_TRUE(dumpChecksumValid(file));
    EXPECT_EQ(file[2], 0x00);
    // The dump carries the number of the slot that was selected when it was saved.
    EXPECT_EQ(file[7], 7);
    EXPECT_EQ(Bytes(file.begin() + 9, file.begin() + 390), edited);

    programmer.voiceSelect.setValue(1);
    choose((folder / "Edited.syx").string());
    files.loadSysExItem.click();
    // The file says voice 7 but lands in the selected slot 1, with the edit made before saving.
    EXPECT_EQ(bank.slotImage(1), edited);
}

TEST_F(VoiceFilesTest, SavedBankLoadsBackTheSameInBothKinds) {
    loadFixtureBank();
    programmer.voiceSelect.setValue(3);
    form.voicePanel.boundKnobs.at(KnobId::FilterEgRate1).setValue(9);
    storeAs("Stored one");
    // An ending typed by the user wins over the filter: Named.syx with filter 0 is still written
    // as SysEx. The filter decides when the name has no ending.
    const struct {
        std::string chosen;
        int filter;
        std::string written;
    } kinds[] = {{"ByFilter", 0, "ByFilter.mid"},
                 {"ByFilter", 1, "ByFilter.syx"},
                 {"Named.syx", 0, "Named.syx"},
                 {"Named.mid", 1, "Named.mid"}};
    for (const auto& kind : kinds) {
        choose((folder / kind.chosen).string());
        host.dialogs.filterIndexes = {kind.filter};
        ASSERT_TRUE(files.saveBank()) << kind.written;
        const Bytes file = bytesOf(folder / kind.written);
        // Every dump written passes its checksum check.
        const bool syx = kind.written.ends_with(".syx");
        // A .syx file begins directly with a dump's F0, a MIDI file with its header chunk.
        EXPECT_EQ(syx, file.front() == 0xF0) << kind.written;
        int dumps = 0;
        // Looks for F0 as the start of a dump. The voice bytes are below 0x80 and cannot be taken
        // for one, and the count of 32 below would show a stray match.
        for (std::size_t at = 0; at + 1 < file.size(); ++at) {
            if (file[at] != 0xF0) continue;
            // In a MIDI file two length bytes stand between F0 and the rest, so the other 391
            // bytes are at + 3 up to at + 394, and F0 is put back in front. In a .syx file the 392
            // bytes lie together.
            Bytes dump =
                syx ? Bytes(file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + 392))
                    : joined({{0xF0},
                              Bytes(file.begin() + std::ptrdiff_t(at + 3), file.begin() + std::ptrdiff_t(at + 394))});
            EXPECT_TRUE(dumpChecksumValid(dump)) << kind.written << " at " << at;
            ++dumps;
        }
        EXPECT_EQ(dumps, 32) << kind.written;

        // A second window on a host of its own shares nothing with the first but the file, so what
        // it shows must have been read from there.
        MemoryPlatform otherHost;
        VeltoWindow other(otherHost.platform());
        other.startUp();
        otherHost.dialogs.paths = {(folder / kind.written).string()};
        other.voiceFiles.loadBankItem.click();
        ASSERT_TRUE(other.session.bankLoaded) << kind.written;
        for (int slot = 0; slot < 32; ++slot) {
            EXPECT_EQ(other.bank.slotImage(slot), bank.slotImage(slot)) << kind.written << " slot " << slot;
            // A loaded name comes from the ten bytes in the image, while the list of the saving
            // window may hold a longer typed one.
            EXPECT_EQ(other.bank.voiceNames[slot], bank.voiceNames[slot].substr(0, 10)) << kind.written;
        }
        EXPECT_EQ(other.bank.voiceNames[3], "Stored one");
        EXPECT_EQ(other.bank.readBankByte(3, 0x6D), 9);
    }
}

TEST_F(VoiceFilesTest, AFailedSaveSaysSoAndLeavesTheEarlierFileWhole) {
    loadFixtureBank();
    storeAs("Unsaved");
    const std::string earlier = fileOf("Earlier.mid", {1, 2, 3});
    // An ordinary file. Used below as if it were a folder, it makes a path that cannot be written.
    const std::string plain = fileOf("plain", {4});
    // A folder under the very name the save wants to write, so the file cannot take its place.
    std::filesystem::create_directory(folder / "Taken.mid");
    for (const std::string& target : {plain + "/Bank.mid", (folder / "Taken.mid").string()}) {
        host.dialogs.shown.clear();
        choose(target);
        EXPECT_FALSE(files.saveBank()) << target;
        // The save dialog and the message; unlike a load, a save shows no busy pointer.
        ASSERT_EQ(host.dialogs.shown.size(), 2u);
        EXPECT_EQ(host.dialogs.shown[1].rfind("message Save Bank: \"" + target + "\" was not saved: ", 0), 0u)
            << host.dialogs.shown[1];
        // The star stays after a failure, so the bank still counts as unsaved and the title keeps
        // the old name.
        EXPECT_EQ(form.title.caption(), "Velto - Bank *");
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Taken.mid"));
    choose(earlier);
    EXPECT_TRUE(files.saveBank());
    EXPECT_EQ(scanMidDumps(bytesOf(earlier)).dumps.size(), 32u);  // the whole bank replaced it
    std::vector<std::string> left;
    // Lists the folder after two failed saves and a good one, so leftovers of either kind would
    // show.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Sent{"Bank.mid", "Earlier.mid", "Taken.mid", "plain"})) << "no temporary file is left";
}

TEST_F(VoiceFilesTest, SavingOverAFileKeepsItsModeAndWritesThroughALink) {
    namespace fs = std::filesystem;
    loadFixtureBank();
    const std::string privateBank = fileOf("Private.mid", {1, 2, 3});
    // Narrower than the mode a new file usually gets, so a save that swapped in a fresh file
    // without copying the mode would be noticed.
    fs::permissions(privateBank, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(folder / "banks");
    const std::string target = fileOf("banks/Real.mid", {4, 5, 6});
    // A relative target counts from the folder of the link, not from the working directory, so the
    // save has to resolve it that way.
    fs::create_symlink("banks/Real.mid", folder / "Link.mid");  // relative, as ln -s makes it
    // Points to a file that does not exist yet; the save must create it in banks and not put a
    // file in the link's place.
    fs::create_symlink(folder / "banks" / "New.mid", folder / "Dangling.mid");
    for (const std::string& chosen :
         {privateBank, (folder / "Link.mid").string(), (folder / "Dangling.mid").string()}) {
        choose(chosen);
        ASSERT_TRUE(files.saveBank()) << chosen;
    }
    EXPECT_EQ(fs::status(privateBank).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // Still links after the save: the bank went to the files they point to.
    for (const char* link : {"Link.mid", "Dangling.mid"}) EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
    for (const char* written : {"Private.mid", "banks/Real.mid", "banks/New.mid"})
        EXPECT_EQ(scanMidDumps(bytesOf(folder / written)).dumps.size(), 32u) << written;
    std::vector<std::string> left;
    // Goes into banks as well, since a temporary file might be left beside the link's target and
    // not beside the link.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        left.push_back(entry.path().lexically_relative(folder).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (Sent{"Bank.mid", "Dangling.mid", "Link.mid", "Private.mid", "banks", "banks/New.mid", "banks/Real.mid"}))
        << "no temporary file is left";
}

TEST_F(VoiceFilesTest, SavingAnEmptyBankSaysThereIsNothing) {
    EXPECT_FALSE(files.saveBank());
    // The message is the sole entry, so the save dialog was not opened.
    EXPECT_EQ(host.dialogs.shown, (Sent{"message Save Bank: The bank holds no voice yet: load a bank first."}));
}

TEST_F(VoiceFilesTest, UnsavedStoresAreAskedAboutBeforeALoadAndOnExit) {
    loadFixtureBank();
    storeAs("Mine");
    const std::string other = fileOf("Other.mid", bankMid(32));
    constexpr const char* Question = "ask Velto: The bank holds stored voices that are not saved. Save the bank first?";
    host.dialogs.shown.clear();

    host.dialogs.answers = {Answer::Cancel};
    choose(other);
    files.loadBankItem.click();
    // Cancel stops the load before its open dialog, so the path queued above has not been used.
    EXPECT_EQ(host.dialogs.shown, (Sent{Question}));
    EXPECT_EQ(bank.voiceNames[0], "Mine");
    // Takes that unused path away. Otherwise the save dialog after the Yes below would pick it up,
    // and the bank would be saved where a cancel is meant.
    host.dialogs.paths.clear();

    host.dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(form.queryUnload());
    host.dialogs.answers = {Answer::Yes};  // then the save dialog is cancelled
    // Yes alone is not enough to close: the save was cancelled, so the stores are still unsaved
    // and the window stays.
    EXPECT_FALSE(form.queryUnload());
    host.dialogs.answers = {Answer::No};
    EXPECT_TRUE(form.queryUnload());

    // Yes saves the bank first, then the load goes on.
    host.dialogs.shown.clear();
    host.dialogs.answers = {Answer::Yes};
    // Paths are used in the order they are queued: the save takes Mine.mid and the open dialog
    // after it takes the other bank.
    choose((folder / "Mine.mid").string());
    choose(other);
    files.loadBankItem.click();
    EXPECT_EQ(host.dialogs.shown, (Sent{Question, "save Save Bank | MIDI Files (*.mid)|*.mid|SYX Files (*.syx)|*.syx",
                                        BankDialog, "busy", "default pointer"}));
    EXPECT_EQ(bank.voiceNames[0], "Voice 00  ");
    EXPECT_EQ(form.title.caption(), "Velto - Other");
    // The new bank holds nothing unsaved, so closing needs no answer.
    EXPECT_TRUE(form.queryUnload());

    // Nothing stored since: no question.
    host.dialogs.shown.clear();
    choose(other);
    files.loadBankItem.click();
    // The open dialog comes first, where the question stood while there were unsaved stores.
    EXPECT_EQ(host.dialogs.shown.front(), BankDialog);
}

}  // namespace
}  // namespace velto
