#pragma once

// The module's two drum setups as XG Drum Setup parameters. The knobs show
// one drum note of one setup at a time; turning one sends its parameter
// change at once through the output queue. The module starts each note from
// its drum kit's own values, so only the values set here are kept, sent by
// "Send to Module" and saved.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "midi/midi_link.h"
#include "module/part_parameters.h"

namespace velto {

class DrumSetup {
public:
    static constexpr std::size_t ParameterCount = DrumSetupParameters.size();

    explicit DrumSetup(MidiLink& midi);
    DrumSetup(const DrumSetup&) = delete;
    DrumSetup& operator=(const DrumSetup&) = delete;

    ScrollBar setupSelect{0, DrumSetups - 1, 0};  // DRUM SETUP 1 or 2
    ScrollBar noteSelect{FirstDrumNote, LastDrumNote, 36};
    Label setupCaption;                             // "DRUM SETUP 1"
    Label noteCaption;                              // "36 C1 Bass Drum H"
    std::array<KnobControl, ParameterCount> knobs;  // the shown note's values

    int value(int setup, int note, std::size_t row) const;
    // Shows the note and turns its knob to `value`, which sends it.
    void setValue(int setup, int note, std::size_t row, int value);
    // Setup by setup, a Drum Setup Reset and the values set since, note by
    // note in address order; after XG System On the resets are not needed.
    std::vector<Bytes> messages(bool afterSystemOn = false) const;
    // Keeps a value from a Drum Setup change, or a Drum Setup Reset, without
    // sending it; false when the message is neither.
    bool take(const Bytes& message);
    // Back to the kit's values, sending nothing.
    void reset();

private:
    struct Value {
        std::uint8_t value;
        bool set;
    };
    using NoteValues = std::array<Value, ParameterCount>;

    void resetSetup(int setup);
    NoteValues& shown();
    // The knobs follow the shown note, sending nothing.
    void show();
    void onKnobChanged(std::size_t row);

    MidiLink& midi_;
    std::array<std::array<NoteValues, DrumNotes>, DrumSetups> values_{};
    bool showing_ = false;
};

}  // namespace velto
