/*
 * Writes each filled slot as a voice dump, hands the dumps to the MIDI link and keeps them in
 * sent_. That list is what cancel matches against the output queue, so it must hold the same bytes
 * as were queued.
 */
#include "module/bank_send.h"

#include <algorithm>
#include <string>

#include "voice/syx_file.h"

namespace velto {

BankSend::BankSend(const Bank& bank, MidiLink& midi, OutputQueue& queue, Dialogs& dialogs, Label& status)
    : bank_(bank), midi_(midi), queue_(queue), dialogs_(dialogs), status_(status) {
    sendBankItem.onClick = [this] { sendBank(); };
}

int BankSend::sendBank() {
    sent_.clear();
    for (int slot = 0; slot < int(BankVoices); ++slot)
        if (const Bytes image = bank_.slotImage(slot); !image.empty()) sent_.push_back(writeVoiceSyx(slot, image));
    if (sent_.empty()) {
        dialogs_.showMessage("The bank holds no voice yet: load a bank first.", sendBankItem.caption(),
                             Dialogs::Icon::Exclamation);
        return 0;
    }
    for (const Bytes& dump : sent_) midi_.sendSysEx(dump);
    if (showSending)
        showSending({int(sent_.size()), [](int voice) { return "Sending voice " + std::to_string(voice); },
                     "voices sent", [this] { cancel(); }});
    return int(sent_.size());
}

void BankSend::cancel() {
    // Matching is by content: a waiting dump whose bytes have changed since is not found in sent_
    // and stays queued.
    const int withdrawn = queue_.withdraw(
        [this](const Bytes& waiting) { return std::find(sent_.begin(), sent_.end(), waiting) != sent_.end(); });
    // A second cancel then finds nothing to withdraw.
    sent_.clear();
    if (withdrawn)
        status_.setCaption(sendBankItem.caption() + " cancelled: " + std::to_string(withdrawn) +
                           (withdrawn == 1 ? " voice was" : " voices were") + " not sent");
}

}  // namespace velto
