/*
 * Builds the effect controls from the catalogue and turns their changes into MIDI messages. The
 * constructor makes one knob per grid cell and gives it a handler that reads the control's current
 * value when it fires. Choosing a type relabels and rebounds knobs before the type is sent, while
 * settingMessages rebuilds the whole effect setup from the same controls without sending it. The
 * type lists are filled by fillAndSelectTypes, which has to run after construction.
 */
#include "effects/effects_panel.h"

#include <string>

#include "midi/messages.h"

namespace velto {

using effects::Block;
using effects::Cell;
using effects::EffectHigh;
using effects::EffectMid;
using effects::Role;

namespace {

constexpr int VariationPart = 0x5B;       // the part an insertion variation acts on, 0-15
constexpr int ReverbSendController = 91;  // + sendKnobs index: 91 reverb, 93 chorus
constexpr int VariationSendController = 94;

// Relies on the send cell being the last one of each grid; the constructor takes the variation
// send knob's range from it before the grids are walked.
const Cell& sendCell(Block block) { return effects::info(block).grid.back(); }

std::vector<std::string> blockCaptions() {
    std::vector<std::string> captions;
    for (Block block : effects::Blocks) captions.emplace_back(effects::info(block).caption);
    return captions;
}

// Whatever the knob's ends were, it ends held within the new ones.
// A knob's index in its array: the address it edits, or a send knob's send.
int keyOf(const Cell& cell) { return cell.role == Role::Send ? cell.send : cell.address; }

void applyBound(KnobControl& knob, const effects::Bound& bound) {
    knob.setMin(bound.min);
    knob.setMax(bound.max);
}

}  // namespace

EffectsPanel::EffectsPanel(MidiLink& midi, const Session& session, Label& knobValue)
    : variationSendKnob(sendCell(Block::Variation).min, sendCell(Block::Variation).max,
                        sendCell(Block::Variation).initial),
      blockSelect(blockCaptions()),
      midi_(midi),
      session_(session),
      knobValue_(knobValue) {
    // Reverb and chorus share fxKnobs, so their addresses must differ: try_emplace keeps an
    // existing knob, and a second cell with the same address would take over its handler.
    for (Block block : effects::Blocks)
        for (const Cell& cell : effects::info(block).grid) {
            if (auto* array = arrayOf(block, cell.role))
                array->try_emplace(keyOf(cell), cell.min, cell.max, cell.initial);
            // Attached after the knob has its initial value, so setting up the knobs sends
            // nothing.
            knob(block, cell).onChange = changeHandler(block, cell);
        }
    reverbList.onClick = [this] { onReverbTypeChosen(); };
    chorusList.onClick = [this] { onChorusTypeChosen(); };
    variationList.onClick = [this] { onVariationTypeChosen(); };
    blockSelect.onClick = [this](int index) { onBlockSelected(index); };
    systemEffectItem.onClick = [this] { onSystemEffectChosen(); };
    std::vector<MenuItem*> parts;
    for (int n = 1; n <= PartCount; ++n) {
        // Map nodes do not move when more are added, so the pointer kept for the menu stays valid.
        MenuItem& item = insertionItems.try_emplace(n, "Part " + std::to_string(n)).first->second;
        item.onClick = [this, n] { onInsertionChosen(n); };
        parts.push_back(&item);
    }
    insertionMenu.setItems(parts);
    assemblePresetMenus();
}

void EffectsPanel::assemblePresetMenus() {
    for (auto [menu, items] :
         {std::pair{&reverbPresetsMenu, &reverbPresetItems}, std::pair{&chorusPresetsMenu, &chorusPresetItems},
          std::pair{&variationPresetsMenu, &variationPresetItems}}) {
        std::vector<MenuItem*> slots;
        for (MenuItem& item : *items) {
            item.setCaption(std::string(EmptyPresetCaption));
            slots.push_back(&item);
        }
        menu->setItems(slots);
    }
    effectsMenu.setItems(
        {&systemEffectItem, &insertionMenu, &reverbPresetsMenu, &chorusPresetsMenu, &variationPresetsMenu});
}

// Null stands for the variation's send knob, a single member outside the maps, and callers have to
// handle it.
std::map<int, KnobControl>* EffectsPanel::arrayOf(Block block, Role role) {
    if (role == Role::Send) return block == Block::Variation ? nullptr : &sendKnobs;
    return block == Block::Variation ? &variationKnobs : &fxKnobs;
}

KnobControl& EffectsPanel::knob(Block block, const Cell& cell) {
    auto* array = arrayOf(block, cell.role);
    return array ? array->at(keyOf(cell)) : variationSendKnob;
}

std::function<void()> EffectsPanel::changeHandler(Block block, const Cell& cell) {
    const int key = keyOf(cell);
    if (cell.role == Role::Send) {
        if (block == Block::Variation) return [this] { onVariationSendChanged(); };
        return [this, key] { onSendKnobChanged(key); };
    }
    if (block == Block::Variation) return [this, key] { onVariationKnobChanged(key); };
    return [this, key] { onFxKnobChanged(key); };
}

ListControl& EffectsPanel::list(Block block) {
    switch (block) {
        case Block::Reverb: return reverbList;
        case Block::Chorus: return chorusList;
        default: return variationList;
    }
}

Panel& EffectsPanel::panel(Block block) {
    switch (block) {
        case Block::Reverb: return reverbPanel;
        case Block::Chorus: return chorusPanel;
        default: return variationPanel;
    }
}

// The label must be 0 to 15; at throws otherwise, also for a negative label, which turns into a
// huge index.
Label& EffectsPanel::captionLabel(Block block, int label) {
    switch (block) {
        case Block::Reverb: return reverbCaptions.at(std::size_t(label));
        case Block::Chorus: return chorusCaptions.at(std::size_t(label));
        default: return variationCaptions.at(std::size_t(label));
    }
}

std::vector<KnobControl*> EffectsPanel::knobs() {
    std::vector<KnobControl*> all;
    for (Block block : effects::Blocks)
        for (const Cell& cell : effects::info(block).grid) all.push_back(&knob(block, cell));
    return all;
}

void EffectsPanel::fillAndSelectTypes() {
    for (Block block : {Block::Chorus, Block::Variation, Block::Reverb}) {
        std::vector<std::string> types;
        for (const effects::EffectType& type : effects::info(block).types) types.emplace_back(type.text);
        list(block).show(std::move(types), -1);
    }
    // Every list is filled before the first selection. The indices count from 0 in catalogue
    // order, so 1 is the second entry.
    reverbList.select(1);  // Hall1
    insertionPart = 1;
    chorusList.select(1);     // Chorus1
    variationList.select(9);  // Delay LCR
}

void EffectsPanel::selectType(Block block) {
    const int index = list(block).selected();
    const effects::TypeSelection selection = effects::selection(block, index);
    // A selection without captions leaves the labels as they were. Bounds go to the variation
    // knobs by address, whichever block was chosen, and an address without a knob throws.
    if (selection.captions)
        for (const effects::Caption& caption : *selection.captions)
            captionLabel(block, caption.label).setCaption(std::string(caption.text));
    for (const effects::Bound& bound : selection.bounds) applyBound(variationKnobs.at(bound.member), bound);
    midi_.sendSysEx(effects::typeMessage(block, index));
}

Bytes EffectsPanel::parameterMessage(Block block, const Cell& cell) {
    const int value = knob(block, cell).value();
    // SysEx data bytes carry 7 bits, so a cell whose values pass 127 needs two of them: 300 is 2 *
    // 128 + 44.
    if (cell.dataBytes == 2) return msg::xgParameter14(EffectHigh, EffectMid, cell.address, value);
    return msg::xgParameter(EffectHigh, EffectMid, cell.address, {value});
}

void EffectsPanel::onFxKnobChanged(int index) {
    // The handler gets only an address. One that the reverb's grid lacks, such as 34, has to be in
    // the chorus's grid, because the next line dereferences that lookup.
    const Block block = effects::cellOf(Block::Reverb, index) ? Block::Reverb : Block::Chorus;
    midi_.sendSysEx(parameterMessage(block, *effects::cellOf(block, index)));
    knobValue_.setCaption(std::to_string(fxKnobs.at(index).value()));
}

void EffectsPanel::onVariationKnobChanged(int index) {
    midi_.sendSysEx(parameterMessage(Block::Variation, *effects::cellOf(Block::Variation, index)));
    knobValue_.setCaption(std::to_string(variationKnobs.at(index).value()));
}

std::vector<Bytes> EffectsPanel::settingMessages() {
    std::vector<Bytes> messages;
    for (Block block : effects::Blocks) {
        // The type goes before its block's parameters because the module resets them to defaults
        // when a type arrives. A list with nothing selected adds no type message, but its
        // parameters are still included.
        if (list(block).selected() >= 0) messages.push_back(effects::typeMessage(block, list(block).selected()));
        for (const Cell& cell : effects::info(block).grid)
            if (cell.role != Role::Send) messages.push_back(parameterMessage(block, cell));
    }
    // Insertion counts only when the system item is unchecked and the part's item is checked; with
    // neither checked, the connection is given as system.
    const bool insertion = !systemEffectItem.checked() && insertionItems.at(insertionPart).checked();
    messages.push_back(msg::variationConnection(!insertion));
    if (insertion) messages.push_back(msg::xgParameter(EffectHigh, EffectMid, VariationPart, {insertionPart - 1}));
    return messages;
}

void EffectsPanel::onSendKnobChanged(int index) {
    midi_.sendControlChange(ReverbSendController + index, sendKnobs.at(index).value(), session_.currentPart);
}

void EffectsPanel::onVariationSendChanged() {
    midi_.sendControlChange(VariationSendController, variationSendKnob.value(), session_.currentPart);
}

void EffectsPanel::onBlockSelected(int index) {
    // The indices follow the button order, which blockCaptions takes from effects::Blocks; any
    // other index hides all three panels.
    reverbPanel.setVisible(index == 0);
    chorusPanel.setVisible(index == 1);
    variationPanel.setVisible(index == 2);
}

void EffectsPanel::onSystemEffectChosen() {
    midi_.sendSysEx(msg::variationConnection(true));
    systemEffectItem.setChecked(true);
    insertionItems.at(insertionPart).setChecked(false);
}

void EffectsPanel::onInsertionChosen(int n) {
    midi_.sendSysEx(msg::variationConnection(false));
    systemEffectItem.setChecked(false);
    // insertionPart still names the previous part here. Unchecking it before checking n keeps the
    // mark when the same part is chosen again.
    insertionItems.at(insertionPart).setChecked(false);
    insertionItems.at(n).setChecked(true);
    // Parts count from 1 in the menu but from 0 in the message: part 16 is sent as 15.
    midi_.sendSysEx(msg::xgParameter(EffectHigh, EffectMid, VariationPart, {n - 1}));
    insertionPart = n;
}

}  // namespace velto
