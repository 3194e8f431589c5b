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
        auto& knob = Knob.try_emplace(index, row.min, row.max, row.byDefault).first->second;
        knob.Change = [this, index] { Knob_Change(index); };
        knob.MouseDown = [this, index](int button) { Knob_MouseDown(index, button); };
    }
    KnobSel.Click = [this](int index) { KnobSel_Click(index); };
    OscOnOff.Click = [this](int index) { OscOnOff_Click(index + 1); };
    Phase1.Click = [this] { Phase1_Click(); };
    for (auto& [index, button] : Trans) {
        const int interval = index;
        button.MouseDown = [this, interval](int mouseButton) { Trans_MouseDown(interval, mouseButton); };
    }
    HiWave.Change = [this] { HiWave_Change(); };
    LoWave.Change = [this] { LoWave_Change(); };
    WaveLoA.Click = [this] { WaveLoA_Click(); };
    ShowPEG.Click = [this] { ShowPEG_Click(); };
    ScaleType.Click = [this] { ScaleType_Click(); };
    HideScale.Click = [this] { HideScale_Click(); };
}

std::vector<KnobControl*> VoicePanel::knobs() {
    std::vector<KnobControl*> all;
    for (auto& [index, knob] : Knob) all.push_back(&knob);
    return all;
}

// ---- knobs

void VoicePanel::Knob_Change(int index) {
    // LEVEL2 never stands above LEVEL1; setting it runs its own change first.
    if (knobValue(20) > knobValue(19)) Knob.at(20).setValue(knobValue(19));
    const int value = knobValue(index);
    knobValue_.setCaption(std::to_string(value));
    const VoiceParam& row = *knobParam(index);
    const int address = voice_.elementAddress(row.address);
    voice_.writeVoiceByte(address, value);
    if (voice_.EditSendEnabled) SendVoiceEdit(midi_, voice_, address);
    switch (row.redraw) {
        case Redraw::Filter: DrawFilterEG(); break;
        case Redraw::Amp: DrawAmpEG(); break;
        case Redraw::Pitch: DrawPitchEG(); break;
        case Redraw::None: break;
    }
}

void VoicePanel::Knob_MouseDown(int index, int button) {
    if (button == 2) Knob.at(index).setValue(knobParam(index)->rightClick);
}

void VoicePanel::KnobSel_Click(int index) {
    voice_.EditSendEnabled = false;
    voice_.ElementOffset = index == 1 ? ElementSize : 0;
    setBoundControls(index, [this](int address) { return voice_.ReadVoiceByte(address); });
    DrawEG();
    placeMarkers(5);
    voice_.EditSendEnabled = true;
}

void VoicePanel::OscOnOff_Click(int index) {
    voice_.writeVoiceByte(0x0B, index);
    SendVoice(midi_, voice_);
}

void VoicePanel::Phase1_Click() {
    const int address = 0x45 + voice_.ElementOffset;
    voice_.writeVoiceByte(address, Phase1.checked() ? 1 : 0);
    SendVoiceEdit(midi_, voice_, address);
}

void VoicePanel::Trans_MouseDown(int index, int button) {
    const int frequency = knobValue(0);
    if (button == 1 && frequency + index < 96) Knob.at(0).setValue(frequency + index);
    if (button == 2 && frequency - index > 32) Knob.at(0).setValue(frequency - index);
}

// ---- the panel from the voice

template <typename ByteOf>
void VoicePanel::setBoundControls(int element, ByteOf byteOf) {
    // The wave index before the bank: a bank refill then selects the voice's index.
    for (const auto& row : elementParams())
        if (row.binding == Binding::LoWave) LoWave.setValue(byteOf(row.address));
    // Keep the saved position in step with the voice even when LoWave did not move.
    SavedWaveIndex[element] = std::min(LoWave.value(), WavesPerBank - 1);
    for (const auto rows : {commonParams(), elementParams()}) {
        for (const auto& row : rows) {
            switch (row.binding) {
                case Binding::HiWave: HiWave.setValue(byteOf(row.address)); break;
                case Binding::Phase1: Phase1.setChecked(byteOf(row.address) != 0); break;
                case Binding::Knob: Knob.at(row.knob).setValue(byteOf(row.address)); break;
                default: break;
            }
        }
    }
}

