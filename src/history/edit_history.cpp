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

std::size_t heapBytes(const std::string& text) {
    const char* inside = reinterpret_cast<const char*>(&text);
    const bool small = text.data() >= inside && text.data() < inside + sizeof text;
    return small ? 0 : text.capacity() + 1;
}

std::string effectKnobName(EffectsPanel& effects, Block block, const effects::Cell& cell) {
    std::string name;
    if (cell.label >= 0)
        name = effects.captionLabel(block, cell.label).caption();
    else if (cell.role == effects::Role::Return)
        name = effects.returnCaption.caption();
    else if (cell.role == effects::Role::Pan)
        name = effects.panCaption.caption();
    else
        name = effects.sendCaption.caption();
    if (name.empty()) name = "PARAMETER " + std::to_string(cell.parameter);
    // "REVERB SEND", "CHORUS LFO FREQ"; "REVERB TIME" says its block already.
    const std::string blockName(effects::info(block).caption);
    return name.rfind(blockName, 0) == 0 ? name : blockName + " " + name;
}

}  // namespace

EditHistory::EditHistory(MidiLink& midi, Session& session, VoiceImage& voice, Bank& bank, VoicePanel& panel,
                         EffectsPanel& effects, Programmer& programmer, VoiceFiles& files, Label& status)
    : compare(voice, session, bank, panel),
      midi_(midi),
      session_(session),
      voice_(voice),
      bank_(bank),
      panel_(panel),
      effects_(effects),
      programmer_(programmer),
      files_(files),
      status_(status),
      replacing_{&programmer.voiceSelect, &programmer.partSelect, &files.loadBankItem, &files.loadPresetItem,
                 &files.loadSysExItem} {
    editMenu.setItems({&undoItem, &redoItem, &separator, &compare.menuItem});
    undoItem.onClick = [this] { undo(); };
    redoItem.onClick = [this] { redo(); };
    wrapCompare();
    wrapVoicePanel();
    wrapEffects();
    wrap(programmer_.voiceSelect, "Select Voice");
    wrap(programmer_.partSelect, "Select Channel");
    wrap(programmer_.storeButton, "Store Voice", Kind::Stores);
    wrap(files.loadBankItem, files.loadBankItem.caption(), Kind::Edit);
    wrap(files.loadPresetItem, files.loadPresetItem.caption(), Kind::Stores);
    wrap(files.loadSysExItem, files.loadSysExItem.caption(), Kind::Stores);
    wrapSaveVoice(files.saveVoiceItem);
    showSteps();
}

// Saving writes the edited voice: with COMPARE down it is released first, as
// an edit releases it, so the panel shows what the file gets.
void EditHistory::wrapSaveVoice(MenuItem& item) {
    item.onClick = [this, handler = item.onClick] {
        if (compare.down()) releaseCompare(CompareReleasedToSave);
        if (handler) handler();
    };
}

// ---- wrapping the handlers

void EditHistory::wrapVoicePanel() {
    for (auto& [id, knob] : panel_.boundKnobs) {
        const VoiceKnob& row = knobRow(id);
        wrap(knob, [name = std::string(row.section) + " " + row.caption] { return name; });
    }
    wrap(panel_.waveBank, "OSCILLATOR BANK");
    wrap(panel_.waveIndex, "OSCILLATOR WAVEFORM");
    wrap(panel_.waveList, "OSCILLATOR WAVEFORM");
    wrap(panel_.keySync, "LFO SYNC");
    wrap(panel_.elementSwitch, "ELEMENT ON/OFF", Kind::Edit);
    wrap(panel_.elementSelect, "ELEMENT SELECT", Kind::View);
    for (auto& [interval, button] : panel_.intervalButtons) wrap(button, "INTERVAL " + button.caption(), Kind::Edit);
    for (MenuItem& item : panel_.utilityItems) wrap(item, item.caption(), Kind::Edit);
    panel_.runScalingDrop = [this](const Handler& drop) {
        run(&panel_.scalingPicture, Kind::Edit,
            std::string(scalingAddresses(panel_.scalingBlock).caption) + " SCALING", drop);
    };
}

void EditHistory::wrapEffects() {
    for (Block block : effects::Blocks) {
        const std::string caption(effects::info(block).caption);
        wrap(effects_.list(block), caption + " TYPE");
        for (const effects::Cell& cell : effects::info(block).grid)
            wrap(effects_.knob(block, cell), [this, block, cell] { return effectKnobName(effects_, block, cell); });
    }
    struct Presets {
        std::array<MenuItem, 10>& items;
        const char* name;
    };
    for (const Presets& presets : {Presets{effects_.reverbPresetItems, "Reverb Preset"},
                                   Presets{effects_.chorusPresetItems, "Chorus Preset"},
                                   Presets{effects_.variationPresetItems, "Variation Preset"}})
        for (MenuItem& item : presets.items) wrap(item, presets.name, Kind::Edit);
    for (MenuItem& item : effects_.loadEffectItems) wrap(item, item.caption(), Kind::Edit);
}

