#include "editor/voice_panel.h"

#include <algorithm>

#include "editor/envelopes.h"
#include "editor/wave_lists.h"
#include "voice/address_map.h"
#include "voice/voice_dump.h"

namespace velto {

namespace {

struct KnobSetting {
    int knob;
    int value;
};

// What "Reset Amp EG", "Reset Filter EG" and "Reset Pitch EG" set.
constexpr KnobSetting AmpReset[] = {{15, 63}, {16, 0}, {17, 0}, {18, 63}, {19, 127}, {20, 127}};
constexpr KnobSetting FilterReset[] = {{3, 0},  {4, 4},  {5, 4},  {6, 4},  {7, 63},
                                       {8, 63}, {9, 63}, {10, 63}, {11, 63}};
constexpr KnobSetting PitchReset[] = {{60, 0},  {61, 4},  {62, 4},  {63, 4},  {64, 63},
                                      {65, 63}, {66, 63}, {67, 63}, {68, 63}};

constexpr int InitializedLength = ElementsEnd;  // common block and both elements

}  // namespace

VoicePanel::VoicePanel(MidiLink& midi, VoiceData& voice, Label& knobValue)
    : midi_(midi), voice_(voice), knobValue_(knobValue) {
    for (int index : knobIndices()) {
        const VoiceParam& row = *knobParam(index);
        auto& knob = boundKnobs.try_emplace(index, row.min, row.max, row.byDefault).first->second;
        knob.onChange = [this, index] { onKnobChanged(index); };
        knob.onMouseDown = [this, index](int button) { onKnobPressed(index, button); };
    }
    elementSelect.onClick = [this](int index) { onElementSelected(index); };
    elementSwitch.onClick = [this](int index) { onElementSwitched(index + 1); };
    keySync.onClick = [this] { onKeySyncClicked(); };
    for (auto& [index, button] : intervalButtons) {
        const int interval = index;
        button.onMouseDown = [this, interval](int mouseButton) { onIntervalPressed(interval, mouseButton); };
    }
    waveBank.onChange = [this] { onWaveBankChanged(); };
    waveIndex.onChange = [this] { onWaveIndexChanged(); };
    waveList.onClick = [this] { onWaveChosen(); };
    pitchEgButton.onClick = [this] { onPitchEgButtonClicked(); };
    scalingBlockButton.onClick = [this] { onScalingBlockClicked(); };
    scalingCloseButton.onClick = [this] { closeScalingEditor(); };
}

std::vector<KnobControl*> VoicePanel::knobs() {
    std::vector<KnobControl*> all;
    for (auto& [index, knob] : boundKnobs) all.push_back(&knob);
    return all;
}

// ---- knobs

void VoicePanel::onKnobChanged(int index) {
    // LEVEL2 never stands above LEVEL1; setting it runs its own change first.
    if (valueOf(20) > valueOf(19)) boundKnobs.at(20).setValue(valueOf(19));
    const int value = valueOf(index);
    knobValue_.setCaption(std::to_string(value));
    const VoiceParam& row = *knobParam(index);
    const int address = voice_.elementAddress(row.address);
    voice_.writeVoiceByte(address, value);
    if (voice_.editSendEnabled) sendVoiceEdit(midi_, voice_, address);
    switch (row.redraw) {
        case Redraw::Filter: drawFilterEnvelope(); break;
        case Redraw::Amp: drawAmpEnvelope(); break;
        case Redraw::Pitch: drawPitchEnvelope(); break;
        case Redraw::None: break;
    }
}

void VoicePanel::onKnobPressed(int index, int button) {
    if (button == 2) boundKnobs.at(index).setValue(knobParam(index)->rightClick);
}

void VoicePanel::onElementSelected(int index) {
    voice_.editSendEnabled = false;
    voice_.elementOffset = index == 1 ? ElementSize : 0;
    setBoundControls(index, [this](int address) { return voice_.readVoiceByte(address); });
    drawEnvelopes();
    placeMarkers(5);
    voice_.editSendEnabled = true;
}

void VoicePanel::onElementSwitched(int index) {
    voice_.writeVoiceByte(0x0B, index);
    sendVoice(midi_, voice_);
}

void VoicePanel::onKeySyncClicked() {
    const int address = 0x45 + voice_.elementOffset;
    voice_.writeVoiceByte(address, keySync.checked() ? 1 : 0);
    sendVoiceEdit(midi_, voice_, address);
}

void VoicePanel::onIntervalPressed(int index, int button) {
    const int frequency = valueOf(0);
    if (button == 1 && frequency + index < 96) boundKnobs.at(0).setValue(frequency + index);
    if (button == 2 && frequency - index > 32) boundKnobs.at(0).setValue(frequency - index);
}

// ---- the panel from the voice

template <typename ByteOf>
void VoicePanel::setBoundControls(int element, ByteOf byteOf) {
    // The wave index before the bank: a bank refill then selects the voice's index.
    for (const auto& row : elementParams())
        if (row.binding == Binding::WaveIndex) waveIndex.setValue(byteOf(row.address));
    // Keep the saved position in step with the voice even when waveIndex did not move.
    savedWaveIndex[element] = std::min(waveIndex.value(), WavesPerBank - 1);
    for (const auto rows : {commonParams(), elementParams()}) {
        for (const auto& row : rows) {
            switch (row.binding) {
                case Binding::WaveBank: waveBank.setValue(byteOf(row.address)); break;
                case Binding::KeySync: keySync.setChecked(byteOf(row.address) != 0); break;
                case Binding::Knob: boundKnobs.at(row.knob).setValue(byteOf(row.address)); break;
                default: break;
            }
        }
    }
}

void VoicePanel::setPanelFromVoice() {
    setBoundControls(0, [this](int address) {
        return std::size_t(address) < voice_.currentVoice.size() ? voice_.currentVoice[address] : 0;
    });
    // Knobs already at their byte draw nothing, so the pictures are drawn here too.
    drawEnvelopes();
}

void VoicePanel::loadVoiceFromBank(int slot) {
    Bytes image = voice_.slotImage(slot);
    if (image.empty()) return;  // a slot no file filled: keep the voice being edited
    voice_.currentVoice = std::move(image);
    setBoundControls(voice_.elementOffset ? 1 : 0,
                     [this, slot](int address) { return voice_.readBankByte(slot, address); });
    sendVoice(midi_, voice_);
    elementSwitch.select(2);  // both elements
}

// ---- wave selection

void VoicePanel::fillStartupWaveList() {
    waveList.clear();
    for (auto name : waves::startup()) waveList.addItem(std::string(name));
}

namespace {
void fillList(ListControl& list, const WaveList& names) {
    list.clear();
    for (auto name : names) list.addItem(std::string(name));
}
}  // namespace

void VoicePanel::fillWaveListBank0() {
    fillList(waveList, waves::bank0);
    waveList.select(savedWaveIndex[voice_.elementOffset ? 1 : 0]);
}

void VoicePanel::fillWaveListBank1() {
    fillList(waveList, waves::bank1);
    waveList.select(savedWaveIndex[voice_.elementOffset ? 1 : 0]);
}

void VoicePanel::onWaveBankChanged() {
    const int bank = waveBank.value();
    if (bank == 1) fillWaveListBank1();
    else fillWaveListBank0();
    waveBankReadout.setCaption(std::to_string(bank));
    const int address = 0x3D + voice_.elementOffset;
    voice_.writeVoiceByte(address, bank);
    sendVoiceEdit(midi_, voice_, address);
}

void VoicePanel::onWaveIndexChanged() {
    const int index = waveIndex.value();
    const int address = 0x3E + voice_.elementOffset;
    voice_.writeVoiceByte(address, index);
    sendVoiceEdit(midi_, voice_, address);
    waveList.select(index);
}

void VoicePanel::onWaveChosen() {
    const int position = waveList.selected();
    waveIndex.setValue(position);
    savedWaveIndex[voice_.elementOffset ? 1 : 0] = position;
}

// ---- envelope pictures

void VoicePanel::drawAmpEnvelope() {
    ampEnvelope.drawPolyline(ampEgPoints({valueOf(15), valueOf(16), valueOf(17), valueOf(18), valueOf(19),
                                    valueOf(20)}));
}

void VoicePanel::drawFilterEnvelope() {
    filterEnvelope.drawPolyline(rateLevelEgPoints({valueOf(3), valueOf(4), valueOf(5), valueOf(6)},
                                       {valueOf(7), valueOf(8), valueOf(9), valueOf(10), valueOf(11)}));
}

void VoicePanel::drawPitchEnvelope() {
    pitchEnvelope.drawPolyline(rateLevelEgPoints({valueOf(60), valueOf(61), valueOf(62), valueOf(63)},
                                        {valueOf(64), valueOf(65), valueOf(66), valueOf(67), valueOf(68)}));
}

void VoicePanel::drawEnvelopes() {
    drawAmpEnvelope();
    drawFilterEnvelope();
    drawPitchEnvelope();
}

void VoicePanel::onPitchEgButtonClicked() {
    const bool show = !pitchEgPanel.visible();
    pitchEgPanel.setVisible(show);
    pitchEnvelope.setVisible(show);
}

void VoicePanel::onPanelPointerMoved(double x, double y) {
    const EgPopups shown = egPopupsAfterMove(x, y, {filterEnvelope.visible(), ampEnvelope.visible()});
    filterEnvelope.setVisible(shown.filter);
    ampEnvelope.setVisible(shown.amp);
}

// ---- key scaling editor

void VoicePanel::placeMarkers(double d) {
    const ScalingAddresses& block = scalingAddresses(scalingBlock);
    ScalingBytes bytes;
    for (int k = 0; k < 4; ++k) {
        bytes.breakPoints[k] = std::uint8_t(voice_.readVoiceByte(block.breakPoints + k));
        bytes.levels[k] = std::uint8_t(voice_.readVoiceByte(block.levels + k));
    }
    scalingPicture.drawPolyline(scalingMarkers.place(bytes, d));
}

void VoicePanel::openScalingEditor() {
    scalingFrame.setVisible(true);
    placeMarkers(10);
}

void VoicePanel::onScalingBlockClicked() {
    scalingBlock = scalingBlock == ScalingBlock::Filter ? ScalingBlock::Amp : ScalingBlock::Filter;
    scalingBlockButton.setCaption(std::string(scalingAddresses(scalingBlock).caption));
    placeMarkers(10);
}

void VoicePanel::onScalingDraggedOver(double x, double y) {
    if (auto curve = scalingMarkers.dragOverPicture(x, y)) scalingPicture.drawPolyline(*curve);
}

void VoicePanel::onScalingDropped() { scalingDrop(scalingAddresses(scalingBlock).pictureDrop, true); }

void VoicePanel::onMarkerDropped(int) { scalingDrop(MarkerDropAddress, false); }

void VoicePanel::scalingDrop(int addressToSend, bool onPicture) {
    const ScalingAddresses& block = scalingAddresses(scalingBlock);
    const ScalingBytes bytes = scalingMarkers.drop();
    for (int k = 0; k < 4; ++k) {
        voice_.writeVoiceByte(voice_.elementAddress(block.breakPoints + k), bytes.breakPoints[k]);
        voice_.writeVoiceByte(voice_.elementAddress(block.levels + k), bytes.levels[k]);
    }
    if (onPicture) knobValue_.setCaption(std::to_string(bytes.levels[3]));
    if (voice_.editSendEnabled) sendVoiceEdit(midi_, voice_, voice_.elementAddress(addressToSend));
}

// ---- utilities

void VoicePanel::runUtility(int index) {
    if (index == 3) {
        const auto kept = std::min<std::size_t>(voice_.currentVoice.size(), InitializedLength);
        std::copy_n(voice_.currentVoice.begin(), kept, voice_.initVoice.begin());
        elementSelect.select(0);
        voice_.elementOffset = 0;
        voice_.buildInitVoice();
        voice_.currentVoice.assign(voice_.initVoice.begin(), voice_.initVoice.begin() + InitializedLength);
        setPanelFromVoice();
        drawEnvelopes();
        sendVoice(midi_, voice_);
        return;
    }
    struct Reset {
        std::span<const KnobSetting> knobs;
        void (VoicePanel::*draw)();
    };
    const Reset resets[] = {{AmpReset, &VoicePanel::drawAmpEnvelope},
                            {FilterReset, &VoicePanel::drawFilterEnvelope},
                            {PitchReset, &VoicePanel::drawPitchEnvelope}};
    const Reset& reset = resets[index];
    for (const auto& setting : reset.knobs) boundKnobs.at(setting.knob).setValue(setting.value);
    for (const auto& setting : reset.knobs)
        voice_.writeVoiceByte(knobParam(setting.knob)->address + voice_.elementOffset, valueOf(setting.knob));
    (this->*reset.draw)();
    sendVoice(midi_, voice_);
}

}  // namespace velto
