#pragma once

// Undo and redo of the edited voice and the effects: one history per bank
// slot, kept in memory for the session, each at most Depth steps deep.
//
// The history lives in the core rather than in Qt's undo stack: the core
// links no Qt, so what makes a step and which bytes an undo sends are tested
// without a window, and a step is a plain change of the voice image, with no
// command class per control.
//
// It sees the edits by wrapping the handlers of the controls that change the
// edited voice or the effects, so the subsystems know nothing of it. Each
// action of the user (a knob gesture, a click, a menu command) runs as one
// step, and all it changed, through the handlers it set off too, is kept as
// one change: the voice bytes that differ (address, old and new bytes), the
// effect cells that differ, and for a store or a voice load the slot's
// stored voice and name as well. A bank load keeps only the edited voice's
// change: the other 31 slots stay as the bank brought them.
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
// their ranges, so the stored voice itself is no measure). A selection or a load
// that puts another voice in its place leaves the edits in the slot's
// history (come back to the slot and Undo brings them back), and the status
// bar says so; closing the window, which ends the history, asks first.
//
// An edit while COMPARE is down first releases it, and says so in the status
// bar, so that nothing is edited unseen; so does Save Voice, which saves the
// edited voice.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "controls/dialogs.h"
#include "editor/voice_panel.h"
#include "effects/effects_panel.h"
#include "history/compare.h"
#include "history/image_change.h"
#include "midi/midi_link.h"
#include "programmer/programmer.h"
#include "programmer/voice_files.h"
#include "voice/bank.h"
#include "voice/session.h"
#include "voice/voice_image.h"

namespace velto {

class EditHistory {
public:
    static constexpr std::size_t Depth = 1000;  // steps kept per slot; the oldest go first

    EditHistory(MidiLink& midi, Session& session, VoiceImage& voice, Bank& bank, VoicePanel& panel,
                EffectsPanel& effects, Programmer& programmer, VoiceFiles& files, Label& status);
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    Compare compare;
    // Edit menu: "Undo …" and "Redo …" name the step they take back or again.
    MenuItem editMenu{"E&dit"};
    MenuItem undoItem{"Undo"};
    MenuItem redoItem{"Redo"};
    MenuItem separator{"-"};

    // From the end of start-up on, edits are steps; the voice now edited is where undo stops.
    void startTracking();
    // Runs `action`, which may change the edited voice and its stored voice, as one step.
    void runStep(const std::string& name, const std::function<void()>& action) {
        run(&action, Kind::Stores, name, action);
    }
    // Runs `change` as one step, or as part of the gesture `source` began.
    void runStep(const void* source, const std::string& name, const std::function<void()>& change) {
        run(source, Kind::Edit, name, change);
    }
    // A gesture (a knob's turn, a drag): every step of `source` until it ends is one.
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
        Edit,    // changes the voice or the effects: releases COMPARE first
        View,    // shows another element: kept if it changes a byte, COMPARE stays down
        Stores,  // also changes the slot's stored voice and name
    };
    struct CellChange {
        std::uint8_t cell;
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
    using Handler = std::function<void()>;
    using NameOf = std::function<std::string()>;

    // Each control's handler, wrapped so that it runs as one step.
    void wrap(KnobControl& knob, NameOf name);
    void wrap(ScrollBar& bar, std::string name);
    void wrap(CheckBox& box, std::string name);
    void wrap(ListControl& list, std::string name);
    void wrap(OptionGroup& group, std::string name, Kind kind);
    void wrap(MenuItem& item, std::string name, Kind kind);
    void wrap(Button& button, std::string name, Kind kind);
    void wrapCompare();
    void wrapSaveVoice(MenuItem& item);
    void wrapVoicePanel();
    void wrapEffects();

    // Runs `handler` as a step named `name`; with COMPARE down, an edit
    // releases it and then runs `again` (or the handler), which repeats the
    // user's action on the edited voice.
    void run(const void* source, Kind kind, const std::string& name, const Handler& handler, const Handler& again = {});
    void commitGesture();
    // What changed since the last step becomes a step of the slot edited now.
    void commit(const std::string& name, const std::optional<StoredVoice>& storedBefore, int storedSlot);
    void push(SlotHistory& history, Step step);
    void releaseCompare(const char* why);
    // Whether the slot's edited voice was changed since its last selection, load or store.
    bool hasUnstoredEdits(int slot) const;
    std::vector<int> slotsWithUnstoredEdits() const;
    void travel(bool back);
    void put(const Step& step, ImageChange::Side side);
    void putEffects(const std::vector<CellChange>& changes, ImageChange::Side side);
    void putStored(const StoredChange& change, ImageChange::Side side);
    // The history follows the voice and effects as they stand.
    void follow();
    void showSteps();

    std::vector<std::int16_t> effectCells();
    StoredVoice storedVoice(int slot) const;
    SlotHistory& current() { return slots_.at(std::size_t(session_.programNumber)); }
    const SlotHistory& current() const { return slots_.at(std::size_t(session_.programNumber)); }

    MidiLink& midi_;
    Session& session_;
    VoiceImage& voice_;
    Bank& bank_;
    VoicePanel& panel_;
    EffectsPanel& effects_;
    Programmer& programmer_;
    VoiceFiles& files_;
    Label& status_;
    // The selections and loads that put another voice where the edited one was.
    std::set<const void*> replacing_;

    std::array<SlotHistory, BankVoices> slots_;
    std::vector<std::int16_t> effectsTracked_;
    std::optional<Gesture> gesture_;  // open from a knob's gesture begin to its end
    bool tracking_ = false;
    bool replaying_ = false;  // an undo, redo or COMPARE sets the panel: its handlers make no step
    int depth_ = 0;           // steps open, the outermost one recording
};

}  // namespace velto
