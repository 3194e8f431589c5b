/*
 * Keeps a value and a `set` mark for each parameter of each drum note in values_, and shows one
 * note at a time on the knobs. A turned knob goes through onKnobChanged, which stores, marks and
 * sends the value; take stores and marks without sending. show copies stored values to the knobs
 * under showing_, so that this does not come back as an edit. messages gives out the marked values
 * only, beside the resets.
 */
#include "module/drum_setup.h"

#include "midi/messages.h"
#include "voice/value_text.h"

namespace velto {

namespace {

constexpr int DrumSetupBlock = 0x30;  // 3n: setup n
constexpr int DrumSetupReset = 0x7D;  // XG system 00 00 7D: a setup back to its kit

// Gives DrumSetupParameters.size(), which equals ParameterCount, when no row has the address; take
// relies on that.
std::size_t rowOf(int address) {
    std::size_t row = 0;
    while (row < DrumSetupParameters.size() && DrumSetupParameters[row].address != address) ++row;
    return row;
}

}  // namespace

DrumSetup::DrumSetup(MidiLink& midi) : midi_(midi) {
    for (std::size_t row = 0; row < ParameterCount; ++row) {
        const PartParameter& parameter = DrumSetupParameters[row];
        knobs[row] = KnobControl(parameter.min, parameter.max, parameter.initial);
        knobs[row].onChange = [this, row] { onKnobChanged(row); };
    }
    setupSelect.onChange = [this] { show(); };
    noteSelect.onChange = [this] { show(); };
    reset();
}

// A note below FirstDrumNote wraps to a huge index, so at() throws for it as for one too high.
int DrumSetup::value(int setup, int note, std::size_t row) const {
    return values_.at(std::size_t(setup)).at(std::size_t(note - FirstDrumNote)).at(row).value;
}

void DrumSetup::setValue(int setup, int note, std::size_t row, int value) {
    // Setup and note come first, since onKnobChanged files the new value under whatever is
    // selected.
    setupSelect.setValue(setup);
    noteSelect.setValue(note);
    knobs.at(row).setValue(value);
}

std::vector<Bytes> DrumSetup::messages(bool afterSystemOn) const {
    std::vector<Bytes> messages;
    for (int setup = 0; setup < DrumSetups; ++setup) {
        // Clears what the module holds from earlier changes, so notes without a marked value
        // return to the kit. It has to precede the values, which it would otherwise wipe.
        if (!afterSystemOn) messages.push_back(msg::xgParameter(0x00, 0x00, DrumSetupReset, {setup}));
        for (int note = FirstDrumNote; note <= LastDrumNote; ++note)
            for (std::size_t row = 0; row < ParameterCount; ++row) {
                const Value& v = values_[std::size_t(setup)][std::size_t(note - FirstDrumNote)][row];
                if (v.set)
                    messages.push_back(
                        parameterChange(DrumSetupBlock + setup, note, DrumSetupParameters[row], v.value));
            }
    }
    return messages;
}

bool DrumSetup::take(const Bytes& m) {
    // F0 43 1n 4C 00 00 7D ss F7 resets setup ss, F0 43 1n 4C 3s rr aa dd F7 sets a value.
    if (m.size() == 9 && m[7] < DrumSetups && m == msg::xgParameter(0x00, 0x00, DrumSetupReset, {m[7]})) {
        resetSetup(m[7]);
        return true;
    }
    if (m.size() != 9 || m[0] != 0xF0 || m[1] != 0x43 || (m[2] & 0xF0) != 0x10 || m[3] != 0x4C ||
        m[4] < DrumSetupBlock || m[4] >= DrumSetupBlock + DrumSetups || m[5] < FirstDrumNote || m[5] > LastDrumNote ||
        m[8] != 0xF7)
        return false;
    const std::size_t row = rowOf(m[6]);
    if (row == ParameterCount) return false;
    const auto value = valueOfData(DrumSetupParameters[row], m.data() + 7, 1);
    if (!value) return false;
    // With m[4] = 0x31 and m[5] = 0x24 this is setup 1, shown as DRUM SETUP 2, and note 36.
    values_[std::size_t(m[4] - DrumSetupBlock)][std::size_t(m[5] - FirstDrumNote)][row] = {std::uint8_t(*value), true};
    show();
    return true;
}

void DrumSetup::reset() {
    for (int setup = 0; setup < DrumSetups; ++setup) resetSetup(setup);
}

void DrumSetup::resetSetup(int setup) {
    // Dropping the mark is what keeps these values out of messages.
    for (NoteValues& note : values_.at(std::size_t(setup)))
        for (std::size_t row = 0; row < ParameterCount; ++row)
            note[row] = {std::uint8_t(DrumSetupParameters[row].initial), false};
    show();
}

DrumSetup::NoteValues& DrumSetup::shown() {
    return values_[std::size_t(setupSelect.value())][std::size_t(noteSelect.value() - FirstDrumNote)];
}

void DrumSetup::show() {
    const int note = noteSelect.value();
    setupCaption.setCaption("DRUM SETUP " + std::to_string(setupSelect.value() + 1));
    const std::string_view name = drumName(note);
    noteCaption.setCaption(std::to_string(note) + " " + valueText(Display::Note, note) +
                           (name.empty() ? "" : " " + std::string(name)));
    // Without the flag, a knob changed below would mark its value as set and send it.
    showing_ = true;
    const NoteValues& values = shown();
    for (std::size_t row = 0; row < ParameterCount; ++row) knobs[row].setValue(values[row].value);
    showing_ = false;
}

void DrumSetup::onKnobChanged(std::size_t row) {
    if (showing_) return;
    const int value = knobs[row].value();
    // Marked even when the value equals the initial one, since the kit's own may differ.
    shown()[row] = {std::uint8_t(value), true};
    midi_.sendSysEx(
        parameterChange(DrumSetupBlock + setupSelect.value(), noteSelect.value(), DrumSetupParameters[row], value));
}

}  // namespace velto
