#pragma once

// The three system effect panels and their handlers: type selection from the
// catalogue, parameter knobs sending XG parameter changes, the effect send
// knobs sending their controllers on the selected part, the panel selector,
// and the variation connection menu (system, or insertion on one part).

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "controls/controls.h"
#include "effects/catalogue.h"
#include "midi/midi_link.h"

namespace velto {

class EffectsPanel {
public:
    // knobValue: the shared readout; currentPart: the selected part 0-15.
    EffectsPanel(MidiLink& midi, Label& knobValue, const int& currentPart);
    EffectsPanel(const EffectsPanel&) = delete;
    EffectsPanel& operator=(const EffectsPanel&) = delete;

    // Knobs by member index, which is the low address they edit.
    std::map<int, KnobControl> FX;      // reverb 2-13, 16-21; chorus 34-46, 48-52
    std::map<int, KnobControl> VAR;     // variation 66-84 even, 86, 87, 112-117
    std::map<int, KnobControl> FXSend;  // 0 reverb send, 2 chorus send
    KnobControl VARSend;

    ListControl REVLIST, CHORLIST, VARLIST;
    std::array<Label, 32> RevLab;  // 0-15 reverb parameters, 16-31 variation parameters
    std::array<Label, 16> ChorLab;
    Label Label3{"SEND"}, Label4{"RETURN"}, Label2{"PAN"};  // over the first three knobs of each panel

    OptionGroup FXSelect;  // "REVERB", "CHORUS", "VARIATION"
    // The three panels share one place below the keyboard, right of the EFFECT
    // selector to the window's edge; one shows at a time.
    static constexpr int PanelLeft = 1710, PanelTop = 5970, PanelWidth = 9945, PanelHeight = 1905;
    Panel RevPanel{PanelLeft, PanelTop, PanelWidth, PanelHeight, true};
    Panel ChrPanel{PanelLeft, PanelTop, PanelWidth, PanelHeight, false};
    Panel VarPanel{PanelLeft, PanelTop, PanelWidth, PanelHeight, false};

    // Effects menu: "SystemFX" and the "InsertionFX" items "Part 1" to "Part 16".
    MenuItem mnuFX3{"SystemFX"};
    std::map<int, MenuItem> mnuInsert;  // 1-16
    int InsertionItem = 1;              // the InsertionFX item checked last

    // Start-up: fill the lists (chorus, variation, reverb) and choose Hall1,
    // Chorus1 and Delay LCR, each running its type selection.
    void fillAndSelectTypes();

    void REVLIST_Click() { selectType(effects::Block::Reverb); }
    void CHORLIST_Click() { selectType(effects::Block::Chorus); }
    void VARLIST_Click() { selectType(effects::Block::Variation); }
    void FX_Change(int index);
    void Var_Change(int index);
    void FXSend_Change(int index);
    void VARSend_Change();
    void FXSelect_Click(int index);
    void mnuFX_Click();
    void mnuInsert_Click(int n);

    // A block's controls, for code that walks the catalogue's grid.
    ListControl& list(effects::Block block);
    KnobControl& knob(effects::Block block, const effects::Cell& cell);
    Label& captionLabel(effects::Block block, int label);
    Panel& panel(effects::Block block);

    // Every knob of the three panels, for the knob style.
    std::vector<KnobControl*> knobs();

private:
    void selectType(effects::Block block);
    std::map<int, KnobControl>* arrayOf(effects::Block block, effects::Role role);
    std::function<void()> changeHandler(effects::Block block, const effects::Cell& cell);

    MidiLink& midi_;
    Label& knobValue_;
    const int& currentPart_;
};

}  // namespace velto