void EditHistory::wrap(KnobControl& knob, NameOf name) {
    knob.onChange = [this, &knob, name, handler = knob.onChange] {
        const int value = knob.value();
        run(&knob, Kind::Edit, name(), handler, [&knob, value, &handler] {
            if (knob.value() != value) knob.setValue(value);
            else if (handler) handler();
        });
    };
    knob.onGestureBegin = [this, &knob, name] { beginGesture(&knob, name()); };
    knob.onGestureEnd = [this, &knob] { endGesture(&knob); };
}

void EditHistory::wrap(ScrollBar& bar, std::string name) {
    bar.onChange = [this, &bar, name, handler = bar.onChange] {
        const int value = bar.value();
        run(&bar, Kind::Edit, name, handler, [&bar, value, &handler] {
            if (bar.value() != value) bar.setValue(value);
            else if (handler) handler();
        });
    };
}

void EditHistory::wrap(CheckBox& box, std::string name) {
    box.onClick = [this, &box, name, handler = box.onClick] {
        const bool checked = box.checked();
        run(&box, Kind::Edit, name, handler, [&box, checked, &handler] {
            if (box.checked() != checked) box.setChecked(checked);
            else if (handler) handler();
        });
    };
}

void EditHistory::wrap(ListControl& list, std::string name) {
    list.onClick = [this, &list, name, handler = list.onClick] {
        const int index = list.selected();
        run(&list, Kind::Edit, name, handler, [&list, index] { list.select(index); });
    };
}

void EditHistory::wrap(OptionGroup& group, std::string name, Kind kind) {
    group.onClick = [this, &group, name, kind, handler = group.onClick](int index) {
        run(
            &group, kind, name,
            [&handler, index] {
                if (handler) handler(index);
            },
            [&group, index] { group.select(index); });
    };
}

void EditHistory::wrap(MenuItem& item, std::string name, Kind kind) {
    item.onClick = [this, &item, name, kind, handler = item.onClick] { run(&item, kind, name, handler); };
}

void EditHistory::wrap(Button& button, std::string name, Kind kind) {
    if (button.onClick)
        button.onClick = [this, &button, name, kind, handler = button.onClick] { run(&button, kind, name, handler); };
    if (button.onMouseDown)
        button.onMouseDown = [this, &button, name, kind, handler = button.onMouseDown](int pressed) {
            run(&button, kind, name, [&handler, pressed] { handler(pressed); });
        };
}

// Pressing or releasing COMPARE swaps the voice shown: no step, and a turn
// in progress is kept first.
void EditHistory::wrapCompare() {
    compare.button.onClick = [this, handler = compare.button.onClick] {
        commitGesture();
        {
            replaying_ = true;
            AtEnd replayed{[this] { replaying_ = false; }};
            handler();
        }
        if (!tracking_) return;
        if (!compare.down()) follow();  // the edited voice is back, as its element switch left it
        showSteps();
    };
}

// ---- steps

void EditHistory::run(const void* source, Kind kind, const std::string& name, const Handler& handler,
                      const Handler& again) {
    auto call = [&handler] {
        if (handler) handler();
    };
    ++depth_;
    AtEnd closed{[this] { --depth_; }};
    // Nested in a step, or a change within its own gesture: part of that step.
    if (!tracking_ || replaying_ || depth_ > 1 || (gesture_ && gesture_->source == source)) {
        call();
        return;
    }
    commitGesture();
    const int slot = session_.programNumber;
    std::optional<StoredVoice> storedBefore;
    if (kind == Kind::Stores) storedBefore = storedVoice(slot);
    std::optional<Bytes> editsBefore;
    if (replacing_.contains(source) && hasUnstoredEdits(slot)) editsBefore = compare.editedVoice();
    if (kind != Kind::View && compare.down()) {
        releaseCompare(CompareReleased);
        if (again) again();
        else call();
    } else {
        call();
    }
    commit(name, storedBefore, slot);
    if (replacing_.contains(source) || (kind == Kind::Stores && bank_.slotImage(session_.programNumber) == voice_.currentVoice))
        current().clean = voice_.currentVoice;
    // A new bank: what other slots held is in their histories, not to be stored into it.
    if (source == &files_.loadBankItem)
        for (SlotHistory& other : slots_) other.clean = other.tracked;
    // The edits are not lost where they were stored, or where the voice they are in stays.
    if (editsBefore && (session_.programNumber != slot || compare.editedVoice() != *editsBefore) &&
        bank_.slotImage(slot) != *editsBefore)
        status_.setCaption("The edits to PRESET" + numberText(slot + 1) +
                           " that were not stored stay in its history: with it selected, Undo brings them back.");
    showSteps();
}

