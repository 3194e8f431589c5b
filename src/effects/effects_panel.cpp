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

constexpr int VariationPart = 0x5B;  // the part an insertion variation acts on, 0-15
constexpr int ReverbSendController = 91;  // + FXSend index: 91 reverb, 93 chorus
constexpr int VariationSendController = 94;

const Cell& sendCell(Block block) { return effects::info(block).grid.back(); }

std::vector<std::string> blockCaptions() {
    std::vector<std::string> captions;
    for (Block block : effects::Blocks) captions.emplace_back(effects::info(block).caption);
    return captions;
}

void applyBound(KnobControl& knob, const effects::Bound& bound) {
    if (bound.min) knob.setMin(*bound.min);
    if (bound.max) knob.setMax(*bound.max);
}

}  // namespace

EffectsPanel::EffectsPanel(MidiLink& midi, Label& knobValue, const int& currentPart)
    : VARSend(sendCell(Block::Variation).min, sendCell(Block::Variation).max, sendCell(Block::Variation).initial),
      FXSelect(blockCaptions()),
      midi_(midi),
      knobValue_(knobValue),
      currentPart_(currentPart) {
    for (Block block : effects::Blocks)
        for (const Cell& cell : effects::info(block).grid) {
            if (auto* array = arrayOf(block, cell.role)) array->try_emplace(cell.member, cell.min, cell.max, cell.initial);
            knob(block, cell).Change = changeHandler(block, cell);
        }
    REVLIST.Click = [this] { REVLIST_Click(); };
    CHORLIST.Click = [this] { CHORLIST_Click(); };
    VARLIST.Click = [this] { VARLIST_Click(); };
    FXSelect.Click = [this](int index) { FXSelect_Click(index); };
    mnuFX3.Click = [this] { mnuFX_Click(); };
    for (int n = 1; n <= 16; ++n) {
        MenuItem& item = mnuInsert.try_emplace(n, "Part " + std::to_string(n)).first->second;
        item.Click = [this, n] { mnuInsert_Click(n); };
    }
}

std::map<int, KnobControl>* EffectsPanel::arrayOf(Block block, Role role) {
    if (role == Role::Send) return block == Block::Variation ? nullptr : &FXSend;
    return block == Block::Variation ? &VAR : &FX;
}

KnobControl& EffectsPanel::knob(Block block, const Cell& cell) {
    auto* array = arrayOf(block, cell.role);
    return array ? array->at(cell.member) : VARSend;
}

std::function<void()> EffectsPanel::changeHandler(Block block, const Cell& cell) {
    const int member = cell.member;
    if (cell.role == Role::Send) {
        if (block == Block::Variation) return [this] { VARSend_Change(); };
        return [this, member] { FXSend_Change(member); };
    }
    if (block == Block::Variation) return [this, member] { Var_Change(member); };
    return [this, member] { FX_Change(member); };
}

ListControl& EffectsPanel::list(Block block) {
    switch (block) {
        case Block::Reverb: return REVLIST;
        case Block::Chorus: return CHORLIST;
        default: return VARLIST;
    }
}

Panel& EffectsPanel::panel(Block block) {
    switch (block) {
        case Block::Reverb: return RevPanel;
        case Block::Chorus: return ChrPanel;
        default: return VarPanel;
    }
}

Label& EffectsPanel::captionLabel(Block block, int label) {
    return block == Block::Chorus ? ChorLab.at(label) : RevLab.at(label);
}

std::vector<KnobControl*> EffectsPanel::knobs() {
    std::vector<KnobControl*> all;
    for (Block block : effects::Blocks)
        for (const Cell& cell : effects::info(block).grid) all.push_back(&knob(block, cell));
    return all;
}

void EffectsPanel::fillAndSelectTypes() {
    for (Block block : {Block::Chorus, Block::Variation, Block::Reverb}) {
        ListControl& types = list(block);
        types.clear();
        for (const effects::EffectType& type : effects::info(block).types) types.addItem(std::string(type.text));
    }
    REVLIST.select(1);  // Hall1
    InsertionItem = 1;
    CHORLIST.select(1);  // Chorus1
    VARLIST.select(9);   // Delay LCR
}

void EffectsPanel::selectType(Block block) {
    const int index = list(block).selected();
    const effects::TypeSelection selection = effects::selection(block, index);
    if (selection.captions)
        for (const effects::Caption& caption : *selection.captions)
            captionLabel(block, caption.label).setCaption(std::string(caption.text));
    for (const effects::Bound& bound : selection.bounds) applyBound(VAR.at(bound.member), bound);
    midi_.SendSysEx(effects::typeMessage(block, index));
}

void EffectsPanel::FX_Change(int index) {
    const int value = FX.at(index).value();
    midi_.SendSysEx(msg::xgParameter(EffectHigh, EffectMid, index, {value}));
    knobValue_.setCaption(std::to_string(value));
}

void EffectsPanel::Var_Change(int index) {
    const int value = VAR.at(index).value();
    if (effects::cellOf(Block::Variation, index)->dataBytes == 2)
        midi_.SendSysEx(msg::xgParameter14(EffectHigh, EffectMid, index, value));
    else
        midi_.SendSysEx(msg::xgParameter(EffectHigh, EffectMid, index, {value}));
    knobValue_.setCaption(std::to_string(value));
}

void EffectsPanel::FXSend_Change(int index) {
    midi_.SendControlChange(ReverbSendController + index, FXSend.at(index).value(), currentPart_);
}

void EffectsPanel::VARSend_Change() {
    midi_.SendControlChange(VariationSendController, VARSend.value(), currentPart_);
}

void EffectsPanel::FXSelect_Click(int index) {
    RevPanel.setVisible(index == 0);
    ChrPanel.setVisible(index == 1);
    VarPanel.setVisible(index == 2);
}

void EffectsPanel::mnuFX_Click() {
    midi_.SendSysEx(msg::variationConnection(true));
    mnuFX3.setChecked(true);
    mnuInsert.at(InsertionItem).setChecked(false);
}

void EffectsPanel::mnuInsert_Click(int n) {
    midi_.SendSysEx(msg::variationConnection(false));
    mnuFX3.setChecked(false);
    mnuInsert.at(InsertionItem).setChecked(false);
    mnuInsert.at(n).setChecked(true);
    midi_.SendSysEx(msg::xgParameter(EffectHigh, EffectMid, VariationPart, {n - 1}));
    InsertionItem = n;
}

}  // namespace velto
