#pragma once

// Midi > "Send Bank to Module": every voice of the bank as a whole dump to
// the user voice of its slot, through the output queue, which paces them by
// the wire. Cancel withdraws the dumps that still wait.

#include <vector>

#include "controls/controls.h"
#include "controls/dialogs.h"
#include "midi/midi_link.h"
#include "midi/output_queue.h"
#include "midi/queue_progress.h"
#include "voice/bank.h"

namespace velto {

class BankSend {
public:
    BankSend(const Bank& bank, MidiLink& midi, OutputQueue& queue, Dialogs& dialogs, Label& status);
    BankSend(const BankSend&) = delete;
    BankSend& operator=(const BankSend&) = delete;

    MenuItem sendBankItem{"Send Bank to Module"};

    // Queues the dumps; how many, 0 when the bank holds no voice (a message says so).
    int sendBank();
    // The dumps of the last send that have not started withdrawn; one that an
    // edit of its voice has merged into stays, so the edit still arrives.
    void cancel();
    // Told of the dumps just queued, to show them leaving with a Cancel.
    std::function<void(SendBatch)> showSending;

private:
    const Bank& bank_;
    MidiLink& midi_;
    OutputQueue& queue_;
    Dialogs& dialogs_;
    Label& status_;
    std::vector<Bytes> sent_;  // the dumps of the last send, as queued
};

}  // namespace velto
