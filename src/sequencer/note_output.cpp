/*
 * Builds the note messages, keeps a bit for each note that may sound, and uses those bits to end
 * notes. send goes straight to the link, while sendAt and sendOnTick go through the timed sender.
 * The methods that clear up flush that sender first, or a waiting note-on could leave after its
 * channel was silenced.
 */
#include "sequencer/note_output.h"

#include <algorithm>

#include "midi/messages.h"

namespace velto {

namespace {
bool isNoteOn(int status) { return (status & 0xF0) == 0x90; }
}  // namespace

NoteOutput::NoteOutput(MidiLink& midi, TimedSender& timed, const PeriodicTimer& timer)
    : midi_(midi), timed_(timed), timer_(timer) {}

// 130 becomes 118, and a negative number becomes 0.
int NoteOutput::playable(int note) {
    while (note > 127) note -= 12;
    return std::max(note, 0);
}

Bytes NoteOutput::message(int status, int note, int velocity) {
    note = playable(note);
    velocity = std::clamp(velocity, 0, 127);
    auto& channel = sounding_[status & 0x0F];
    // Marked when the message is built, not when it leaves, so a note still waiting already
    // counts. Velocity 0 clears the bit like a note-off.
    channel[note] = isNoteOn(status) && velocity > 0;
    return {std::uint8_t(status), std::uint8_t(note), std::uint8_t(velocity)};
}

void NoteOutput::send(int status, int note, int velocity) {
    const Bytes bytes = message(status, note, velocity);
    midi_.sendShortMessage(bytes[0], bytes[1], bytes[2]);
}

void NoteOutput::sendAt(int status, int note, int velocity, TimePoint when) {
    timed_.sendAt(message(status, note, velocity), when);
}

void NoteOutput::sendOnTick(int status, int note, int velocity) {
    timed_.sendAt(message(status, note, velocity), timer_.deadline());
}

void NoteOutput::allNotesOff(int channel) {
    sounding_.at(channel & 0x0F).reset();
    midi_.allNotesOff(channel);
}

void NoteOutput::stop(int channel) {
    timed_.flush();
    allNotesOff(channel);
    endOtherChannels(channel);
}

void NoteOutput::stopAll() {
    timed_.flush();
    // No channel is -1, so none is excepted.
    endOtherChannels(-1);
}

void NoteOutput::leaveFor(int channel) {
    timed_.flush();
    endOtherChannels(channel);
}

void NoteOutput::forgetAll() {
    timed_.flush();
    for (auto& channel : sounding_) channel.reset();
}

void NoteOutput::endOtherChannels(int except) {
    // Silent channels get no message; allNotesOff clears the bits of the others.
    for (int channel = 0; channel < PartCount; ++channel)
        if (channel != except && sounding_[channel].any()) allNotesOff(channel);
}

}  // namespace velto
