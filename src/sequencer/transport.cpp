/*
 * Runs the sequencer or the arpeggiator from one timer. The button and mode handlers switch the
 * timer, set the captions and end notes; tick then reads the mode and the captions to decide which
 * generator plays the next half step. The phase is carried from tick to tick, and each start
 * presets it to choose the half that comes first. Ticks never fall inside a handler, so none can
 * see the timer, captions and phase half changed.
 */
#include "sequencer/transport.h"

namespace velto {

Transport::Transport(PeriodicTimer& timer, const Session& session, NoteOutput& notes, StepSequencer& sequencer,
                     Arpeggiator& arpeggiator, MenuItem& modeMenu, std::vector<MenuItem*> patternItems)
    : timer_(timer),
      session_(session),
      notes_(notes),
      sequencer_(sequencer),
      arpeggiator_(arpeggiator),
      modeMenu_(modeMenu),
      patternItems_(std::move(patternItems)) {
    timer_.Tick = [this] { tick(); };
    startStop.onClick = [this] { startStopClick(); };
    arpRun.onClick = [this] {
        if (inMode(ArpeggiatorMode)) startArp();
    };
    runSeq.onClick = [this] { runSeqClick(); };
    seqSelect.onClick = [this](int mode) { modeClick(mode); };
}

// Ticks alternate on and off halves by their place on the grid, also when
// some were missed behind a busy window; a note whose off half was missed
// ends at the next on half, before the next note starts.
void Transport::tick() {
    // Read on every tick, so a turn of the knob takes effect from this tick's deadline.
    timer_.setPeriod(tempo.value());
    const bool sequencing = inMode(SequencerMode) && startStop.caption() == Stop;
    const bool arpeggiating = inMode(ArpeggiatorMode) && arpRun.caption() == Stop && arpeggiator_.count > 0;
    if (!sequencing && !arpeggiating) return;
    const auto half = [&](bool on) { sequencing ? sequencer_.tick(on) : arpeggiator_.tick(on); };
    const int missed = timer_.missed();
    // An odd number of missed ticks flips the half. If the last tick was an on half and one tick
    // was missed, the missed one was its off half and this is an on half again: the old note is
    // ended first, then the new one starts.
    const bool on = missed % 2 == 0 ? !tickPhase : tickPhase;
    const bool missedAnOffHalf = missed >= 2 || (missed == 1 && tickPhase);
    if (on && missedAnOffHalf) half(false);
    tickPhase = on;
    half(on);
}

void Transport::startSequencer() {
    startStop.setCaption(Stop);
    runSeq.setCaption(Stop);
    timer_.setEnabled(true);
    // The first tick turns this over and so is an on half: step 0 sounds one period after the
    // start.
    tickPhase = false;
    sequencer_.position = 0;
}

void Transport::startStopClick() {
    if (!inMode(SequencerMode)) return;
    // The caption decides here, where startArp and runSeqClick ask the timer.
    if (startStop.caption() != Start) {
        timer_.setEnabled(false);
        startStop.setCaption(Start);
        runSeq.setCaption(Start);
        sequencer_.transOff();
        notes_.stop(session_.currentPart);
    } else {
        startSequencer();
    }
    // Cleared on a start as well as on a stop, so a run begins untransposed.
    sequencer_.clearTransposes();
}

void Transport::startArp() {
    // One call both starts and stops; callers that mean only one of these must know the timer's
    // state.
    if (timer_.enabled()) {
        timer_.setEnabled(false);
        arpRun.setCaption(Start);
        runSeq.setCaption(Start);
        arpeggiator_.saveCount();
        notes_.stop(session_.currentPart);
        return;
    }
    timer_.setEnabled(true);
    arpeggiator_.start();
    arpRun.setCaption(Stop);
    runSeq.setCaption(Stop);
    tickPhase = true;  // the first tick is an off half
}

void Transport::runSeqClick() {
    if (timer_.enabled()) {
        sequencer_.transOff();
        sequencer_.clearTransposes();
        timer_.setEnabled(false);
        // Only an arpeggiator run has a count to save.
        if (inMode(SequencerMode)) {
            startStop.setCaption(Start);
        } else {
            arpRun.setCaption(Start);
            arpeggiator_.saveCount();
        }
        runSeq.setCaption(Start);
        notes_.stop(session_.currentPart);
    } else if (inMode(SequencerMode)) {
        startSequencer();
    } else {
        startArp();
    }
}

void Transport::modeClick(int mode) {
    // Stopped before anything else, whichever mode was running, so the newly selected mode waits
    // for its own start.
    timer_.setEnabled(false);
    if (mode == SequencerMode) {
        arpRun.setCaption(Start);
        runSeq.setCaption(Start);
        modeMenu_.setCaption("Sequencer");
    } else {
        startStop.setCaption(Start);
        runSeq.setCaption(Start);
        modeMenu_.setCaption("Arpeggiator");
    }
    for (MenuItem* item : patternItems_) item->setEnabled(mode == SequencerMode);
    sequencer_.transOff();
    notes_.stop(session_.currentPart);
    sequencer_.clearTransposes();
}

void Transport::allStart() {
    startStop.setCaption(Start);
    arpRun.setCaption(Start);
    runSeq.setCaption(Start);
}

void Transport::toIdle() {
    timer_.setEnabled(false);
    allStart();
    // Idle ends notes through stopAll, while the other stops name only the current part.
    notes_.stopAll();
}

void Transport::recaptionIdle() {
    if (timer_.enabled()) return;
    (inMode(ArpeggiatorMode) ? arpRun : startStop).setCaption(Start);
    runSeq.setCaption(Start);
}

void Transport::stopForStore() {
    if (!timer_.enabled()) return;
    timer_.setEnabled(false);
    allStart();
    arpeggiator_.position = 1;
    notes_.stop(session_.currentPart);
}

}  // namespace velto
