#pragma once

// The three system effect panels and their handlers: type selection from the
// catalogue, parameter knobs sending XG parameter changes, the effect send
// knobs sending their controllers on the selected part, the panel selector,
// the Effects menu (system, or insertion on one part; the user presets) and
// the File menu's effect preset loads, whose handlers EffectPresets attaches.

#include <array>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "controls/controls.h"
#include "effects/catalogue.h"
#include "midi/midi_link.h"
#include "voice/session.h"

namespace velto {

class EffectsPanel {
public:
    // knobValue: the shared readout; the sends go to the session's current part.
    EffectsPanel(MidiLink& midi, const Session& session, Label& knobValue);
    EffectsPanel(const EffectsPanel&) = delete;
    EffectsPanel& operator=(const EffectsPanel&) = delete;

    // Knobs by the low address they edit; send knobs by Cell::send.
    std::map<int, KnobControl> fxKnobs;         // reverb 2-13, 16-21; chorus 34-46, 48-52
    std::map<int, KnobControl> variationKnobs;  // variation 66-84 even, 86, 87, 112-117
    std::map<int, KnobControl> sendKnobs;       // 0 reverb send, 2 chorus send
    KnobControl variationSendKnob;

    ListControl reverbList, chorusList, variationList;
    // The caption labels under each block's parameter knobs, by Cell::label.
    std::array<Label, 16> reverbCaptions, chorusCaptions, variationCaptions;
    Label sendCaption{"SEND"}, returnCaption{"RETURN"}, panCaption{"PAN"};  // over the first three knobs of each panel

    OptionGroup blockSelect;  // "REVERB", "CHORUS", "VARIATION"
    // The three panels share one place below the keyboard, right of the EFFECT
    // selector to the window's edge; one shows at a time.
    static constexpr int PanelLeft = 1710, PanelTop = 5970, PanelWidth = 9945, PanelHeight = 2160;
    Panel reverbPanel{PanelLeft, PanelTop, PanelWidth, PanelHeight, true};
    Panel chorusPanel{PanelLeft, PanelTop, PanelWidth, PanelHeight, false};
    Panel variationPanel{PanelLeft, PanelTop, PanelWidth, PanelHeight, false};

    // Effects menu: "SystemFX", the "InsertionFX" items "Part 1" to "Part 16",
    // and ten user presets per block.
    MenuItem effectsMenu{"Effects"};
    MenuItem systemEffectItem{"SystemFX"};
    MenuItem insertionMenu{"InsertionFX"};
    std::map<int, MenuItem> insertionItems;  // 1-16
    int insertionPart = 1;                   // the InsertionFX item checked last
    MenuItem reverbPresetsMenu{"Reverb Presets"};
    MenuItem chorusPresetsMenu{"Chorus Presets"};
    MenuItem variationPresetsMenu{"Variation Presets"};
    std::array<MenuItem, 10> reverbPresetItems, chorusPresetItems, variationPresetItems;
    static constexpr std::string_view EmptyPresetCaption = "empty";  // a slot with no preset
    // File menu: the effect preset files.
    std::array<MenuItem, 3> loadEffectItems{MenuItem{"Load Reverb"}, MenuItem{"Load Chorus"},
                                            MenuItem{"Load Variation"}};

    // Start-up: fill the lists (chorus, variation, reverb) and choose Hall1,
    // Chorus1 and Delay LCR, each running its type selection.
    void fillAndSelectTypes();

    void onReverbTypeChosen() { selectType(effects::Block::Reverb); }
    void onChorusTypeChosen() { selectType(effects::Block::Chorus); }
    void onVariationTypeChosen() { selectType(effects::Block::Variation); }
    void onFxKnobChanged(int index);
    void onVariationKnobChanged(int index);
    void onSendKnobChanged(int index);
    void onVariationSendChanged();
    void onBlockSelected(int index);
    void onSystemEffectChosen();
    void onInsertionChosen(int n);

    // A block's controls, for code that walks the catalogue's grid.
    ListControl& list(effects::Block block);
    KnobControl& knob(effects::Block block, const effects::Cell& cell);
    Label& captionLabel(effects::Block block, int label);
    Panel& panel(effects::Block block);

    // The XG parameter changes that set the module's effects as the panels
    // show them: each block's type, then its parameters; the variation's
    // connection, and its part when it is an insertion effect.
    std::vector<Bytes> settingMessages();

    // Every knob of the three panels, for the knob style.
    std::vector<KnobControl*> knobs();

private:
    void selectType(effects::Block block);
    void assemblePresetMenus();
    std::map<int, KnobControl>* arrayOf(effects::Block block, effects::Role role);
    std::function<void()> changeHandler(effects::Block block, const effects::Cell& cell);
    Bytes parameterMessage(effects::Block block, const effects::Cell& cell);

    MidiLink& midi_;
    const Session& session_;
    Label& knobValue_;
};

}  // namespace velto
