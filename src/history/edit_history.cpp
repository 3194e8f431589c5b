/*
 * Turns what the user does into undo steps by comparing state, not by having each control describe
 * its change. An action (actionBegins to actionEnds) or a gesture (beginGesture to endGesture)
 * ends in commit(), which compares the voice, the settings and, for an action, the stored slot
 * with what was held before, then pushes the difference. Voices are tracked per slot, the effect
 * and module settings once for all slots. travel() moves a step between the done and undone stacks
 * and put() writes one side of it back. Any path that changes state outside a step must call
 * follow(), or the next step picks that change up as its own.
 */
#include "history/edit_history.h"

#include <utility>

#include "controls/number_text.h"
#include "editor/scaling_geometry.h"
#include "voice/address_map.h"
#include "voice/voice_dump.h"

namespace velto {

using effects::Block;
using Side = ImageChange::Side;

namespace {

constexpr const char* CompareReleased = "COMPARE released: the edit goes into the edited voice";
constexpr const char* CompareReleasedToSave = "COMPARE released: the edited voice is saved";

// Runs `end` when it goes out of scope.
template <typename F>
struct AtEnd {
    F end;
    ~AtEnd() { end(); }
};
// AtEnd is an aggregate with no constructor to deduce F from, so before C++20 this guide is what
// lets travel() write AtEnd with a bare lambda.
template <typename F>
AtEnd(F) -> AtEnd<F>;

std::size_t heapBytes(const std::string& text) {
    // A short string may live inside the string object itself, which sizeof already counts. Its
    // data pointer then falls within the object's own bytes, and no heap is added; otherwise the
    // capacity plus the terminating zero is.
    const char* inside = reinterpret_cast<const char*>(&text);
    const bool small = text.data() >= inside && text.data() < inside + sizeof text;
    return small ? 0 : text.capacity() + 1;
}

std::string effectKnobName(EffectsPanel& effects, Block block, const effects::Cell& cell) {
    std::string name;
    if (cell.label >= 0) name = effects.captionLabel(block, cell.label).caption();
    else if (cell.role == effects::Role::Return) name = effects.returnCaption.caption();
    else if (cell.role == effects::Role::Pan) name = effects.panCaption.caption();
    else name = effects.sendCaption.caption();
    // A blank caption would leave the step without a useful name, so the parameter's number stands
    // in for it.
    if (name.empty()) name = "PARAMETER " + std::to_string(cell.parameter);
    // "REVERB SEND", "CHORUS LFO FREQ"; "REVERB TIME" says its block already.
    const std::string blockName(effects::info(block).caption);
    return name.rfind(blockName, 0) == 0 ? name : blockName + " " + name;
}

}  // namespace

EditHistory::EditHistory(MidiLink& midi, Session& session, VoiceImage& voice, Bank& bank, VoicePanel& panel,
                         EffectsPanel& effects, ModuleSetup& module, Programmer& programmer, VoiceFiles& files,
                         Label& status)
    : compare(voice, session, bank, panel),
      midi_(midi),
      session_(session),
      voice_(voice),
      bank_(bank),
      panel_(panel),
      effects_(effects),
      module_(module),
      programmer_(programmer),
      files_(files),
      status_(status),
      replacing_{&programmer.voiceSelect, &programmer.voiceList, &programmer.partSelect,
                 &files.loadBankItem,     &files.loadPresetItem, &files.loadSysExItem} {
    editMenu.setItems({&undoItem, &redoItem, &separator, &compare.menuItem});
    undoItem.onClick = [this] { undo(); };
    redoItem.onClick = [this] { redo(); };
    // Wraps a fixed text as a name function. Names that can change later are given as lambdas that
    // look them up when the step is named.
    auto named = [](std::string name) { return [name = std::move(name)] { return name; }; };
    know(compare.button, named(""), Kind::Compare);
    know(compare.menuItem, named(""), Kind::Compare);
    know(undoItem, named(""), Kind::View);
    know(redoItem, named(""), Kind::View);
    knowVoicePanel();
    knowEffects();
    knowModule();
    know(programmer_.voiceSelect, "Select Voice");
    know(programmer_.voiceList, "Select Voice");
    know(programmer_.partSelect, "Select Channel");
    know(programmer_.storeButton, named("Store Voice"));
    know(files.loadBankItem, named(files.loadBankItem.caption()), Kind::BankLoad);
    know(files.loadPresetItem, named(files.loadPresetItem.caption()));
    know(files.loadSysExItem, named(files.loadSysExItem.caption()));
    know(files.saveVoiceItem, named(""), Kind::Save);
    // Only now, with the table filled, does the watching start: a control missing from it would be
    // taken for Kind::Other. The destructor ends the watching.
    watchActions(*this);
    showSteps();
}

EditHistory::~EditHistory() { unwatchActions(*this); }

// ---- the controls the history knows

void EditHistory::knowVoicePanel() {
    for (auto& [id, knob] : panel_.boundKnobs) {
        const VoiceKnob& row = knobRow(id);
        know(knob, [name = std::string(row.section) + " " + row.caption] { return name; });
    }
    know(panel_.waveBank, "OSCILLATOR BANK");
    know(panel_.waveIndex, "OSCILLATOR WAVEFORM");
    know(panel_.waveList, "OSCILLATOR WAVEFORM");
    know(panel_.keySync, "LFO SYNC");
    know(panel_.elementSwitch, "ELEMENT ON/OFF", Kind::Edit);
    know(panel_.elementSelect, "ELEMENT SELECT", Kind::View);
    for (auto& [interval, button] : panel_.intervalButtons)
        know(button, [name = "INTERVAL " + button.caption()] { return name; });
    for (MenuItem& item : panel_.utilityItems) know(item, [name = item.caption()] { return name; });
    // The name is read when the step is made, since scalingBlock may by then be another block than
    // at construction.
    know(panel_.scalingPicture,
         [this] { return std::string(scalingAddresses(panel_.scalingBlock).caption) + " SCALING"; });
}

void EditHistory::knowEffects() {
    for (Block block : effects::Blocks) {
        const std::string caption(effects::info(block).caption);
        know(effects_.list(block), caption + " TYPE");
        // effectKnobName() runs at naming time as well, because a knob's caption can change with
        // the block's type.
        for (const effects::Cell& cell : effects::info(block).grid)
            know(effects_.knob(block, cell), [this, block, cell] { return effectKnobName(effects_, block, cell); });
    }
    struct Presets {
        std::array<MenuItem, 10>& items;
        const char* name;
    };
    for (const Presets& presets :
         {Presets{effects_.reverbPresetItems, "Reverb Preset"}, Presets{effects_.chorusPresetItems, "Chorus Preset"},
          Presets{effects_.variationPresetItems, "Variation Preset"}})
        for (MenuItem& item : presets.items) know(item, [name = std::string(presets.name)] { return name; });
    for (MenuItem& item : effects_.loadEffectItems) know(item, [name = item.caption()] { return name; });
}

// Part and drum knobs, named as the views print them ("Part 3 VOLUME").
void EditHistory::knowModule() {
    for (int part = 0; part < PartCount; ++part)
        for (std::size_t row = 0; row < MultiPart::ParameterCount; ++row)
            know(module_.multiPart.knobs[std::size_t(part)][row],
                 [name = "Part " + std::to_string(part + 1) + " " + std::string(MultiPartParameters[row].caption)] {
                     return name;
                 });
    for (std::size_t row = 0; row < DrumSetup::ParameterCount; ++row)
        know(module_.drumSetup.knobs[row],
             [name = "Drum " + std::string(DrumSetupParameters[row].caption)] { return name; });
    know(module_.loadButton, [] { return std::string("Load Module Setup"); });
}

void EditHistory::know(Observed& control, NameOf name, Kind kind, std::function<Again()> capture) {
    // Keyed by the control's address, so a control must stay where it is while the table is in
    // use. A second call for the same control replaces its entry.
    known_[&control] = Known{std::move(name), kind, std::move(capture)};
}

// A value control repeats the user's value; when the edited voice already
// holds it, setting it would raise nothing, so the handler runs instead.
void EditHistory::know(KnobControl& knob, NameOf name) {
    // The value is read while the knob still shows what the user set, because releasing COMPARE
    // puts the edited voice's value there. With 70 turned and 50 in the edited voice, the release
    // shows 50, then the returned function sets 70 and answers false, so the control's own handler
    // is not run a second time.
    know(knob, std::move(name), Kind::Edit, [&knob]() -> Again {
        const int value = knob.value();
        return [&knob, value] {
            if (knob.value() == value) return true;
            knob.setValue(value);
            return false;
        };
    });
}

void EditHistory::know(ScrollBar& bar, const std::string& name) {
    know(
        bar, [name] { return name; }, Kind::Edit,
        [&bar]() -> Again {
            const int value = bar.value();
            return [&bar, value] {
                if (bar.value() == value) return true;
                bar.setValue(value);
                return false;
            };
        });
}

void EditHistory::know(CheckBox& box, const std::string& name) {
    know(
        box, [name] { return name; }, Kind::Edit,
        [&box]() -> Again {
            const bool checked = box.checked();
            return [&box, checked] {
                if (box.checked() == checked) return true;
                box.setChecked(checked);
                return false;
            };
        });
}

void EditHistory::know(ListControl& list, const std::string& name) {
    know(
        list, [name] { return name; }, Kind::Edit,
        [&list]() -> Again {
            const int index = list.selected();
            return [&list, index] {
                // Unlike a knob or check box, a list is selected again even if the index already
                // matches, so the answer is false in both cases. The option group below does the
                // same.
                list.select(index);
                return false;
            };
        });
}

void EditHistory::know(OptionGroup& group, const std::string& name, Kind kind) {
    know(
        group, [name] { return name; }, kind,
        [&group]() -> Again {
            const int index = group.selected();
            return [&group, index] {
                group.select(index);
                return false;
            };
        });
}

EditHistory::Kind EditHistory::kindOf(const Observed& source) const {
    // stepSource_ stands for a runStep() call that no control started. It has no table entry, yet
    // it must count as an edit so that COMPARE is released for it.
    if (&source == &stepSource_) return Kind::Edit;
    const auto found = known_.find(&source);
    return found == known_.end() ? Kind::Other : found->second.kind;
}

std::string EditHistory::nameOf(const Observed& source, const std::string& stepName) const {
    // A name given by runStep() wins over the control's own.
    if (!stepName.empty()) return stepName;
    const auto found = known_.find(&source);
    return found == known_.end() ? "Edit" : found->second.name();
}

// ---- actions and gestures

bool EditHistory::actionBegins(Observed& source) {
    // Before startTracking() and during a replay the control's handler still runs, which is what
    // true means here, but no action is opened and so nothing is recorded.
    if (!tracking_ || replaying_) return true;
    const Kind kind = kindOf(source);
    // A turn within its own gesture, a change runStep adds to one, or a
    // control the table does not know (a slider that drives a drag): part of
    // the gesture's step.
    if (gesture_ && (gesture_->source == &source || &source == &gestureStepSource_ || kind == Kind::Other)) return true;
    // An action from elsewhere ends the running gesture first; otherwise the changes of both would
    // end up in one step.
    commitGesture();
    // Taken before the handler runs, since the action may select another slot. The stored voice is
    // compared, and the notice about edits left behind worded, for the slot the action began in.
    const int slot = session_.programNumber;
    if (kind == Kind::Compare) {
        open_ = Open{&source, kind, slot, {}, {}};
        // Stays set until actionEnds() sees the same source, so it spans everything the COMPARE
        // handler sets off.
        replaying_ = true;  // COMPARE sets the panel: nothing it sets off is a step
        return true;
    }
    // The shown voice is copied only while COMPARE is down, for the one case that needs it:
    // actionEnds() checking whether an unknown control changed it.
    open_ = Open{&source, kind, slot, storedVoice(slot), compare.down() ? voice_.currentVoice : Bytes()};
    if (replacing_.contains(&source) && hasUnstoredEdits(slot)) open_->editsBefore = compare.editedVoice();
    if (!compare.down() || kind == Kind::View || kind == Kind::Other) return true;
    if (kind == Kind::Save) {
        releaseCompare(CompareReleasedToSave);
        return true;
    }
    const auto found = known_.find(&source);
    // Capture must come before the release, which overwrites the controls with the edited voice.
    // Without a capture function, as for a menu item, the handler simply runs afterwards on the
    // edited voice.
    const Again again = found != known_.end() && found->second.capture ? found->second.capture() : Again();
    releaseCompare(CompareReleased);
    open_->shownBefore.clear();
    return again ? again() : true;
}

void EditHistory::actionEnds(Observed& source) {
    // Taken out before any early return, so that a name left by runStep() cannot stick to a later
    // action.
    const std::string stepName = std::exchange(stepName_, {});
    if (!open_ || open_->source != &source) return;
    Open open = std::move(*open_);
    open_.reset();
    if (open.kind == Kind::Compare) {
        replaying_ = false;
        // Taking the returned voice as the new baseline keeps COMPARE from showing up as a change
        // in the next step.
        if (!compare.down()) follow();  // the edited voice is back, as its element switch left it
        showSteps();
        return;
    }
    if (open.kind == Kind::Other && compare.down() && voice_.currentVoice != open.shownBefore)
        carryShownChange(open.shownBefore);
    const std::optional<StoredVoice> storedBefore =
        open.kind == Kind::BankLoad ? std::nullopt : std::optional<StoredVoice>(std::move(open.storedBefore));
    // Must run before noteEdits(): commit() brings the tracked voice up to date, and after a bank
    // load noteEdits() works from tracked voices. A bank load passes no stored voice, so its step
    // does not hold the slot's old stored image.
    const bool stepped = commit(nameOf(source, stepName), storedBefore, open.slot);
    noteEdits(source, open);
    if (stepped || open.kind != Kind::Other) showSteps();
}

void EditHistory::noteEdits(const Observed& source, const Open& open) {
    if (compare.down()) return;
    // clean is the image hasUnstoredEdits() measures against. It moves when a control has replaced
    // the voice, or when the slot's stored image equals the voice, as after a store. An edit
    // turned back by hand to the stored values therefore counts as no edit.
    if (replacing_.contains(&source) || bank_.slotImage(session_.programNumber) == voice_.currentVoice)
        current().clean = voice_.currentVoice;
    // A new bank: what other slots held is in their histories, not to be stored into it.
    if (open.kind == Kind::BankLoad)
        for (SlotHistory& other : slots_) other.clean = other.tracked;
    // The edits are not lost where they were stored, or where the voice they are in stays.
    const auto& before = open.editsBefore;
    // Three things must hold for the notice: there were unstored edits, the voice they were in is
    // no longer the one being edited, and the old slot's stored image is not that voice. Slots
    // count from 0, their printed numbers from 1.
    if (before && (session_.programNumber != open.slot || compare.editedVoice() != *before) &&
        bank_.slotImage(open.slot) != *before)
        status_.setCaption("The edits to PRESET" + numberText(open.slot + 1) +
                           " that were not stored stay in its history: with it selected, Undo brings them back.");
}

// A control the table does not know changed the voice COMPARE shows: the
// change goes into the edited voice, which comes back with it.
void EditHistory::carryShownChange(const Bytes& shownBefore) {
    // The difference must be taken before the release, which replaces currentVoice with the edited
    // voice. It is then applied on top of that voice, so only the bytes the control changed are
    // carried over and the user's other edits stay.
    const ImageChange change(shownBefore, voice_.currentVoice);
    voice_.currentVoice = shownBefore;  // what COMPARE shows is never edited
    releaseCompare(CompareReleased);
    change.apply(voice_.currentVoice, Side::After);
    panel_.onElementSelected(panel_.elementSelect.selected());
    panel_.selectElementSwitchFromVoice();  // its handler sends the whole voice
}

// A knob the table does not know (the tempo, the glide) leaves COMPARE down:
// a turn of it that changes the shown voice is carried at its action's end.
void EditHistory::gestureBegins(KnobControl& knob) {
    // A knob that is not an edit opens no gesture, but it still closes one left open by another
    // control, so that the two do not share a step.
    if (kindOf(knob) == Kind::Edit) beginGesture(&knob, nameOf(knob));
    else if (tracking_ && !replaying_) commitGesture();
}

void EditHistory::gestureEnds(KnobControl& knob) { endGesture(&knob); }

void EditHistory::beginGesture(const void* source, std::string name) {
    // Within an action no gesture starts, since the action's own commit covers the change.
    if (!tracking_ || replaying_ || inAction()) return;
    commitGesture();
    // Released before the gesture opens, so that the turn works on the edited voice from its first
    // value.
    if (compare.down()) releaseCompare(CompareReleased);
    gesture_ = Gesture{source, std::move(name)};
    showSteps();
}

void EditHistory::endGesture(const void* source) {
    // A gesture may already have been closed by another control's action; its late end then finds
    // no match and does nothing.
    if (!gesture_ || gesture_->source != source) return;
    commitGesture();
    showSteps();
}

void EditHistory::runStep(const void* source, const std::string& name, const std::function<void()>& change) {
    // Without a running gesture of this source the change becomes a step of its own. With one,
    // gestureStepSource_ makes actionBegins() return before opening an action, so actionEnds()
    // commits nothing and the change waits for the gesture's commit.
    if (!gesture_ || gesture_->source != source) return runStep(name, change);
    if (inAction()) change();  // the gesture keeps its own name
    else runAction(gestureStepSource_, change);
}

void EditHistory::runStep(const std::string& name, const std::function<void()>& action) {
    // Set before the action runs. If runStep() is called inside another action, actionEnds() of
    // that outer action picks the name up for the whole step.
    stepName_ = name;
    if (inAction()) {  // part of the step of the action it runs in
        action();
        return;
    }
    runAction(stepSource_, action);
    stepName_.clear();
}

void EditHistory::applyVoice(const std::string& name, const Bytes& image) {
    runStep(name, [this, &image] { panel_.applyVoice(image); });
}

// ---- steps

void EditHistory::commitGesture() {
    if (!gesture_) return;
    const Gesture gesture = std::move(*gesture_);
    gesture_.reset();
    // Compares with the state at the last commit, however many changes lay between: a knob dragged
    // from 10 through 40 to 90 gives one step, 10 to 90. No stored voice is passed, so a gesture's
    // step does not include the bank.
    commit(gesture.name, std::nullopt, session_.programNumber);
}

bool EditHistory::commit(const std::string& name, const std::optional<StoredVoice>& storedBefore, int storedSlot) {
    // Returns without follow(), so the tracked voice stays that of the edited voice and the next
    // commit after a release compares with the right one.
    if (compare.down()) return false;  // the stored voice shows: nothing of it is kept
    SlotHistory& history = current();
    Step step;
    step.name = name;
    // A slot seen for the first time has no earlier voice, so loading one is no change. On a
    // return the slot's last tracked voice is compared with the one now loaded: if it was left
    // with unstored edits, the step holds that difference, which is how Undo brings them back.
    if (history.known) step.voice = ImageChange(history.tracked, voice_.currentVoice);
    const std::vector<std::int16_t> cells = settingCells();
    // Keeps just the settings that differ, each under its index in settingCells(). Both lists must
    // come from the same layout for an index to mean the same setting.
    for (std::size_t i = 0; i < cells.size() && i < settingsTracked_.size(); ++i)
        if (cells[i] != settingsTracked_[i]) step.effects.push_back({std::uint16_t(i), settingsTracked_[i], cells[i]});
    // bytesHeld() counts capacity, and a step may stay in the history for long, so the spare room
    // from push_back is given back.
    step.effects.shrink_to_fit();
    if (storedBefore) {
        StoredVoice after = storedVoice(storedSlot);
        if (after.image != storedBefore->image || after.name != storedBefore->name)
            step.stored = std::make_unique<StoredChange>(StoredChange{
                storedSlot, ImageChange(storedBefore->image, after.image), storedBefore->name, after.name});
    }
    // Runs even when the step turns out empty: a slot seen for the first time still needs its
    // baseline.
    follow();
    if (step.empty()) return false;
    push(history, std::move(step));
    return true;
}

void EditHistory::push(SlotHistory& history, Step step) {
    history.done.push_back(std::move(step));
    // Past Depth the oldest step is dropped. A new step also empties the undone stack, whose steps
    // started from a state that no longer exists.
    if (history.done.size() > Depth) history.done.pop_front();
    history.undone.clear();
}

void EditHistory::follow() {
    SlotHistory& history = current();
    history.tracked = voice_.currentVoice;
    history.known = true;
    settingsTracked_ = settingCells();
}

void EditHistory::releaseCompare(const char* why) {
    // Callers rely on the button's handler having run by the time this returns, with currentVoice
    // again the edited voice.
    compare.button.setChecked(false);
    status_.setCaption(why);
}

bool EditHistory::hasUnstoredEdits(int slot) const {
    if (!tracking_) return false;
    const SlotHistory& history = slots_.at(std::size_t(slot));
    if (!history.known) return false;
    // The selected slot is judged by the voice being edited, which lies aside while COMPARE is
    // down. The others are judged by the voice they were left with. A slot not yet visited has no
    // edits.
    return (slot == session_.programNumber ? compare.editedVoice() : history.tracked) != history.clean;
}

std::vector<int> EditHistory::slotsWithUnstoredEdits() const {
    std::vector<int> slots;
    for (int slot = 0; slot < int(BankVoices); ++slot)
        if (hasUnstoredEdits(slot)) slots.push_back(slot);
    return slots;
}

bool EditHistory::mayDiscardEdits(Dialogs& dialogs) {
    // Ends a running gesture so that its change is in the tracked voice before the slots are
    // gathered.
    commitGesture();
    const std::vector<int> slots = slotsWithUnstoredEdits();
    if (slots.empty()) return true;
    // The release comes before the questions, so whichever way the voice is then saved, it is the
    // edited voice and not the stored one that was shown.
    if (compare.down()) releaseCompare(CompareReleasedToSave);
    constexpr auto Question = Dialogs::Icon::Question;
    if (!session_.bankLoaded) {
        switch (
            dialogs.askYesNoCancel("The edited voice is not saved and is lost when Velto closes. Save it as "
                                   "SysEx first?",
                                   "Velto", Question)) {
            // With no bank loaded, a save to a file is what is offered. Its result is passed on,
            // so the caller gets true only if saveVoice() returns true; Cancel gives false too.
            case Dialogs::Answer::Yes: return files_.saveVoice();
            case Dialogs::Answer::No: return true;
            default: return false;
        }
    }
    std::string presets;
    // Joins the names with commas and a final "and": three slots read as first, second and third,
    // two as first and second, one stands alone.
    for (std::size_t i = 0; i < slots.size(); ++i)
        presets += (i == 0 ? "" : i + 1 == slots.size() ? " and " : ", ") + ("PRESET" + numberText(slots[i] + 1));
    const bool one = slots.size() == 1;
    const std::string question = presets + (one ? " holds edits" : " hold edits") +
                                 " not stored into the bank, lost when Velto closes. Store " + (one ? "it" : "them") +
                                 " first?";
    switch (dialogs.askYesNoCancel(question, "Velto", Question)) {
        case Dialogs::Answer::Yes: break;
        case Dialogs::Answer::No: return true;
        default: return false;
    }
    for (int slot : slots) {
        if (slot == session_.programNumber) programmer_.storeEditedVoice();
        else programmer_.storeVoice(slot, slots_.at(std::size_t(slot)).tracked);
    }
    // Needed before the loop below, which copies each slot's tracked voice into clean: the
    // selected slot's must first match the current voice.
    follow();
    for (int slot : slots) slots_.at(std::size_t(slot)).clean = slots_.at(std::size_t(slot)).tracked;
    showSteps();
    return true;
}

void EditHistory::startTracking() {
    tracking_ = true;
    compare.keepStartupVoice();
    // Gives the first commit something to compare with. Whatever set up the voice and settings
    // until now becomes the starting point and cannot be undone.
    follow();
    current().clean = voice_.currentVoice;
    showSteps();
}

// ---- undo and redo

void EditHistory::travel(bool back) {
    if (!tracking_) return;
    // A gesture still running becomes a step first, so Undo takes back exactly that gesture, the
    // one its caption names.
    commitGesture();
    if (compare.down()) releaseCompare(CompareReleased);
    SlotHistory& history = current();
    std::deque<Step>& from = back ? history.done : history.undone;
    std::deque<Step>& to = back ? history.undone : history.done;
    if (!from.empty()) {
        Step step = std::move(from.back());
        from.pop_back();
        {
            replaying_ = true;
            // Clears the flag even if put() throws; left set, it would stop all later recording.
            AtEnd replayed{[this] { replaying_ = false; }};
            put(step, back ? Side::Before : Side::After);
        }
        // The replay bypassed commit(), so the baseline is moved here; otherwise the next edit's
        // step would also contain the replayed change.
        follow();
        // No check against Depth is needed: push() leaves undone empty, and moving steps across
        // keeps the total the same.
        to.push_back(std::move(step));
    }
    showSteps();
}

void EditHistory::put(const Step& step, Side side) {
    if (step.stored) putStored(*step.stored, side);
    if (!step.voice.empty()) {
        // Only the bytes in the step are written. The panel is then refreshed from the voice, and
        // the module gets either the whole voice through the switch's handler or just the edit
        // through sendVoiceEdit().
        step.voice.apply(voice_.currentVoice, side);
        panel_.onElementSelected(panel_.elementSelect.selected());
        // The element switch follows its byte and sends the whole voice; so does a new length.
        if (step.voice.resizes() || step.voice.touches(boundAddress(Binding::ElementSwitch)))
            panel_.selectElementSwitchFromVoice();
        else sendVoiceEdit(midi_, voice_.currentVoice, session_.programNumber, step.voice.lastAddress());
    }
    putSettings(step.effects, side);
}

void EditHistory::putStored(const StoredChange& change, Side side) {
    // Works on a copy of the slot's image, turns it to the wanted side and stores it back together
    // with the name that belonged to it.
    Bytes image = bank_.slotImage(change.slot);
    change.image.apply(image, side);
    bank_.storeImage(change.slot, image);
    bank_.voiceNames.at(std::size_t(change.slot)) = side == Side::Before ? change.nameBefore : change.nameAfter;
    programmer_.renameBox.setText(bank_.voiceNames.at(std::size_t(change.slot)));
}

// The type first, so that its captions and bounds apply, then the knobs.
void EditHistory::putSettings(const std::vector<CellChange>& changes, Side side) {
    auto valueOf = [side](const CellChange& change) { return side == Side::Before ? change.before : change.after; };
    // first is the index of the current block's type, followed by its knobs. If the first block
    // had 10 knobs, its type would be cell 0, its knobs cells 1 to 10, and the next block would
    // start at 11. After the last block, first is where the module's settings begin.
    std::size_t first = 0;
    for (Block block : effects::Blocks) {
        const auto grid = effects::info(block).grid;
        for (const CellChange& change : changes)
            if (change.cell == first) effects_.list(block).select(valueOf(change));
        for (const CellChange& change : changes)
            if (change.cell > first && change.cell <= first + grid.size())
                effects_.knob(block, grid[change.cell - first - 1]).setValue(valueOf(change));
        first += grid.size() + 1;
    }
    for (const CellChange& change : changes)
        if (change.cell >= first) module_.setCell(change.cell - first, valueOf(change));
}

// Per block: the type's list index, then each knob of the grid; then the module's settings.
std::vector<std::int16_t> EditHistory::settingCells() {
    // The order here is the numbering that putSettings() decodes and that steps already held rely
    // on, so the two must change together.
    std::vector<std::int16_t> cells;
    EffectsPanel& effects = effects_;
    for (Block block : effects::Blocks) {
        cells.push_back(std::int16_t(effects.list(block).selected()));
        for (const effects::Cell& cell : effects::info(block).grid)
            cells.push_back(std::int16_t(effects.knob(block, cell).value()));
    }
    const std::vector<std::int16_t> module = module_.cells();
    cells.insert(cells.end(), module.begin(), module.end());
    return cells;
}

EditHistory::StoredVoice EditHistory::storedVoice(int slot) const {
    return {bank_.slotImage(slot), bank_.voiceNames.at(std::size_t(slot))};
}

void EditHistory::showSteps() {
    std::bitset<BankVoices> edited;
    for (int slot : slotsWithUnstoredEdits()) edited.set(std::size_t(slot));
    programmer_.markEdited(edited);
    const SlotHistory& history = current();
    const std::string pending = gesture_ ? gesture_->name : std::string();
    // A running gesture is named ahead of the last finished step, since travel() would commit it
    // and take it back first.
    const std::string undoing = !pending.empty() ? pending : history.done.empty() ? "" : history.done.back().name;
    const std::string redoing = history.undone.empty() ? "" : history.undone.back().name;
    undoItem.setCaption(undoing.empty() ? "Undo" : "Undo " + undoing);
    // An empty name means there is nothing to undo, so the item goes back to the plain caption and
    // is disabled. Before tracking starts it is disabled in any case.
    undoItem.setEnabled(tracking_ && !undoing.empty());
    redoItem.setCaption(redoing.empty() ? "Redo" : "Redo " + redoing);
    redoItem.setEnabled(tracking_ && !redoing.empty());
    if (onStep) onStep();
}

// ---- what is held

std::size_t EditHistory::undoCount() const { return current().done.size(); }

std::size_t EditHistory::Step::bytesHeld() const {
    // The size of the ImageChange inside the step is taken off because the voice's own bytesHeld()
    // is added in its place. The stored change below is reckoned the same way.
    std::size_t bytes = sizeof(Step) - sizeof(ImageChange) + voice.bytesHeld() + heapBytes(name) +
                        effects.capacity() * sizeof(CellChange);
    if (stored)
        bytes += sizeof(StoredChange) - sizeof(ImageChange) + stored->image.bytesHeld() +
                 heapBytes(stored->nameBefore) + heapBytes(stored->nameAfter);
    return bytes;
}

std::size_t EditHistory::bytesHeld(int slot) const {
    const SlotHistory& history = slots_.at(std::size_t(slot));
    // Counts the tracked voice and the steps of both stacks, so undoing a step moves its bytes
    // from one stack to the other without lowering the sum.
    std::size_t bytes = sizeof(SlotHistory) + history.tracked.capacity();
    for (const auto* steps : {&history.done, &history.undone})
        for (const Step& step : *steps) bytes += step.bytesHeld();
    return bytes;
}

}  // namespace velto
