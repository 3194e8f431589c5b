/*
 * Keeps a map from controller to knob and turns knobs by the control changes that take() receives.
 * While a knob is waiting to learn, the next control change binds to it; otherwise the map decides
 * which knob, if any, it turns. Learning, forgetting and restoring all finish in changed(), which
 * rebuilds the list, updates the menu item and calls onBindingsChanged. The map's order is shared
 * by the list and the saved text.
 */
#include "editor/midi_learn.h"

#include <algorithm>
#include <charconv>

namespace velto {

namespace {

std::string spokenName(KnobId knob) { return knobRow(knob).spoken; }

// "controller 74 on channel 1", channels counted from 1 as players count them.
std::string controllerText(Controller c) {
    return "controller " + std::to_string(c.controller) + " on channel " + std::to_string(c.channel + 1);
}

std::string settingText(Controller c) { return std::to_string(c.channel + 1) + "/" + std::to_string(c.controller); }

std::optional<Controller> controllerOfText(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    int channel = 0, controller = 0;
    const char* end = text.data() + text.size();
    const auto first = std::from_chars(text.data(), text.data() + slash, channel);
    const auto second = std::from_chars(text.data() + slash + 1, end, controller);
    // Both numbers must fill their side of the slash: "1/74" passes, while "1/74x", "/74" and "1/"
    // give nothing.
    if (first.ec != std::errc() || first.ptr != text.data() + slash || second.ec != std::errc() || second.ptr != end)
        return std::nullopt;
    if (channel < 1 || channel > 16 || controller < 0 || controller > 127) return std::nullopt;
    // The text counts channels from 1 and Controller from 0, so "1/74" becomes {0, 74}.
    return Controller{channel - 1, controller};
}

}  // namespace

MidiLearn::MidiLearn(std::map<KnobId, KnobControl>& knobs) : knobs_(knobs) {
    // These handlers capture this, so a copied object's handlers would act on the first one; the
    // class forbids copying.
    learnItem.onClick = [this] { learn(menuKnob_); };
    forgetItem.onClick = [this] { forget(menuKnob_); };
    forgetBindingButton.onClick = [this] {
        const int selected = bindingList.selected();
        if (selected < 0 || selected >= int(bindings_.size())) return;
        // List rows stand in map order, so the row number leads to the binding. forget() takes the
        // knob by value, which matters because it erases this very entry.
        forget(std::next(bindings_.begin(), selected)->second);
    };
    forgetItem.setEnabled(false);
}

void MidiLearn::openMenuFor(KnobId knob) {
    menuKnob_ = knob;
    forgetItem.setEnabled(controllerOf(knob).has_value());
}

void MidiLearn::learn(KnobId knob) {
    learning_ = knob;
    say("Turn a controller on MIDI IN for " + spokenName(knob) + ".");
}

void MidiLearn::forget(KnobId knob) {
    const auto controller = controllerOf(knob);
    // Forgetting a knob also stops waiting for its controller, even when it has no binding yet.
    if (learning_ == knob) learning_.reset();
    if (!controller) return;
    bindings_.erase(*controller);
    say(spokenName(knob) + " no longer follows " + controllerText(*controller) + ".");
    changed();
}

bool MidiLearn::take(int channel, int controller, int value) {
    // Masked to the ranges the map's keys keep: channel 0-15 and controller 0-127.
    const Controller key{channel & 0x0F, controller & 0x7F};
    if (learning_) {
        // Copied out first, since the reset empties learning_. With learning over before the
        // callbacks run, the next control change turns a knob instead of binding again.
        const KnobId knob = *learning_;
        learning_.reset();
        bind(knob, key);
        say(spokenName(knob) + " follows " + controllerText(key) + ".");
        changed();
        return true;
    }
    const auto bound = bindings_.find(key);
    if (bound == bindings_.end()) return false;
    KnobControl& knob = knobs_.at(bound->second);
    // Value 0 gives min() and 127 gives max(), also when max() is the smaller. For a knob from 0
    // to 63, value 64 gives 63 * 64 / 127.0, about 31.7.
    knob.setValue(knob.min() + (knob.max() - knob.min()) * (value & 0x7F) / 127.0);
    return true;
}

// Searches by knob through a map keyed by controller; bind() keeps at most one match.
std::optional<Controller> MidiLearn::controllerOf(KnobId knob) const {
    for (const auto& [controller, bound] : bindings_)
        if (bound == knob) return controller;
    return std::nullopt;
}

std::string MidiLearn::drives(int channel, int controller) const {
    const auto bound = bindings_.find({channel & 0x0F, controller & 0x7F});
    return bound == bindings_.end() ? std::string() : spokenName(bound->second);
}

std::string MidiLearn::bindingsText() const {
    std::string text;
    for (const auto& [controller, knob] : bindings_)
        text += (text.empty() ? "" : ";") + spokenName(knob) + "=" + settingText(controller);
    return text;
}

void MidiLearn::restore(const std::string& text) {
    bindings_.clear();
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::string_view part = rest.substr(0, rest.find(';'));
        // Drops the part and its semicolon. The last part has none, so the minimum keeps the
        // removal within the text.
        rest.remove_prefix(std::min(rest.size(), part.size() + 1));
        const auto equals = part.find('=');
        if (equals == std::string_view::npos) continue;
        const auto row = std::find_if(VoiceKnobs.begin(), VoiceKnobs.end(),
                                      [name = part.substr(0, equals)](const VoiceKnob& r) { return name == r.spoken; });
        const auto controller = controllerOfText(std::string(part.substr(equals + 1)));
        if (row != VoiceKnobs.end() && controller) bind(row->id, *controller);
    }
    // This also raises onBindingsChanged, so a handler that saves bindingsText() then writes the
    // text without the parts passed over.
    changed();
}

void MidiLearn::bind(KnobId knob, Controller controller) {
    // Erasing the knob's earlier controller, then overwriting whatever knob this controller had,
    // keeps the pairing one to one in both directions.
    if (const auto earlier = controllerOf(knob)) bindings_.erase(*earlier);
    bindings_[controller] = knob;
}

// The Setup list follows the bindings, in controller order.
void MidiLearn::changed() {
    bindingList.clear();
    for (const auto& [controller, knob] : bindings_)
        bindingList.addItem(spokenName(knob) + ": CC " + std::to_string(controller.controller) + ", channel " +
                            std::to_string(controller.channel + 1));
    if (!bindings_.empty()) bindingList.select(0);  // a list shows its first entry chosen
    // The binding just changed may belong to the knob whose menu was last opened.
    forgetItem.setEnabled(controllerOf(menuKnob_).has_value());
    if (onBindingsChanged) onBindingsChanged();
}

}  // namespace velto
