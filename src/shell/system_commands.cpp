/*
 * Turns the System menu, the panic item, the glide knob and the mono button into MIDI messages.
 * The constructor ties each control to its handler, and handlers that need the part or program
 * read them from the session when they run, so a change of part needs no rewiring.
 */
#include "shell/system_commands.h"

#include "midi/messages.h"

namespace velto {

namespace {
constexpr int PortamentoSwitch = 65, PortamentoOn = 64, PortamentoTime = 5;
// These values index systemItems and arrive as onSystemCommand's argument, so their order must
// match the captions there.
enum SystemItem { XgSystemOn, ParameterReset, VeltoMode };
}  // namespace

SystemCommands::SystemCommands(MidiLink& midi, const Session& session) : midi_(midi), session_(session) {
    std::vector<MenuItem*> items;
    for (int i = 0; i < int(systemItems.size()); ++i) {
        systemItems[i].onClick = [this, i] { onSystemCommand(i); };
        items.push_back(&systemItems[i]);
    }
    systemMenu.setItems(items);
    panicItem.onClick = [this] { panic(); };
    glideKnob.onChange = [this] { onGlideChanged(); };
    monoPolyButton.onClick = [this] { onMonoPolyClicked(); };
}

void SystemCommands::onSystemCommand(int index) {
    switch (index) {
        case XgSystemOn:
            midi_.sendSysEx(msg::xgSystemOn());
            systemItems[XgSystemOn].setChecked(true);
            systemItems[VeltoMode].setChecked(false);
            break;
        // The check marks stay as they were: this resets parameters without changing the mode
        // shown.
        case ParameterReset: midi_.sendSysEx(msg::xgAllParameterReset()); break;
        case VeltoMode:
            midi_.cleanUp(session_.programNumber, session_.currentPart);
            systemItems[VeltoMode].setChecked(true);
            systemItems[XgSystemOn].setChecked(false);
            break;
        // An unknown index leaves before the hook, so no view refreshes for nothing.
        default: return;
    }
    if (onModuleReset) onModuleReset();
}

void SystemCommands::panic() {
    for (int channel = 0; channel < PartCount; ++channel) midi_.allNotesOff(channel);
}

void SystemCommands::onGlideChanged() {
    // MIDI reads 64 and above as on for this switch.
    midi_.sendControlChange(PortamentoSwitch, PortamentoOn, session_.currentPart);  // at every move
    midi_.sendControlChange(PortamentoTime, glideKnob.value(), session_.currentPart);
}

void SystemCommands::onMonoPolyClicked() {
    // Flipped first, so caption and message both carry the new state.
    mono_ = !mono_;
    monoPolyButton.setCaption(mono_ ? "MONO" : "POLY");
    midi_.sendSysEx(msg::monoPolyPart1(mono_));
}

}  // namespace velto
