/*
 * Sends banks of voices through a paced output queue and checks what arrives at the other end. In
 * the tests on the fake clock, sending queues one dump for each voice the bank holds, runUntil
 * pumps the queue from one wake time to the next, and the dumps that leave rebuild the module's
 * voices for comparison with the fixture images. The last test goes through the window's own queue
 * in real time and checks the status bar's view of the same send.
 */
#include "module/bank_send.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "support/dump_fixtures.h"
#include "support/form_fixture.h"
#include "support/memory_platform.h"
#include "voice/syx_file.h"
#include "voice/voice_dump.h"

namespace velto::test {
namespace {

// The bank's send through a DIN-paced queue on a fake clock, and a module
// that keeps each user voice as the dumps that reach it leave it.
struct BankSendLink {
    // Members are initialised in the order they are declared, and the later ones hold references
    // to the earlier: the queue to the output, the link to the queue, the send to the five objects
    // it is given.
    RecordingOutput out;
    TimePoint now{};
    OutputQueue queue{out, Pacing{}, [this] { return now; }};
    MidiLink midi{queue};
    Bank bank;
    ScriptedDialogs dialogs;
    Label status;
    BankSend send{bank, midi, queue, dialogs, status};
    std::map<int, Bytes> module;  // user voice: its 381 bytes

    BankSendLink() { out.open(); }

    void fillBank(int voices) {
        for (int slot = 0; slot < voices; ++slot) {
            const Bytes image = fixtureImage(slot);
            for (int a = 0; a < 381; ++a) bank.writeBankByte(slot, a, image[std::size_t(a)]);
        }
    }
    // Pumps on the fake clock until `end`; the module takes each dump.
    void runUntil(TimePoint end) {
        for (;;) {
            const TimePoint wake = queue.pump(now);
            for (const Bytes& m : out.sent) {
                Bytes& voice = module[m[7]];
                // A whole dump of 392 bytes gives 382 here, the 381 voice bytes and the checksum;
                // the cap at 381 below keeps the checksum out of the voice.
                const std::size_t data = m.size() - 10;  // after the nine header bytes, before F7
                voice.resize(std::max(voice.size(), std::min<std::size_t>(data, 381)));
                std::copy(m.begin() + 9, m.begin() + 9 + std::ptrdiff_t(std::min<std::size_t>(data, 381)),
                          voice.begin());
            }
            dumps += int(out.sent.size());
            out.sent.clear();
            // With `end` at TimePoint::max() the first condition cannot hold, so the second one
            // ends the loop. On return the clock stands at the last wake time reached, not at
            // `end`.
            if (wake > end || wake == TimePoint::max()) return;
            now = wake;
        }
    }
    int dumps = 0;
};

TEST(BankSend, EveryVoiceGoesWholeToItsOwnUserVoiceAndTheModuleEndsEqualToTheBank) {
    BankSendLink link;
    link.fillBank(32);
    SendBatch told;
    link.send.showSending = [&told](SendBatch batch) { told = std::move(batch); };
    link.send.sendBankItem.click();
    EXPECT_EQ(told.dumps, 32);
    EXPECT_EQ(told.caption(3), "Sending voice 3");
    EXPECT_TRUE(told.cancel) << "the status bar offers Cancel";
    EXPECT_EQ(link.queue.status().waitingDumps, 31) << "one is on the wire at once";
    link.runUntil(TimePoint::max());
    EXPECT_EQ(link.dumps, 32);
    ASSERT_EQ(link.module.size(), 32u);
    for (int slot = 0; slot < 32; ++slot) EXPECT_EQ(link.module[slot], fixtureImage(slot)) << slot;
}

TEST(BankSend, CancelWithdrawsTheDumpsThatWaitButNotOneAnEditMergedInto) {
    BankSendLink link;
    link.fillBank(32);
    SendBatch told;
    link.send.showSending = [&told](SendBatch batch) { told = std::move(batch); };
    link.send.sendBank();
    // A dump takes about 125 ms on the wire and rests 120 ms, so starts fall near 0, 245 and 491
    // ms; the fourth would come at about 736 ms.
    link.runUntil(TimePoint{} + std::chrono::milliseconds(600));  // three dumps have started
    ASSERT_EQ(link.dumps, 3);
    // An edit of voice 20 while its dump waits merges into it.
    Bytes edited = fixtureImage(20);
    edited[0x0C] = 0x11;
    sendVoiceEdit(link.midi, edited, 20, 0x0C);
    told.cancel();
    // Of the 32 dumps 3 have started, which leaves 29; the one for voice 20 now carries the edit
    // and stays, so 28 are withdrawn.
    EXPECT_EQ(link.status.caption(), "Send Bank to Module cancelled: 28 voices were not sent");
    link.runUntil(TimePoint::max());
    EXPECT_EQ(link.dumps, 4);
    EXPECT_EQ(link.module[20], edited) << "the edit is not lost with the cancel";
    EXPECT_EQ(link.module.count(3), 0u);
}

TEST(BankSend, ABankWithoutVoicesSendsNothingAndSaysSo) {
    BankSendLink link;
    EXPECT_EQ(link.send.sendBank(), 0);
    EXPECT_EQ(
        link.dialogs.shown,
        (std::vector<std::string>{"message Send Bank to Module: The bank holds no voice yet: load a bank first."}));
    link.fillBank(5);
    EXPECT_EQ(link.send.sendBank(), 5) << "a bank loaded in part sends what it holds";
}

}  // namespace
}  // namespace velto::test

namespace velto::test {
namespace {

// The window's own queue, set to the DIN rate, on the steady clock.
class BankSendInWindow : public FormTest {};

TEST_F(BankSendInWindow, TheStatusBarShowsTheBankLeavingAndItsCancelWithdrawsWhatWaits) {
    for (int slot = 0; slot < 32; ++slot) {
        const Bytes image = fixtureImage(slot);
        for (int a = 0; a < 381; ++a) form.bank.writeBankByte(slot, a, image[std::size_t(a)]);
    }
    // The pacing is set before the click, so that dumps are still waiting when cancel is called.
    form.output.setPacing(Pacing{});
    form.bankSend.sendBankItem.click();
    ASSERT_TRUE(form.sending.active()) << "32 dumps take about 8 s on the wire";
    EXPECT_TRUE(form.sending.cancellable());
    EXPECT_EQ(form.sending.total(), 32);
    form.sending.cancel();
    EXPECT_EQ(form.output.status().waitingDumps, 0);
    // Only the start of the caption is compared, because the number withdrawn depends on how much
    // real time has passed.
    EXPECT_EQ(form.statusText.caption().rfind("Send Bank to Module cancelled: ", 0), 0u) << form.statusText.caption();
}

}  // namespace
}  // namespace velto::test
