#pragma once

// MIDI learn for the voice knobs: "Learn MIDI Controller" on a knob's
// context menu binds the next control change read from MIDI IN (its channel
// and controller number) to that knob; the controller then turns the knob
// over its whole range, 0-127 scaled to the knob's ends, and is no longer
// echoed to the module. A controller drives one knob, a knob follows one
// controller. The bindings are kept as text by knob name, so that the
// settings survive a change of the knob table's order.

#include <compare>
#include <functional>
#include <map>
#include <string_view>
#include <optional>
#include <string>

#include "controls/controls.h"
#include "voice/knobs.h"

namespace velto {

struct Controller {
    int channel;     // 0-15
    int controller;  // 0-127
    auto operator<=>(const Controller&) const = default;
};

class MidiLearn {
public:
    explicit MidiLearn(std::map<KnobId, KnobControl>& knobs);
    MidiLearn(const MidiLearn&) = delete;
    MidiLearn& operator=(const MidiLearn&) = delete;

    // A knob's context menu: they act on the knob it was last opened on.
    MenuItem learnItem{"Learn MIDI Controller"};
    MenuItem forgetItem{"Forget Controller"};
    void openMenuFor(KnobId knob);

    // Midi > Setup: every binding, one line each, and Forget for the one selected.
    ListControl bindingList;
    Button forgetBindingButton{"Forget"};

    void learn(KnobId knob);
    void forget(KnobId knob);
    // A control change read from MIDI IN: true when it was taken (learned,
    // or it turned its knob), and then it is not echoed.
    bool take(int channel, int controller, int value);

    std::optional<Controller> controllerOf(KnobId knob) const;
    // The spoken name of the knob the controller drives; empty when none.
    std::string drives(int channel, int controller) const;

    // The bindings as one setting text, each knob by its spoken name:
    // "Filter CUTOFF=1/74;Output VOLUME=1/7" (controller 74 on channel 1, ...).
    std::string bindingsText() const;
    // Bindings from such a text; a part that names no knob or no controller is passed over.
    void restore(const std::string& text);
    // Raised after a binding is made or forgotten, to keep them.
    std::function<void()> onBindingsChanged;
    // What learning asks for and what it bound, for the status bar.
    std::function<void(const std::string&)> tell;

private:
    void bind(KnobId knob, Controller controller);
    void changed();
    void say(const std::string& text) {
        if (tell) tell(text);
    }

    std::map<KnobId, KnobControl>& knobs_;
    std::map<Controller, KnobId> bindings_;
    std::optional<KnobId> learning_;
    KnobId menuKnob_ = KnobId::OscFrequency;
};

}  // namespace velto
