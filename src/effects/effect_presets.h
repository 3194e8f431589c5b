#pragma once

// The user effect presets: ten slots per block under Effects, and the File
// menu's preset file loads into the block's current slot. A slot holds the
// panel as the 20 values of a preset file: the type list index, then the
// block's grid knobs in grid order, the send knob last. A slot's name is the
// caption of its menu item; "empty" until a preset is stored or loaded.
// Slots live in memory only.

#include <array>
#include <functional>
#include <string>

#include "controls/controls.h"
#include "controls/dialogs.h"
#include "effects/effects_panel.h"
#include "effects/preset_file.h"

namespace velto {

class EffectPresets {
public:
    static constexpr int SlotCount = 10;

    // Attaches the handlers to the panel's preset and load items; `prepare`
    // silences and resets before every preset command.
    EffectPresets(EffectsPanel& panel, Dialogs& dialogs, std::function<void()> prepare);
    EffectPresets(const EffectPresets&) = delete;
    EffectPresets& operator=(const EffectPresets&) = delete;

    // An empty slot asks for a name and stores the panel; a named one asks
    // whether to update it from the panel or recall it.
    void onSlotChosen(effects::Block block, int slot);
    // Reads a preset file into the block's current slot and recalls it; a
    // file that does not parse changes nothing and says why.
    void onLoadChosen(effects::Block block);

    // The panel into the slot: the type index, each knob's value, the send.
    void store(effects::Block block, int slot);
    // The slot onto the panel: the type first, so its captions and bounds
    // apply, then every knob through its own send, in grid order.
    void recall(effects::Block block, int slot);

    const effects::PresetValues& slot(effects::Block block, int slot) const;
    int currentSlot(effects::Block block) const { return current_[index(block)]; }
    std::array<MenuItem, SlotCount>& items(effects::Block block);

private:
    static int index(effects::Block block) { return static_cast<int>(block); }
    void storeNamed(effects::Block block, int slot);

    EffectsPanel& panel_;
    Dialogs& dialogs_;
    std::function<void()> prepare_;
    std::array<std::array<effects::PresetValues, SlotCount>, 3> slots_{};
    std::array<int, 3> current_{};
};

}  // namespace velto