void VoicePanel::SetPanelFromVoice() {
    setBoundControls(0, [this](int address) {
        return std::size_t(address) < voice_.CurrentVoice.size() ? voice_.CurrentVoice[address] : 0;
    });
    // Knobs already at their byte draw nothing, so the pictures are drawn here too.
    DrawEG();
}

void VoicePanel::LoadVoiceFromBank(int slot) {
    Bytes image = voice_.slotImage(slot);
    if (image.empty()) return;  // a slot no file filled: keep the voice being edited
    voice_.CurrentVoice = std::move(image);
    setBoundControls(voice_.ElementOffset ? 1 : 0,
                     [this, slot](int address) { return voice_.ReadBankByte(slot, address); });
    SendVoice(midi_, voice_);
    OscOnOff.select(2);  // both elements
}

// ---- wave selection

void VoicePanel::fillStartupWaveList() {
    WaveLoA.clear();
    for (auto name : waves::startup()) WaveLoA.addItem(std::string(name));
}

namespace {
void fillList(ListControl& list, const WaveList& names) {
    list.clear();
    for (auto name : names) list.addItem(std::string(name));
}
}  // namespace

void VoicePanel::FillWaveListA() {
    fillList(WaveLoA, waves::bank0);
    WaveLoA.select(SavedWaveIndex[voice_.ElementOffset ? 1 : 0]);
}

void VoicePanel::FillWaveListB() {
    fillList(WaveLoA, waves::bank1);
    WaveLoA.select(SavedWaveIndex[voice_.ElementOffset ? 1 : 0]);
}

void VoicePanel::HiWave_Change() {
    const int bank = HiWave.value();
    if (bank == 1) FillWaveListB();
    else FillWaveListA();
    WaveHi.setCaption(std::to_string(bank));
    const int address = 0x3D + voice_.ElementOffset;
    voice_.writeVoiceByte(address, bank);
    SendVoiceEdit(midi_, voice_, address);
}

void VoicePanel::LoWave_Change() {
    const int index = LoWave.value();
    const int address = 0x3E + voice_.ElementOffset;
    voice_.writeVoiceByte(address, index);
    SendVoiceEdit(midi_, voice_, address);
    WaveLoA.select(index);
}

void VoicePanel::WaveLoA_Click() {
    const int position = WaveLoA.selected();
    LoWave.setValue(position);
    SavedWaveIndex[voice_.ElementOffset ? 1 : 0] = position;
}

// ---- envelope pictures

void VoicePanel::DrawAmpEG() {
    AmpEG.drawPolyline(ampEgPoints({knobValue(15), knobValue(16), knobValue(17), knobValue(18), knobValue(19),
                                    knobValue(20)}));
}

void VoicePanel::DrawFilterEG() {
    FEG.drawPolyline(rateLevelEgPoints({knobValue(3), knobValue(4), knobValue(5), knobValue(6)},
                                       {knobValue(7), knobValue(8), knobValue(9), knobValue(10), knobValue(11)}));
}

void VoicePanel::DrawPitchEG() {
    PENV.drawPolyline(rateLevelEgPoints({knobValue(60), knobValue(61), knobValue(62), knobValue(63)},
                                        {knobValue(64), knobValue(65), knobValue(66), knobValue(67), knobValue(68)}));
}

void VoicePanel::DrawEG() {
    DrawAmpEG();
    DrawFilterEG();
    DrawPitchEG();
}

void VoicePanel::ShowPEG_Click() {
    const bool show = !PEG.visible();
    PEG.setVisible(show);
    PENV.setVisible(show);
}

