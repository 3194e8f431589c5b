#pragma once

// Undo and redo of the edited voice and the effects: one history per bank
// slot, kept in memory for the session, each at most Depth steps deep.
//
// The history lives in the core rather than in Qt's undo stack: the core
// links no Qt, so what makes a step and which bytes an undo sends are tested
// without a window, and a step is a plain change of the voice image, with no
// command class per control.
//
// It sees every action of the user as the controls run it (controls/
// actions.h): each outermost handler (a turn, a click, a menu command) and
// each knob gesture is one step, whichever control it came from, so a control
// the history was never told about is undoable too. All an action changed,
// through the handlers it set off, is kept as one change: the voice bytes that
// differ (address, old and new bytes), the effect cells and the module's part
// and drum settings that differ, and the edited slot's stored voice and name
// where they changed (a store, a voice load). A bank load keeps only the edited voice's change: the other 31 slots
// stay as the bank brought them. Code that changes the voice outside a
// control's handler (a voice received from MIDI IN, a voice applied from a
// library or an explorer) calls runStep or applyVoice, which make it one step
// the same way. The history's table of the controls it knows names their
// steps ("Undo FILTER EG RATE1") and says which only show (element
// selection), swap the voice shown (COMPARE) or save; any other control's
// step is named "Edit".
//
// A step belongs to the slot edited when it ends. A slot that comes back
// with another voice than it was left with (selecting a slot loads its stored
// voice) records that as a step of its own, so the edits made before leaving
// can be undone back into view.
//
// Undo and redo put the bytes back and set the panel from them through the
// controls' own handlers, as an element selection does, then send the edit
// ending at the last changed byte, or the whole voice where its length or the
// element switch changed; effect cells are set through their lists and knobs,
// which send them. Everything goes through the output queue, so the module
// ends equal to the panel.
//
// Edits are never lost without a word. While the edited voice differs from
// what its slot's last selection, load or store left, the preset readout is
// marked (the panel may change a selected voice, holding its values within
// their ranges, so the stored voice itself is no measure). A selection or a
// load that puts another voice in its place leaves the edits in the slot's
// history (come back to the slot and Undo brings them back), and the status
// bar says so; closing the window, which ends the history, asks first.
//
// An edit while COMPARE is down first releases it, and says so in the status
// bar, so that nothing is edited unseen; so does Save Voice, which saves the
// edited voice. A control not in the table that changes the voice COMPARE
// shows has its change carried into the edited voice.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "controls/actions.h"
#include "controls/controls.h"
#include "controls/dialogs.h"
#include "editor/voice_panel.h"
#include "effects/effects_panel.h"
#include "history/compare.h"
#include "history/image_change.h"
#include "midi/midi_link.h"
#include "module/module_setup.h"
#include "programmer/programmer.h"
#include "programmer/voice_files.h"
#include "voice/bank.h"
#include "voice/session.h"
#include "voice/voice_image.h"

namespace velto {

class EditHistory : private ActionObserver {
public:
    static constexpr std::size_t Depth = 1000;  // steps kept per slot; the oldest go first

    EditHistory(MidiLink& midi, Session& session, VoiceImage& voice, Bank& bank, VoicePanel& panel,
                EffectsPanel& effects, ModuleSetup& module, Programmer& programmer, VoiceFiles& files, Label& status);
    ~EditHistory() override;
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    Compare compare;
    // Raised after each step, gesture begin and end, undo, redo and COMPARE:
    // the edited voice, or the one shown, may have changed.
    std::function<void()> onStep;
    // Edit menu: "Undo …" and "Redo …" name the step they take back or again.
    MenuItem editMenu{"E&dit"};
    MenuItem undoItem{"Undo"};
    MenuItem redoItem{"Redo"};
    MenuItem separator{"-"};

    // From the end of start-up on, edits are steps; the voice now edited is where undo stops.
    void startTracking();
    // Runs `action`, which may change the edited voice, the effects and the
    // slot's stored voice, as one step named `name`, COMPARE released first.
    // Inside a control's action it is part of that action's step, which then
    // takes this name.
    void runStep(const std::string& name, const std::function<void()>& action);
    // `image` becomes the edited voice as one step named `name`: the panel
    // shows it and the module gets it as the edited slot's whole voice.
    void applyVoice(const std::string& name, const Bytes& image);
    // Runs `change` as one step, or as part of the gesture `source` began.
    void runStep(const void* source, const std::string& name, const std::function<void()>& change);
    // A gesture (a knob's turn, a drag): every step of `source` until it ends
    // is one, named `name`. A knob's own gestures come here by themselves.
    void beginGesture(const void* source, std::string name);
    void endGesture(const void* source);
    void undo() { travel(true); }
    void redo() { travel(false); }

    // Before the window closes, where edits are not stored: they would go
    // with the history, so the user stores them into the bank (or before any
    // bank saves the edited voice), lets them go, or stays. False: stay.
    bool mayDiscardEdits(Dialogs& dialogs);

