/*
 * Runs the user presets of the effect panels: a menu click either copies the panel's controls into
 * a slot or sets the controls from it. Both directions follow the catalogue's grid order, the
 * layout of a parsed preset file, so a load is a slot overwrite followed by a recall. A slot's
 * menu caption tells whether it is filled, and current_ tells which slot of a block is checked and
 * receives a loaded file.
 */
#include "effects/effect_presets.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace velto {

using effects::Block;
using effects::PresetValues;

namespace {

struct BlockTexts {
    const char* namePrompt;
    const char* nameTitle;
    const char* notSavedTitle;
    const char* loadTitle;
    const char* loadFilter;
};

// Indexed by the block's numeric value, so the rows must stay in the order reverb, chorus,
// variation.
constexpr BlockTexts Texts[] = {
    {"Store Reverb?", "Save Reverb Preset", "Reverb Preset not Saved", "Load Reverb", "REV Files (*.rev)|*.rev"},
    {"Store Chorus?", "Save Chorus Preset", "Chorus Preset not Saved", "Load Chorus", "CHR Files (*.chr)|*.chr"},
    {"Store Variation?", "Save Variation Preset", "Variation Preset not Saved", "Load Variation",
     "VAR Files (*.var)|*.var"},
};

constexpr const char* UpdateOrRecall = "Yes Update - No Recall";
constexpr const char* UpdateOrRecallTitle = "Update or Recall Preset?";
constexpr const char* MustBeNamed = "Preset must be named!";
constexpr const char* FileNotFound = "File not found";

// Sets the knob and sends its value also where the knob held it already: the
// type sent just before has reset the module's parameters to its own defaults.
void setAndSend(KnobControl& knob, int value) {
    // The knob is read back instead of comparing the argument: one resting at a maximum of 127 and
    // given 200 stays at 127 and still has to send.
    const int before = knob.value();
    knob.setValue(value);
    if (knob.value() == before && knob.onChange) knob.onChange();
}

// The file's bytes; none when it cannot be opened or read (a folder, say).
std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    // The last read usually comes up short and fails, yet its bytes count: a 5000-byte file gives
    // 4096, then 904, and a further read of 0 bytes ends the loop.
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, std::size_t(in.gcount()));
    // Reaching the end of the file also sets the fail bit, so only the bad bit tells a real read
    // error.
    if (in.bad()) return std::nullopt;
    return text;
}

// A preset file's values, or the message that says why it gives none.
struct PresetRead {
    std::optional<PresetValues> values;
    std::string problem;
    Dialogs::Icon icon = Dialogs::Icon::Exclamation;
};

PresetRead readPreset(Block block, const std::string& path) {
    // The error code keeps exists from throwing; a path that cannot be examined is reported as not
    // found.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {std::nullopt, FileNotFound, Dialogs::Icon::None};
    const std::optional<std::string> text = readWhole(path);
    if (!text) return {std::nullopt, path + " could not be read."};
    const effects::PresetParse parse = effects::parsePresetFile(block, *text);
    if (!parse.parsed()) return {std::nullopt, path + " was not loaded: " + parse.message + "."};
    return {parse.values, {}};
}

}  // namespace

EffectPresets::EffectPresets(EffectsPanel& panel, Dialogs& dialogs, std::function<void()> prepare)
    : panel_(panel), dialogs_(dialogs), prepare_(std::move(prepare)) {
    // The handlers capture this object, so it must stay alive as long as the panel's items can be
    // clicked.
    for (Block block : effects::Blocks) {
        auto& slotItems = items(block);
        for (int slot = 0; slot < SlotCount; ++slot)
            slotItems[slot].onClick = [this, block, slot] { onSlotChosen(block, slot); };
        slotItems[current_[index(block)]].setChecked(true);
        panel_.loadEffectItems.at(index(block)).onClick = [this, block] { onLoadChosen(block); };
    }
}

std::array<MenuItem, EffectPresets::SlotCount>& EffectPresets::items(Block block) {
    switch (block) {
        case Block::Reverb: return panel_.reverbPresetItems;
        case Block::Chorus: return panel_.chorusPresetItems;
        default: return panel_.variationPresetItems;
    }
}

const PresetValues& EffectPresets::slot(Block block, int slot) const { return slots_[index(block)].at(slot); }

void EffectPresets::onSlotChosen(Block block, int slot) {
    prepare_();
    auto& slotItems = items(block);
    // Unchecking comes first so that choosing the current slot again leaves it checked.
    slotItems.at(current_[index(block)]).setChecked(false);
    slotItems.at(slot).setChecked(true);
    // The slot becomes current before any dialog, so it is the target of the next file load even
    // if no name is given below.
    current_[index(block)] = slot;

    if (slotItems[slot].caption() == EffectsPanel::EmptyPresetCaption) {
        storeNamed(block, slot);
        return;
    }
    if (dialogs_.askYesNo(UpdateOrRecall, UpdateOrRecallTitle, Dialogs::Icon::Question) == Dialogs::Answer::Yes)
        store(block, slot);
    else recall(block, slot);
}

void EffectPresets::storeNamed(Block block, int slot) {
    const BlockTexts& texts = Texts[index(block)];
    const std::string name = dialogs_.askText(texts.namePrompt, texts.nameTitle, "");
    if (name.empty()) {
        dialogs_.showMessage(MustBeNamed, texts.notSavedTitle, Dialogs::Icon::Exclamation);
        return;
    }
    items(block)[slot].setCaption(name);
    store(block, slot);
}

void EffectPresets::onLoadChosen(Block block) {
    prepare_();
    const BlockTexts& texts = Texts[index(block)];
    dialogs_.setBusy(true);
    const std::string path = dialogs_.openFile(texts.loadTitle, texts.loadFilter);
    // An empty path yields neither values nor a problem, so the method ends below without a
    // message.
    const PresetRead read = path.empty() ? PresetRead{} : readPreset(block, path);
    dialogs_.setBusy(false);
    if (!read.values) {
        if (!read.problem.empty()) dialogs_.showMessage(read.problem, texts.loadTitle, read.icon);
        return;
    }
    const int current = current_[index(block)];
    // The current slot is overwritten without asking, and its new caption makes the next click on
    // it offer update or recall.
    slots_[index(block)][current] = *read.values;
    items(block)[current].setCaption(path);
    recall(block, current);
}

void EffectPresets::store(Block block, int slot) {
    PresetValues& values = slots_[index(block)].at(slot);
    values[0] = panel_.list(block).selected();
    const auto grid = effects::info(block).grid;
    // Element 0 is the type, so grid cell i lands in element i + 1; at throws if a grid ever
    // exceeds 19 cells.
    for (std::size_t i = 0; i < grid.size(); ++i) values.at(i + 1) = panel_.knob(block, grid[i]).value();
}

void EffectPresets::recall(Block block, int slot) {
    const PresetValues& values = slots_[index(block)].at(slot);
    panel_.list(block).select(values[0]);
    const auto grid = effects::info(block).grid;
    // The slot keeps its values as stored; a loaded value above a knob's maximum is cut down only
    // on the knob.
    for (std::size_t i = 0; i < grid.size(); ++i) setAndSend(panel_.knob(block, grid[i]), values.at(i + 1));
}

}  // namespace velto
