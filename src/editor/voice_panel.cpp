/*
 * Links the panel's controls to the bytes of the voice being edited and to the MIDI output. When a
 * control changes, its handler writes the byte into currentVoice and then sends one edit or the
 * whole voice. In the other direction, setBoundControls puts a voice's bytes into the controls,
 * and the same handlers run for those that move, so the image and the element offset have to be in
 * place before the controls are filled. Envelope pictures are drawn from the knob values, the
 * scaling picture from the voice bytes.
 */
#include "editor/voice_panel.h"

#include <algorithm>

#include "editor/envelopes.h"
#include "voice/wave_lists.h"
#include "voice/address_map.h"
#include "voice/voice_dump.h"

namespace velto {

namespace {

// What "Reset Amp EG", "Reset Filter EG" and "Reset Pitch EG" set, knob by
// knob in the order of the envelope's knobs.
constexpr std::array<int, 6> AmpResetValues{63, 0, 0, 63, 127, 127};
// Four rates, then five levels, the split that rateLevelPoints makes. The filter and pitch
// envelopes share it.
constexpr std::array<int, 9> RateLevelResetValues{0, 4, 4, 4, 63, 63, 63, 63, 63};

constexpr int InitializedLength = ElementsEnd;  // common block and both elements

// LEVEL2 never stands above LEVEL1.
constexpr KnobId Level1Knob = KnobId::AmpEgLevel1, Level2Knob = KnobId::AmpEgLevel2;
constexpr KnobId FrequencyKnob = KnobId::OscFrequency;  // the interval buttons move it

template <std::size_t N>
std::vector<int> valuesOf(const std::map<KnobId, KnobControl>& knobs, const std::array<KnobId, N>& ids) {
    std::vector<int> values;
    for (KnobId id : ids) values.push_back(knobs.at(id).value());
    return values;
}

}  // namespace

VoicePanel::VoicePanel(MidiLink& midi, VoiceImage& voice, Session& session, Label& knobValue)
    : midi_(midi), voice_(voice), session_(session), knobValue_(knobValue) {
    for (const VoiceKnob& row : VoiceKnobs) {
        const KnobId id = row.id;
        // The knob starts at the default for its voice address. Its handlers are attached only
        // afterwards, so this start value is neither written to the voice nor sent.
        auto& knob = boundKnobs.try_emplace(id, row.min, row.max, voiceDefault(row.address)).first->second;
        knob.onChange = [this, id] { onKnobChanged(id); };
        knob.onMouseDown = [this, id](int button) { onKnobPressed(id, button); };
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
    std::vector<MenuItem*> utilities;
    for (int i = 0; i < int(utilityItems.size()); ++i) {
        utilityItems[i].onClick = [this, i] { runUtility(i); };
        utilities.push_back(&utilityItems[i]);
    }
    utilitiesMenu.setItems(utilities);
    scalingMenu.onClick = [this] { openScalingEditor(); };
}

// No value is passed, only the image and an address, so the byte has to be in currentVoice before
// this is called.
void VoicePanel::sendEdit(int address) { sendVoiceEdit(midi_, voice_.currentVoice, session_.programNumber, address); }

void VoicePanel::sendWholeVoice() { sendVoice(midi_, voice_.currentVoice, session_.programNumber); }

std::vector<KnobControl*> VoicePanel::knobs() {
    std::vector<KnobControl*> all;
    for (auto& [index, knob] : boundKnobs) all.push_back(&knob);
    return all;
}

// ---- knobs

void VoicePanel::onKnobChanged(KnobId knob) {
    // While the panel follows a voice the level rule stays out: it would compare
    // LEVEL2 with the LEVEL1 the panel still shows, perhaps the other element's.
    // Setting LEVEL2 runs its own change first.
    if (!followingVoice_ && valueOf(Level2Knob) > valueOf(Level1Knob))
        boundKnobs.at(Level2Knob).setValue(valueOf(Level1Knob));
    // Read after the level rule, which may have changed this very knob. With LEVEL1 at 60, moving
    // LEVEL2 to 80 sets it back to 60, and 60 is what is shown and written. Lowering LEVEL1 to 40
    // first pulls LEVEL2 down to 40 through a nested call; the caption still ends on LEVEL1's
    // value, since the outer call sets it last.
    const int value = valueOf(knob);
    knobValue_.setCaption(std::to_string(value));
    const VoiceKnob& row = knobRow(knob);
    // A byte the knob cannot show is stored as the knob holds it.
    const int address = editAddress(row.address);
    voice_.writeVoiceByte(address, value);
    // Off while onElementSelected fills the panel, so the knobs do not send back bytes that came
    // from the voice. The write above still happens.
    if (session_.editSendEnabled) sendEdit(address);
    switch (row.redraw) {
        case Redraw::Filter: drawFilterEnvelope(); break;
        case Redraw::Amp: drawAmpEnvelope(); break;
        case Redraw::Pitch: drawPitchEnvelope(); break;
        case Redraw::None: break;
    }
}

void VoicePanel::onKnobPressed(KnobId knob, int button) {
    if (button == 2) boundKnobs.at(knob).setValue(knobRow(knob).rightClick);
}

void VoicePanel::onElementSelected(int index) {
    session_.editSendEnabled = false;
    // The offset has to change before the controls are filled, as their handlers write to the
    // element being edited.
    session_.elementOffset = index == 1 ? ElementSize : 0;
    setBoundControls(index, [this](int address) { return voice_.readVoiceByte(editAddress(address)); });
    drawEnvelopes();
    placeMarkers(5);
    session_.editSendEnabled = true;
}

void VoicePanel::onElementSwitched(int index) {
    voice_.writeVoiceByte(boundAddress(Binding::ElementSwitch), index);
    sendWholeVoice();
}

void VoicePanel::onKeySyncClicked() {
    const int address = editAddress(boundAddress(Binding::KeySync));
    voice_.writeVoiceByte(address, keySync.checked() ? 1 : 0);
    sendEdit(address);
}

void VoicePanel::onIntervalPressed(int index, int button) {
    // A step up must end below 96 and a step down above 32; otherwise the press is ignored, not
    // cut short. With an interval of 12, 83 goes up to 95 but 84 stays, and 45 goes down to 33 but
    // 44 stays.
    const int frequency = valueOf(FrequencyKnob);
    if (button == 1 && frequency + index < 96) boundKnobs.at(FrequencyKnob).setValue(frequency + index);
    if (button == 2 && frequency - index > 32) boundKnobs.at(FrequencyKnob).setValue(frequency - index);
}

// ---- the panel from the voice

template <typename ByteOf>
void VoicePanel::setBoundControls(int element, ByteOf byteOf) {
    followingVoice_ = true;
    // The wave index before the bank: a bank refill then selects the voice's index.
    for (const auto& row : elementParams())
        if (row.binding == Binding::WaveIndex) waveIndex.setValue(byteOf(row.address));
    // Keep the saved position in step with the voice even when waveIndex did not move.
    savedWaveIndex[element] = std::min(waveIndex.value(), WavesPerBank - 1);
    // The wave index falls to the default case, having been set above, and so does the element
    // switch, which selectElementSwitchFromVoice sets. A row bound to a knob must have a knob at
    // its address, since the result of knobAt is dereferenced directly.
    for (const auto rows : {commonParams(), elementParams()}) {
        for (const auto& row : rows) {
            switch (row.binding) {
                case Binding::WaveBank: waveBank.setValue(byteOf(row.address)); break;
                case Binding::KeySync: keySync.setChecked(byteOf(row.address) != 0); break;
                case Binding::Knob: boundKnobs.at(knobAt(row.address)->id).setValue(byteOf(row.address)); break;
                default: break;
            }
        }
    }
    followingVoice_ = false;
}

void VoicePanel::setPanelFromVoice() {
    // Reads the first element's addresses as they stand, without editAddress, so the element
    // offset has to be 0 when this runs, as initializeElement1 arranges. An address past the end
    // of a short image reads as 0.
    setBoundControls(0, [this](int address) {
        return std::size_t(address) < voice_.currentVoice.size() ? voice_.currentVoice[address] : 0;
    });
    // Knobs already at their byte draw nothing, so the pictures are drawn here too.
    drawEnvelopes();
}

void VoicePanel::loadVoiceFromBank(const Bank& bank, int slot) {
    Bytes image = bank.slotImage(slot);
    if (image.empty()) return;  // a slot no file filled: keep the voice being edited
    // Replaced before the controls are filled: their handlers write into currentVoice, and writes
    // made into the old image would be lost. The controls take their bytes from the bank slot
    // itself.
    voice_.currentVoice = std::move(image);
    setBoundControls(element(),
                     [this, &bank, slot](int address) { return bank.readBankByte(slot, editAddress(address)); });
    sendWholeVoice();
    selectElementSwitchFromVoice();
}

void VoicePanel::applyVoice(const Bytes& image) {
    voice_.currentVoice = image;
    onElementSelected(elementSelect.selected());
    selectElementSwitchFromVoice();  // its handler sends the whole voice
}

void VoicePanel::selectElementSwitchFromVoice() {
    const int switched = voice_.readVoiceByte(boundAddress(Binding::ElementSwitch));
    // Bytes 1 to 3 give options 0 to 2. Any other value, such as 0, gives option 2, which stands
    // for the byte 3.
    elementSwitch.select(switched >= 1 && switched <= 3 ? switched - 1 : 2);
}

// ---- wave selection

namespace {
void fillList(ListControl& list, const WaveList& names) {
    list.show({names.begin(), names.end()}, -1);  // one change for the list's views, not one an entry
}
}  // namespace

void VoicePanel::fillStartupWaveList() { fillList(waveList, waves::startup()); }

void VoicePanel::fillWaveListBank0() {
    fillList(waveList, waves::bank0);
    waveList.select(savedWaveIndex[element()]);
}

void VoicePanel::fillWaveListBank1() {
    fillList(waveList, waves::bank1);
    waveList.select(savedWaveIndex[element()]);
}

void VoicePanel::onWaveBankChanged() {
    const int bank = waveBank.value();
    // Any value but 1 shows the list of bank 0, while the caption and the voice byte carry the
    // value itself.
    if (bank == 1) fillWaveListBank1();
    else fillWaveListBank0();
    waveBankReadout.setCaption(std::to_string(bank));
    const int address = editAddress(boundAddress(Binding::WaveBank));
    voice_.writeVoiceByte(address, bank);
    sendEdit(address);
}

void VoicePanel::onWaveIndexChanged() {
    const int index = waveIndex.value();
    const int address = editAddress(boundAddress(Binding::WaveIndex));
    voice_.writeVoiceByte(address, index);
    sendEdit(address);
    waveList.select(index);
}

void VoicePanel::onWaveChosen() {
    const int position = waveList.selected();
    waveIndex.setValue(position);
    // Kept for each element, so a later change of bank selects the same row in the new list: row 5
    // of bank 0 becomes row 5 of bank 1.
    savedWaveIndex[element()] = position;
}

// ---- envelope pictures

void VoicePanel::drawAmpEnvelope() {
    const auto v = valuesOf(boundKnobs, AmpEgKnobIds);
    ampEnvelope.drawPolyline(ampEgPoints({v[0], v[1], v[2], v[3], v[4], v[5]}));
}

namespace {
std::vector<Point> rateLevelPoints(const std::vector<int>& v) {
    return rateLevelEgPoints({v[0], v[1], v[2], v[3]}, {v[4], v[5], v[6], v[7], v[8]});
}
}  // namespace

void VoicePanel::drawFilterEnvelope() {
    filterEnvelope.drawPolyline(rateLevelPoints(valuesOf(boundKnobs, FilterEgKnobIds)));
}

void VoicePanel::drawPitchEnvelope() {
    pitchEnvelope.drawPolyline(rateLevelPoints(valuesOf(boundKnobs, PitchEgKnobIds)));
}

void VoicePanel::drawEnvelopes() {
    drawAmpEnvelope();
    drawFilterEnvelope();
    drawPitchEnvelope();
}

void VoicePanel::onPitchEgButtonClicked() {
    const bool show = !pitchEgPanel.visible();
    pitchEgPanel.setVisible(show);
    // The picture takes the panel's new state instead of flipping its own, so a click leaves both
    // shown or both hidden.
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
        bytes.breakPoints[k] = std::uint8_t(voice_.readVoiceByte(editAddress(block.breakPoints + k)));
        bytes.levels[k] = std::uint8_t(voice_.readVoiceByte(editAddress(block.levels + k)));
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
    // An empty result leaves the drawn curve as it is. No voice byte is written here; that waits
    // for the drop.
    if (auto curve = scalingMarkers.dragOverPicture(x, y)) scalingPicture.drawPolyline(*curve);
}

void VoicePanel::onScalingDropped() { scalingDrop(scalingAddresses(scalingBlock).pictureDrop, true); }

void VoicePanel::onMarkerDropped(int) { scalingDrop(MarkerDropAddress, false); }

void VoicePanel::scalingDrop(int addressToSend, bool onPicture) {
    // A drop is the scaling picture's action, as a click is a button's.
    runAction(scalingPicture, [this, addressToSend, onPicture] { writeScalingDrop(addressToSend, onPicture); });
}

void VoicePanel::writeScalingDrop(int addressToSend, bool onPicture) {
    const ScalingAddresses& block = scalingAddresses(scalingBlock);
    // All eight bytes go into the voice, but one edit is sent, for the address the caller gives:
    // the block's pictureDrop after a drop on the picture, MarkerDropAddress after one on a
    // marker.
    const ScalingBytes bytes = scalingMarkers.drop();
    for (int k = 0; k < 4; ++k) {
        voice_.writeVoiceByte(editAddress(block.breakPoints + k), bytes.breakPoints[k]);
        voice_.writeVoiceByte(editAddress(block.levels + k), bytes.levels[k]);
    }
    if (onPicture) knobValue_.setCaption(std::to_string(bytes.levels[3]));
    if (session_.editSendEnabled) sendEdit(editAddress(addressToSend));
}

// ---- utilities

void VoicePanel::runUtility(int index) {
    if (index < 0 || index >= int(utilityItems.size())) return;
    if (index == 3) {
        initializeElement1();
        return;
    }
    struct Reset {
        std::span<const KnobId> knobs;
        std::span<const int> values;
        void (VoicePanel::*draw)();
    };
    const Reset resets[] = {{AmpEgKnobIds, AmpResetValues, &VoicePanel::drawAmpEnvelope},
                            {FilterEgKnobIds, RateLevelResetValues, &VoicePanel::drawFilterEnvelope},
                            {PitchEgKnobIds, RateLevelResetValues, &VoicePanel::drawPitchEnvelope}};
    // Index 3 has returned above, so 0 to 2 remain for the three rows; a further utility item
    // would need its own row or branch.
    const Reset& reset = resets[index];
    // Among the amp knobs LEVEL1 has to come before LEVEL2: with LEVEL1 still at 50, the level
    // rule would pull LEVEL2 from 127 back to 50.
    for (std::size_t k = 0; k < reset.knobs.size(); ++k) boundKnobs.at(reset.knobs[k]).setValue(reset.values[k]);
    // Written for every knob here, since one that already stood at its reset value ran no handler.
    for (KnobId knob : reset.knobs) voice_.writeVoiceByte(editAddress(knobRow(knob).address), valueOf(knob));
    (this->*reset.draw)();
    sendWholeVoice();
}

void VoicePanel::initializeElement1() {
    // A voice shorter than InitializedLength is copied only as far as it goes, and initVoice must
    // hold at least that many bytes. Because of this copy, bytes that buildInitVoice leaves alone
    // keep the content of the edited voice.
    const auto kept = std::min<std::size_t>(voice_.currentVoice.size(), InitializedLength);
    std::copy_n(voice_.currentVoice.begin(), kept, voice_.initVoice.begin());
    elementSelect.select(0);
    session_.elementOffset = 0;
    voice_.buildInitVoice(0, false);
    voice_.currentVoice.assign(voice_.initVoice.begin(), voice_.initVoice.begin() + InitializedLength);
    setPanelFromVoice();
    drawEnvelopes();
    sendWholeVoice();
}

}  // namespace velto
