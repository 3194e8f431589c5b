#include "programmer/programmer.h"

#include <string>

#include "controls/number_text.h"

namespace velto {

Programmer::Programmer(MidiLink& midi, Session& session) : midi_(midi), session_(session) {
    partSelect.onChange = [this] { onPartChanged(); };
}

void Programmer::showStartupState() {
    renameBox.setText("Load Bank!");
    partNumber.setCaption(std::to_string(partSelect.value() + 1));
}

void Programmer::showPreset() { presetName.setCaption("PRESET" + numberText(session_.programNumber + 1)); }

void Programmer::onPartChanged() {
    midi_.allNotesOff(session_.currentPart);
    session_.currentPart = partSelect.value();
    partNumber.setCaption(std::to_string(session_.currentPart + 1));
    session_.programNumber = partVoice[session_.currentPart + 1];
}

}  // namespace velto
