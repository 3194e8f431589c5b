/*
 * Holds the settings of the parts in the knobs themselves, one knob for each part and row of
 * MultiPartParameters, with no second copy. A knob that changes calls onKnobChanged, which
 * refreshes the part's voice name if need be and, unless quiet_ is set, sends the change. take,
 * reset and followUserVoice go through setQuietly, so they alter knobs and names without sending.
 * messages reads the knobs back as parameter changes.
 */
#include "module/multi_part.h"

namespace velto {

namespace {

constexpr int MultiPartBlock = 0x08;
constexpr int UserVoiceBank = 63;
constexpr std::size_t BankMsb = 0, BankLsb = 1, Program = 2;  // rows of MultiPartParameters
// Ties VoiceRows to the three rows above, as ModuleSetup::cells starts after them.
static_assert(MultiPart::VoiceRows == Program + 1);

std::vector<std::string> partCaptions() {
    std::vector<std::string> captions;
    for (int part = 1; part <= PartCount; ++part) captions.push_back(std::to_string(part));
    return captions;
}

// The row of a low address, or ParameterCount.
std::size_t rowOf(int address) {
    std::size_t row = 0;
    while (row < MultiPartParameters.size() && MultiPartParameters[row].address != address) ++row;
    return row;
}

}  // namespace

std::string partVoiceName(const Bank& bank, int msb, int lsb, int program) {
    // Programs count from 0 here and from 1 in the text: 63, 0, 0 gives "USER 1" and the name if
    // there is one, while 0, 0, 0 gives "0/0 #1".
    if (msb == UserVoiceBank && lsb == 0 && program < int(BankVoices)) {
        const std::string& name = bank.voiceNames[std::size_t(program)];
        return "USER " + std::to_string(program + 1) + (name.empty() ? "" : " " + name);
    }
    return std::to_string(msb) + "/" + std::to_string(lsb) + " #" + std::to_string(program + 1);
}

MultiPart::MultiPart(MidiLink& midi, const Bank& bank) : partSelect(partCaptions(), 0), midi_(midi), bank_(bank) {
    for (int part = 0; part < PartCount; ++part)
        for (std::size_t row = 0; row < ParameterCount; ++row) {
            const PartParameter& parameter = MultiPartParameters[row];
            KnobControl& knob = knobs[std::size_t(part)][row];
            knob = KnobControl(parameter.min, parameter.max, initialPartValue(parameter, part));
            // Set after the assignment above, which replaces the whole control.
            knob.onChange = [this, part, row] { onKnobChanged(part, row); };
        }
    partSelect.onClick = [this](int part) {
        if (onPartSelected) onPartSelected(part);
    };
    // No onChange has run so far, so the names must be written here once.
    showVoiceNames();
}

// An unknown address makes rowOf return ParameterCount, and at() then throws.
KnobControl& MultiPart::knob(int part, int address) { return knobs.at(std::size_t(part)).at(rowOf(address)); }

void MultiPart::onKnobChanged(int part, std::size_t row) {
    // Ahead of the quiet check, so a silent change of bank or program still renames the part.
    if (row <= Program) showVoiceName(part);
    if (quiet_) return;
    midi_.sendSysEx(
        parameterChange(MultiPartBlock, part, MultiPartParameters[row], knobs[std::size_t(part)][row].value()));
}

std::vector<Bytes> MultiPart::messages(bool changedOnly) const {
    std::vector<Bytes> messages;
    for (int part = 0; part < PartCount; ++part)
        for (std::size_t row = 0; row < ParameterCount; ++row) {
            const PartParameter& parameter = MultiPartParameters[row];
            const int value = knobs[std::size_t(part)][row].value();
            // The initial value is asked for by part, as it need not be the same for each.
            if (!changedOnly || value != initialPartValue(parameter, part))
                messages.push_back(parameterChange(MultiPartBlock, part, parameter, value));
        }
    return messages;
}

bool MultiPart::take(const Bytes& m) {
    // F0 43 1n 4C 08 pp aa data.. F7
    if (m.size() < 9 || m[0] != 0xF0 || m[1] != 0x43 || (m[2] & 0xF0) != 0x10 || m[3] != 0x4C ||
        m[4] != MultiPartBlock || m[5] >= PartCount || m.back() != 0xF7)
        return false;
    const std::size_t row = rowOf(m[6]);
    if (row == ParameterCount) return false;
    // Seven bytes precede the data and F7 follows it: a message of 9 bytes has one data byte, one
    // of 10 has two.
    const auto value = valueOfData(MultiPartParameters[row], m.data() + 7, m.size() - 8);
    if (!value) return false;
    setQuietly(knobs[m[5]][row], *value);
    return true;
}

void MultiPart::reset() {
    for (int part = 0; part < PartCount; ++part)
        for (std::size_t row = 0; row < ParameterCount; ++row)
            setQuietly(knobs[std::size_t(part)][row], initialPartValue(MultiPartParameters[row], part));
}

void MultiPart::followUserVoice(int part, int program) {
    auto& partKnobs = knobs.at(std::size_t(part));
    setQuietly(partKnobs[BankMsb], UserVoiceBank);
    setQuietly(partKnobs[BankLsb], 0);
    setQuietly(partKnobs[Program], program);
}

void MultiPart::showVoiceNames() {
    for (int part = 0; part < PartCount; ++part) showVoiceName(part);
}

void MultiPart::setQuietly(KnobControl& knob, int value) {
    // The earlier state is put back rather than false, so a call made while already quiet does not
    // end the quiet.
    const bool wasQuiet = quiet_;
    quiet_ = true;
    knob.setValue(value);
    quiet_ = wasQuiet;
}

void MultiPart::showVoiceName(int part) {
    const auto& partKnobs = knobs[std::size_t(part)];
    voiceNames[std::size_t(part)].setCaption(
        partVoiceName(bank_, partKnobs[BankMsb].value(), partKnobs[BankLsb].value(), partKnobs[Program].value()));
}

}  // namespace velto