void VoicePanel::SynthPanel_MouseMove(double x, double y) {
    const EgPopups shown = egPopupsAfterMove(x, y, {FEG.visible(), AmpEG.visible()});
    FEG.setVisible(shown.filter);
    AmpEG.setVisible(shown.amp);
}

// ---- key scaling editor

void VoicePanel::placeMarkers(double d) {
    const ScalingAddresses& block = scalingAddresses(CurrentScalingBlock);
    ScalingBytes bytes;
    for (int k = 0; k < 4; ++k) {
        bytes.breakPoints[k] = std::uint8_t(voice_.ReadVoiceByte(block.breakPoints + k));
        bytes.levels[k] = std::uint8_t(voice_.ReadVoiceByte(block.levels + k));
    }
    Scaling.drawPolyline(BP.place(bytes, d));
}

void VoicePanel::ScalingMenu_Click() {
    ScaleFrame.setVisible(true);
    placeMarkers(10);
}

void VoicePanel::ScaleType_Click() {
    CurrentScalingBlock = CurrentScalingBlock == ScalingBlock::Filter ? ScalingBlock::Amp : ScalingBlock::Filter;
    ScaleType.setCaption(std::string(scalingAddresses(CurrentScalingBlock).caption));
    placeMarkers(10);
}

void VoicePanel::Scaling_DragOver(double x, double y) {
    if (auto curve = BP.dragOverPicture(x, y)) Scaling.drawPolyline(*curve);
}

void VoicePanel::Scaling_DragDrop() { scalingDrop(scalingAddresses(CurrentScalingBlock).pictureDrop, true); }

void VoicePanel::BP_DragDrop(int) { scalingDrop(MarkerDropAddress, false); }

void VoicePanel::scalingDrop(int addressToSend, bool onPicture) {
    const ScalingAddresses& block = scalingAddresses(CurrentScalingBlock);
    const ScalingBytes bytes = BP.drop();
    for (int k = 0; k < 4; ++k) {
        voice_.writeVoiceByte(voice_.elementAddress(block.breakPoints + k), bytes.breakPoints[k]);
        voice_.writeVoiceByte(voice_.elementAddress(block.levels + k), bytes.levels[k]);
    }
    if (onPicture) knobValue_.setCaption(std::to_string(bytes.levels[3]));
    if (voice_.EditSendEnabled) SendVoiceEdit(midi_, voice_, voice_.elementAddress(addressToSend));
}

// ---- utilities

void VoicePanel::mnuInit_Click(int index) {
    if (index == 3) {
        const auto kept = std::min<std::size_t>(voice_.CurrentVoice.size(), InitializedLength);
        std::copy_n(voice_.CurrentVoice.begin(), kept, voice_.InitVoice.begin());
        KnobSel.select(0);
        voice_.ElementOffset = 0;
        voice_.BuildInitVoice();
        voice_.CurrentVoice.assign(voice_.InitVoice.begin(), voice_.InitVoice.begin() + InitializedLength);
        SetPanelFromVoice();
        DrawEG();
        SendVoice(midi_, voice_);
        return;
    }
    struct Reset {
        std::span<const KnobSetting> knobs;
        void (VoicePanel::*draw)();
    };
    const Reset resets[] = {{AmpReset, &VoicePanel::DrawAmpEG},
                            {FilterReset, &VoicePanel::DrawFilterEG},
                            {PitchReset, &VoicePanel::DrawPitchEG}};
    const Reset& reset = resets[index];
    for (const auto& setting : reset.knobs) Knob.at(setting.knob).setValue(setting.value);
    for (const auto& setting : reset.knobs)
        voice_.writeVoiceByte(knobParam(setting.knob)->address + voice_.ElementOffset, knobValue(setting.knob));
    (this->*reset.draw)();
    SendVoice(midi_, voice_);
}

}  // namespace velto
