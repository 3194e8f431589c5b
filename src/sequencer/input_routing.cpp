/*
 * Takes messages from the input port in batches, restores running status, and echoes them with
 * notes moved to the current part. onMessage starts readBatch, which passes each message to route
 * and posts itself again while any are left. route also records in held_ which keys are down on
 * which channel. The watch timer's lookAtDevice uses that record to end the notes when the open
 * device disappears.
 */
#include "sequencer/input_routing.h"

#include "midi/messages.h"

namespace velto {

namespace {
bool isChannelStatus(int status) { return status >= 0x80 && status < 0xF0; }
bool isRealTime(int status) { return status >= 0xF8; }
}  // namespace

InputRouting::InputRouting(InputPort& in, MidiLink& midi, const Session& session, NoteOutput& notes,
                           const PeriodicTimer& timer, Arpeggiator& arpeggiator, StepSequencer& sequencer, Poster post,
                           PeriodicTimer& watch, Label& status)
    : in_(in),
      midi_(midi),
      session_(session),
      notes_(notes),
      timer_(timer),
      arpeggiator_(arpeggiator),
      sequencer_(sequencer),
      post_(std::move(post)),
      watch_(watch),
      status_(status) {
    watch_.Tick = [this] { lookAtDevice(); };
}

void InputRouting::onMessage() {
    if (batchPosted_) return;  // the next batch already waits for its turn
    readBatch();
}

void InputRouting::readBatch() {
    for (int read = 0; read < BatchSize && in_.pending() > 0; ++read) {
        const ShortMessage message = in_.oldest();
        in_.dropOldest();
        route(message);
    }
    if (in_.pending() == 0) return;
    // Set before posting, so that messages arriving meanwhile do not start a second read. With 150
    // waiting, the turns take 64, 64 and 22.
    batchPosted_ = true;
    // The routing may be destroyed before the post runs; alive_ goes with it, and the expired
    // check comes before any member is touched.
    post_([this, alive = std::weak_ptr<int>(alive_)] {
        if (alive.expired()) return;
        batchPosted_ = false;
        readBatch();
    });
}

void InputRouting::route(ShortMessage message) {
    int s = message.status, d1 = message.data1, d2 = message.data2;
    // The port's status field then holds the first data byte: after 90, a message 3C 64 becomes 90
    // 3C 64. With no status to continue, it is dropped.
    if (s < 0x80) {  // data bytes under the running status
        if (runningStatus_ == 0) return;
        d2 = d1;
        d1 = s;
        s = runningStatus_;
    } else if (isChannelStatus(s)) {
        runningStatus_ = s;
    } else if (!isRealTime(s)) {
        // Real-time bytes never get here, since they may fall between messages without ending a
        // running status.
        runningStatus_ = 0;  // system common messages end a running status
    }
    if (s == 0xF0 || s == 0xF7) return;  // SysEx is not echoed
    const int part = session_.currentPart;
    const int kind = s & 0xF0;
    // Gets the channel the controller sent on, not the current part.
    if (kind == 0xB0 && takeControlChange && takeControlChange(s & 0x0F, d1, d2)) return;
    const bool noteOn = kind == 0x90;
    if (kind == 0x80) s = 0x80 + part;
    if (noteOn) {
        if (timer_.enabled()) {
            // Only the pitch class counts: note 62 gives 2. A note-on with velocity 0 sets it too,
            // but is not stored below.
            sequencer_.inputTranspose = d1 % 12;
            if (d2 > 0) arpeggiator_.storeNote(d1);
            notes_.allNotesOff(part);
        }
        s = 0x90 + part;
    }
    if (kind == 0x80 || noteOn) {
        // A released key is no longer held, whichever part its note began on.
        for (auto& channel : held_) channel[d1 & 0x7F] = false;
        // A note-on with velocity 0 is a release, so it leaves the key cleared.
        held_[part][d1 & 0x7F] = noteOn && d2 > 0;
        // At the moment it came in, so that what is played keeps its spacing.
        notes_.sendAt(s, d1, d2, message.time);
        return;
    }
    midi_.sendShortMessage(s, d1, d2);
}

void InputRouting::watchDevice() {
    watch_.setPeriod(WatchPeriod);
    watch_.setEnabled(true);
}

void InputRouting::lookAtDevice() {
    if (!in_.isOpen()) {
        watchedName_.clear();
        return;
    }
    // The first look at an open device only learns its name; comparison starts with the next one.
    if (watchedName_.empty()) {
        watchedName_ = in_.deviceName(in_.device());
        return;
    }
    const int devices = in_.deviceCount();
    // Compared by name, since device numbers can shift when another device is plugged in or
    // removed.
    for (int device = 0; device < devices; ++device)
        if (in_.deviceName(device) == watchedName_) return;
    status_.setCaption("The MIDI input \"" + watchedName_ + "\" went away; the notes it held were ended.");
    endHeldNotes();
    in_.close();
    watchedName_.clear();
}

void InputRouting::endHeldNotes() {
    for (int channel = 0; channel < PartCount; ++channel)
        for (int note = 0; note < 128; ++note)
            if (held_[channel][note]) notes_.send(0x80 + channel, note, 0);
    for (auto& channel : held_) channel.reset();
}

}  // namespace velto