void EditHistory::beginGesture(const void* source, std::string name) {
    if (!tracking_ || replaying_ || depth_ > 0) return;
    commitGesture();
    if (compare.down()) releaseCompare(CompareReleased);
    gesture_ = Gesture{source, std::move(name)};
    showSteps();
}

void EditHistory::endGesture(const void* source) {
    if (!gesture_ || gesture_->source != source) return;
    commitGesture();
    showSteps();
}

void EditHistory::commitGesture() {
    if (!gesture_) return;
    const Gesture gesture = std::move(*gesture_);
    gesture_.reset();
    commit(gesture.name, std::nullopt, session_.programNumber);
}

void EditHistory::commit(const std::string& name, const std::optional<StoredVoice>& storedBefore, int storedSlot) {
    if (compare.down()) return;  // the stored voice shows: nothing of it is kept
    SlotHistory& history = current();
    Step step;
    step.name = name;
    if (history.known) step.voice = ImageChange(history.tracked, voice_.currentVoice);
    const std::vector<std::int16_t> cells = effectCells();
    for (std::size_t i = 0; i < cells.size() && i < effectsTracked_.size(); ++i)
        if (cells[i] != effectsTracked_[i]) step.effects.push_back({std::uint8_t(i), effectsTracked_[i], cells[i]});
    step.effects.shrink_to_fit();
    if (storedBefore) {
        StoredVoice after = storedVoice(storedSlot);
        if (after.image != storedBefore->image || after.name != storedBefore->name)
            step.stored = std::make_unique<StoredChange>(StoredChange{
                storedSlot, ImageChange(storedBefore->image, after.image), storedBefore->name, after.name});
    }
    follow();
    if (!step.empty()) push(history, std::move(step));
}

void EditHistory::push(SlotHistory& history, Step step) {
    history.done.push_back(std::move(step));
    if (history.done.size() > Depth) history.done.pop_front();
    history.undone.clear();
}

void EditHistory::follow() {
    SlotHistory& history = current();
    history.tracked = voice_.currentVoice;
    history.known = true;
    effectsTracked_ = effectCells();
}

void EditHistory::releaseCompare(const char* why) {
    compare.button.setChecked(false);
    status_.setCaption(why);
}

bool EditHistory::hasUnstoredEdits(int slot) const {
    if (!tracking_) return false;
    const SlotHistory& history = slots_.at(std::size_t(slot));
    if (!history.known) return false;
    return (slot == session_.programNumber ? compare.editedVoice() : history.tracked) != history.clean;
}

std::vector<int> EditHistory::slotsWithUnstoredEdits() const {
    std::vector<int> slots;
    for (int slot = 0; slot < int(BankVoices); ++slot)
        if (hasUnstoredEdits(slot)) slots.push_back(slot);
    return slots;
}

bool EditHistory::mayDiscardEdits(Dialogs& dialogs) {
    commitGesture();
    const std::vector<int> slots = slotsWithUnstoredEdits();
    if (slots.empty()) return true;
    if (compare.down()) releaseCompare(CompareReleasedToSave);
    constexpr auto Question = Dialogs::Icon::Question;
    if (!session_.bankLoaded) {
        switch (dialogs.askYesNoCancel("The edited voice is not saved and is lost when Velto closes. Save it as "
                                       "SysEx first?",
                                       "Velto", Question)) {
            case Dialogs::Answer::Yes: return files_.saveVoice();
            case Dialogs::Answer::No: return true;
            default: return false;
        }
    }
    std::string presets;
    for (std::size_t i = 0; i < slots.size(); ++i)
        presets += (i == 0 ? "" : i + 1 == slots.size() ? " and " : ", ") + ("PRESET" + numberText(slots[i] + 1));
    const bool one = slots.size() == 1;
    const std::string question = presets + (one ? " holds edits" : " hold edits") +
                                 " not stored into the bank, lost when Velto closes. Store " +
                                 (one ? "it" : "them") + " first?";
    switch (dialogs.askYesNoCancel(question, "Velto", Question)) {
        case Dialogs::Answer::Yes: break;
        case Dialogs::Answer::No: return true;
        default: return false;
    }
    for (int slot : slots) {
        if (slot == session_.programNumber) programmer_.storeEditedVoice();
        else programmer_.storeVoice(slot, slots_.at(std::size_t(slot)).tracked);
    }
    follow();
    for (int slot : slots) slots_.at(std::size_t(slot)).clean = slots_.at(std::size_t(slot)).tracked;
    showSteps();
    return true;
}