    // Steps the edited slot can undo.
    std::size_t undoCount() const;
    // The memory the slot's history holds: its steps both ways and the image it follows.
    std::size_t bytesHeld(int slot) const;

private:
    enum class Kind {
        Edit,      // changes the voice or the effects: releases COMPARE first
        View,      // shows another element: kept if it changes a byte, COMPARE stays down
        Compare,   // swaps the voice shown: no step
        Save,      // saves the edited voice: releases COMPARE first, no step
        BankLoad,  // keeps the edited voice's change, not the bank's
        Other,     // not in the table: its change, if any, is a step
    };
    struct CellChange {
        std::uint16_t cell;
        std::int16_t before, after;
    };
    struct StoredVoice {
        Bytes image;
        std::string name;
    };
    struct StoredChange {
        int slot;
        ImageChange image;
        std::string nameBefore, nameAfter;
    };
    struct Step {
        std::string name;
        ImageChange voice;
        std::vector<CellChange> effects;
        std::unique_ptr<StoredChange> stored;
        bool empty() const { return voice.empty() && effects.empty() && !stored; }
        std::size_t bytesHeld() const;
    };
    struct SlotHistory {
        Bytes tracked;  // the edited voice as the last step left it
        Bytes clean;    // the voice as the slot's last selection, load or store left it
        bool known = false;
        std::deque<Step> done, undone;
    };
    struct Gesture {
        const void* source;
        std::string name;
    };
    using NameOf = std::function<std::string()>;
    // Repeats the user's change of a control on the edited voice after COMPARE
    // let go: true when the control's handler is still to run.
    using Again = std::function<bool()>;
    struct Known {
        NameOf name;
        Kind kind;
        std::function<Again()> capture;  // what the control holds as its action begins
    };
    struct Open {
        const Observed* source;
        Kind kind;
        int slot;
        StoredVoice storedBefore;
        Bytes shownBefore;                      // the voice COMPARE shows, while it is down
        std::optional<Bytes> editsBefore = {};  // edits not stored that a selection or load may replace
    };

    // The table of the controls the history knows.
    void know(Observed& control, NameOf name, Kind kind = Kind::Edit, std::function<Again()> capture = {});
    void know(KnobControl& knob, NameOf name);
    void know(ScrollBar& bar, const std::string& name);
    void know(CheckBox& box, const std::string& name);
    void know(ListControl& list, const std::string& name);
    void know(OptionGroup& group, const std::string& name, Kind kind);
    void know(ScrollBar& bar, const char* name) { know(bar, std::string(name)); }
    void knowVoicePanel();
    void knowEffects();
    void knowModule();
    Kind kindOf(const Observed& source) const;
    std::string nameOf(const Observed& source, const std::string& stepName = {}) const;

    bool actionBegins(Observed& source) override;
    void actionEnds(Observed& source) override;
    void gestureBegins(KnobControl& knob) override;
    void gestureEnds(KnobControl& knob) override;
    void carryShownChange(const Bytes& shownBefore);

    void commitGesture();
    // What changed since the last step becomes a step of the slot edited now.
    // True when it made a step.
    bool commit(const std::string& name, const std::optional<StoredVoice>& storedBefore, int storedSlot);
    void push(SlotHistory& history, Step step);
    void releaseCompare(const char* why);
    // Whether the slot's edited voice was changed since its last selection, load or store.
    bool hasUnstoredEdits(int slot) const;
    std::vector<int> slotsWithUnstoredEdits() const;
    // After an action: where it left the voice clean, and where it replaced edits not stored.
    void noteEdits(const Observed& source, const Open& open);
    void travel(bool back);
    void put(const Step& step, ImageChange::Side side);
    // The effects' cells come first, then the module's part and drum settings.
    void putSettings(const std::vector<CellChange>& changes, ImageChange::Side side);
    void putStored(const StoredChange& change, ImageChange::Side side);
    // The history follows the voice and effects as they stand.
    void follow();
    void showSteps();

    std::vector<std::int16_t> settingCells();
    StoredVoice storedVoice(int slot) const;
    SlotHistory& current() { return slots_.at(std::size_t(session_.programNumber)); }
    const SlotHistory& current() const { return slots_.at(std::size_t(session_.programNumber)); }

    MidiLink& midi_;
    Session& session_;
    VoiceImage& voice_;
    Bank& bank_;
    VoicePanel& panel_;
    EffectsPanel& effects_;
    ModuleSetup& module_;
    Programmer& programmer_;
    VoiceFiles& files_;
    Label& status_;
    // The selections and loads that put another voice where the edited one was.
    std::set<const Observed*> replacing_;

    std::array<SlotHistory, BankVoices> slots_;
    std::vector<std::int16_t> settingsTracked_;
    std::map<const Observed*, Known> known_;
    Observed stepSource_;             // the source of runStep's actions
    Observed gestureStepSource_;      // the source of runStep's changes within an open gesture
    std::string stepName_;            // the name runStep gives the action it runs in
    std::optional<Gesture> gesture_;  // open from a knob's gesture begin to its end
    std::optional<Open> open_;        // the action running now
    bool tracking_ = false;
    bool replaying_ = false;  // undo, redo or COMPARE set the panel: nothing they set off is a step
};

}  // namespace velto
