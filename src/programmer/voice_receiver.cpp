/*
 * Checks one incoming SysEx message and, when it passes, writes its voice into the bank slot the
 * message names. receive first asks refusal for a reason, and only an empty one lets the write go
 * on. The voice image, panel and name box follow only if that slot is the one being edited. A
 * refused or stored message ends in a status caption; with receiving off, nothing is said.
 */
#include "programmer/voice_receiver.h"

#include "voice/dump_format.h"

namespace velto {

namespace {

constexpr std::size_t VoiceNumberAt = 7;  // F0 43 0n 4B 02 7D 11 vv

std::string slotText(int slot) { return std::to_string(slot + 1); }

}  // namespace

VoiceReceiver::VoiceReceiver(Bank& bank, VoiceImage& voice, Session& session, VoicePanel& panel, Programmer& programmer,
                             Label& status, std::function<bool()> enabled)
    : bank_(bank),
      voice_(voice),
      session_(session),
      panel_(panel),
      programmer_(programmer),
      status_(status),
      enabled_(std::move(enabled)) {}

std::string VoiceReceiver::refusal(const Bytes& message) {
    const std::span<const std::uint8_t> bytes(message);
    if (message.empty()) return "it is empty";
    // The min is needed because first() must not be asked for more bytes than the message has.
    if (!mayBeVoiceDump(bytes.first(std::min(bytes.size(), VoiceHeaderSize)))) return "it is not a QS300 voice dump";
    // Passing this also makes the read at VoiceNumberAt below stay in range. Without a closing F7
    // the full length is unknown, hence "or more".
    if (message.size() != DumpSize || message.back() != 0xF7)
        return "a voice dump has " + std::to_string(DumpSize) + " bytes, this one " + std::to_string(message.size()) +
               (message.back() == 0xF7 ? "" : " or more");
    if (!isVoiceDump(bytes)) return "it holds bytes that are no MIDI data";
    if (!dumpChecksumValid(bytes)) return "its checksum is wrong";
    // The byte counts from 0: 31 is the last slot, and 32 is refused as user voice 33.
    if (message[VoiceNumberAt] >= BankVoices)
        return "it is for user voice " + std::to_string(message[VoiceNumberAt] + 1) + ", beyond the 32 of the bank";
    return {};
}

void VoiceReceiver::receive(const Bytes& message) {
    if (!enabled_()) return;  // received SysEx is dropped unless asked for
    if (const std::string why = refusal(message); !why.empty()) {
        status_.setCaption("A SysEx message came in at MIDI IN and changed nothing: " + why + ".");
        return;
    }
    const int slot = message[VoiceNumberAt];
    const bool edited = slot == session_.programNumber;
    // Taken before the store overwrites the slot, since onReceived hands it on as the former
    // content.
    const Bytes before = bank_.slotImage(slot);
    // Holds references to locals of receive, so asStep has to run it before returning.
    auto store = [&] {
        const Bytes slotBytes(message.begin() + DumpImageStart, message.begin() + DumpImageStart + DumpSlotBytes);
        for (std::size_t k = 0; k < slotBytes.size(); ++k) bank_.writeBankByte(slot, int(k), slotBytes[k]);
        bank_.updateVoiceName(slot);
        if (!edited) return;
        // The module follows the panel, as after a load.
        voice_.currentVoice = slotBytes;
        panel_.loadVoiceFromBank(bank_, slot);
        programmer_.renameBox.setText(bank_.voiceNames[slot]);
    };
    if (edited && asStep) asStep("Receive Voice", store);
    else store();
    if (onReceived) onReceived(slot, before);
    const std::string& name = bank_.voiceNames[slot];
    status_.setCaption("Received \"" + name + "\" into voice " + slotText(slot) +
                       (edited ? ", the voice edited." : "."));
}

}  // namespace velto