void EditHistory::startTracking() {
    tracking_ = true;
    compare.keepStartupVoice();
    follow();
    current().clean = voice_.currentVoice;
    showSteps();
}

// ---- undo and redo

void EditHistory::travel(bool back) {
    if (!tracking_) return;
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
            AtEnd replayed{[this] { replaying_ = false; }};
            put(step, back ? Side::Before : Side::After);
        }
        follow();
        to.push_back(std::move(step));
    }
    showSteps();
}

void EditHistory::put(const Step& step, Side side) {
    if (step.stored) putStored(*step.stored, side);
    if (!step.voice.empty()) {
        step.voice.apply(voice_.currentVoice, side);
        panel_.onElementSelected(panel_.elementSelect.selected());
        // The element switch follows its byte and sends the whole voice; so does a new length.
        if (step.voice.resizes() || step.voice.touches(boundAddress(Binding::ElementSwitch)))
            panel_.selectElementSwitchFromVoice();
        else
            sendVoiceEdit(midi_, voice_.currentVoice, session_.programNumber, step.voice.lastAddress());
    }
    putEffects(step.effects, side);
}

void EditHistory::putStored(const StoredChange& change, Side side) {
    Bytes image = bank_.slotImage(change.slot);
    change.image.apply(image, side);
    bank_.storeImage(change.slot, image);
    bank_.voiceNames.at(std::size_t(change.slot)) = side == Side::Before ? change.nameBefore : change.nameAfter;
    programmer_.renameBox.setText(bank_.voiceNames.at(std::size_t(change.slot)));
}

// The type first, so that its captions and bounds apply, then the knobs.
void EditHistory::putEffects(const std::vector<CellChange>& changes, Side side) {
    auto valueOf = [side](const CellChange& change) { return side == Side::Before ? change.before : change.after; };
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
}

// Per block: the type's list index, then each knob of the grid.
std::vector<std::int16_t> EditHistory::effectCells() {
    std::vector<std::int16_t> cells;
    EffectsPanel& effects = effects_;
    for (Block block : effects::Blocks) {
        cells.push_back(std::int16_t(effects.list(block).selected()));
        for (const effects::Cell& cell : effects::info(block).grid)
            cells.push_back(std::int16_t(effects.knob(block, cell).value()));
    }
    return cells;
}

EditHistory::StoredVoice EditHistory::storedVoice(int slot) const {
    return {bank_.slotImage(slot), bank_.voiceNames.at(std::size_t(slot))};
}

void EditHistory::showSteps() {
    programmer_.markEdited(hasUnstoredEdits(session_.programNumber));
    const SlotHistory& history = current();
    const std::string pending = gesture_ ? gesture_->name : std::string();
    const std::string undoing = !pending.empty() ? pending : history.done.empty() ? "" : history.done.back().name;
    const std::string redoing = history.undone.empty() ? "" : history.undone.back().name;
    undoItem.setCaption(undoing.empty() ? "Undo" : "Undo " + undoing);
    undoItem.setEnabled(tracking_ && !undoing.empty());
    redoItem.setCaption(redoing.empty() ? "Redo" : "Redo " + redoing);
    redoItem.setEnabled(tracking_ && !redoing.empty());
}

// ---- what is held

std::size_t EditHistory::undoCount() const { return current().done.size(); }

std::size_t EditHistory::Step::bytesHeld() const {
    std::size_t bytes = sizeof(Step) - sizeof(ImageChange) + voice.bytesHeld() + heapBytes(name) +
                        effects.capacity() * sizeof(CellChange);
    if (stored)
        bytes += sizeof(StoredChange) - sizeof(ImageChange) + stored->image.bytesHeld() + heapBytes(stored->nameBefore) +
                 heapBytes(stored->nameAfter);
    return bytes;
}

std::size_t EditHistory::bytesHeld(int slot) const {
    const SlotHistory& history = slots_.at(std::size_t(slot));
    std::size_t bytes = sizeof(SlotHistory) + history.tracked.capacity();
    for (const auto* steps : {&history.done, &history.undone})
        for (const Step& step : *steps) bytes += step.bytesHeld();
    return bytes;
}

}  // namespace velto
