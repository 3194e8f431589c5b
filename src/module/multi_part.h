#pragma once

// The module's 16 parts as XG Multi Part parameters: a knob for each part and
// parameter, each change sent at once as a parameter change through the
// output queue, which merges one that waits for the same address.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "midi/midi_link.h"
#include "module/part_parameters.h"
#include "voice/bank.h"
#include "voice/session.h"

namespace velto {

class MultiPart {
public:
    static constexpr std::size_t ParameterCount = MultiPartParameters.size();
    static constexpr std::size_t VoiceRows = 3;  // bank MSB, LSB and program: the voice the part plays

    MultiPart(MidiLink& midi, const Bank& bank);
    MultiPart(const MultiPart&) = delete;
    MultiPart& operator=(const MultiPart&) = delete;

    std::array<std::array<KnobControl, ParameterCount>, PartCount> knobs;
    std::array<Label, PartCount> voiceNames;  // the voice each part plays, by name where it is a user voice
    OptionGroup partSelect;                   // "1" to "16": selects the part in the programmer too

    KnobControl& knob(int part, int address);
    // Every part at the value it holds, part by part in address order; or
    // only the values that differ from those after XG System On.
    std::vector<Bytes> messages(bool changedOnly = false) const;
    // Sets a part's value from a parameter change without sending it; false
    // when the message is not a Multi Part change of a parameter held here.
    bool take(const Bytes& message);
    // Back to the values after XG System On, sending nothing.
    void reset();
    // The part plays user voice `program`, as the programmer selected it.
    void followUserVoice(int part, int program);
    // The bank's names changed.
    void showVoiceNames();

    std::function<void(int part)> onPartSelected;

private:
    void setQuietly(KnobControl& knob, int value);
    void onKnobChanged(int part, std::size_t parameter);
    void showVoiceName(int part);

    MidiLink& midi_;
    const Bank& bank_;
    bool quiet_ = false;  // values set from a file, a reset or the programmer are not sent
};

// "Piano" for user voice 1 (bank 63/0), else the bank and program numbers.
std::string partVoiceName(const Bank& bank, int msb, int lsb, int program);

}  // namespace velto
