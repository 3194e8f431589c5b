#pragma once

// Every note the sequencer, the arpeggiator, the keyboard picture and the
// MIDI input play goes out here, so that one place knows which notes may
// still sound and can end them all: a stop, a mode switch or a return to
// idle leaves nothing hanging, also on a part the user has since left.

#include <array>
#include <bitset>

#include "midi/midi_link.h"
#include "sequencer/periodic_timer.h"
#include "sequencer/timed_sender.h"
#include "voice/session.h"

namespace velto {

// The note and velocity of the last note played by the arpeggiator or the
// keyboard picture; both read and write it.
struct SharedNote {
    int note = 0;
    int velocity = 0;
};

class NoteOutput {
public:
    NoteOutput(MidiLink& midi, TimedSender& timed, const PeriodicTimer& timer);

    // A note number above 127 is no data byte: it is folded down by octaves
    // into range, so the note keeps its name and its note-off matches.
    static int playable(int note);

    // Note-on (0x90 + channel) or note-off (0x80 + channel), sent now.
    void send(int status, int note, int velocity);
    // The same, to leave at `when` (at once if that has passed).
    void sendAt(int status, int note, int velocity, TimePoint when);
    // The same, timed to the deadline of the tick being raised.
    void sendOnTick(int status, int note, int velocity);
    void allNotesOff(int channel);

    // A stop: what waits for its moment is dropped, All Notes Off goes to
    // `channel`, and then to every other channel where a note may sound.
    void stop(int channel);
    // The same without a channel of its own: only where notes may sound.
    void stopAll();
    // The part changed to `channel`: what waits is dropped and every other
    // channel where a note may sound is ended, since a timed note released
    // after the part selection's own All Notes Off would hang there.
    void leaveFor(int channel);
    // Panic ends every channel itself: drop what waits and forget what sounds.
    void forgetAll();

    bool mayBeSounding(int channel) const { return sounding_.at(channel & 0x0F).any(); }

private:
    Bytes message(int status, int note, int velocity);
    void endOtherChannels(int except);

    MidiLink& midi_;
    TimedSender& timed_;
    const PeriodicTimer& timer_;
    std::array<std::bitset<128>, PartCount> sounding_;
};

}  // namespace velto
