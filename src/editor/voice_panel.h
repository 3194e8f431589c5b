#pragma once

// The voice controls of the front panel and their handlers: the bound knobs,
// element selection, element on/off, LFO key sync, the interval buttons, the
// wave bank and list, the envelope pictures, the key scaling editor and the
// voice utilities. Every control writes its byte of the edited voice and
// sends it as the voice edit ending at that byte.

#include <array>
#include <map>

#include "controls/controls.h"
#include "editor/scaling_geometry.h"
#include "midi/midi_link.h"
#include "voice/voice_data.h"

namespace velto {

class VoicePanel {
public:
    VoicePanel(MidiLink& midi, VoiceData& voice, Label& knobValue);
    VoicePanel(const VoicePanel&) = delete;
    VoicePanel& operator=(const VoicePanel&) = delete;

    // Bound knobs, by member index (0-37, 57, 60-68), with the ends of their rows.
    std::map<int, KnobControl> Knob;
    OptionGroup KnobSel{{"1", "2"}, 0};           // ELEMENT SELECT
    OptionGroup OscOnOff{{"1", "2", "1+2"}};      // ELEMENT ON/OFF, buttons 1-3
    CheckBox Phase1;                              // LFO SYNC, "LFO Key Sync"
    std::map<int, Button> Trans{{12, Button{"Oct"}}, {7, Button{"5th"}}};  // INTERVAL

    // Wave selection: bank scroll bar, its readout, the hidden index holder, the list.
    ScrollBar HiWave{0, 1, 0};
    Label WaveHi{"0"};
    ScrollBar LoWave{0, 128, 0};
    ListControl WaveLoA;
    std::array<int, 2> SavedWaveIndex{};  // per element

    // Envelope pictures, 2000 x 1065 twips, drawn 260 x 140 units.
    Picture AmpEG{9490, 2400, 2000, 1065, false};
    Picture FEG{9450, 1290, 2000, 1065, false};
    Picture PENV{9480, 4530, 2000, 1065, false};
    Panel PEG{4080, 3540, 5400, 990, false};  // the PITCH EG knobs
    Button ShowPEG;

    // Key scaling editor.
    Panel ScaleFrame{1500, 1350, 7500, 2520, false};
    Picture Scaling{210, 330, 7080, 735};  // 130 x 140 units over a row of keys
    ScalingMarkers BP;
    Button ScaleType{"FILTER"};
    Button HideScale{"X"};
    ScalingBlock CurrentScalingBlock = ScalingBlock::Filter;

    // Knob events.
    void Knob_Change(int index);
    void Knob_MouseDown(int index, int button);
    void KnobSel_Click(int index);
    void OscOnOff_Click(int index);  // 1, 2 or 3
    void Phase1_Click();
    void Trans_MouseDown(int index, int button);

    // Wave selection.
    void fillStartupWaveList();
    void FillWaveListA();
    void FillWaveListB();
    void HiWave_Change();
    void LoWave_Change();
    void WaveLoA_Click();

    // Envelope pictures.
    void DrawAmpEG();
    void DrawFilterEG();
    void DrawPitchEG();
    void DrawEG();
    void ShowPEG_Click();
    void SynthPanel_MouseMove(double x, double y);

    // Key scaling editor.
    void ScalingMenu_Click();
    void ScaleType_Click();
    void HideScale_Click() { ScaleFrame.setVisible(false); }
    void ScaleFrame_DblClick() { ScaleFrame.setVisible(false); }
    void BP_DragOver(int index) { BP.dragOverMarker(index); }
    void Scaling_DragOver(double x, double y);
    void Scaling_DragDrop();
    void BP_DragDrop(int index);
    // Markers and curve from the voice for the block shown, d units below the markers.
    void placeMarkers(double d);

    // The panel from the voice.
    void SetPanelFromVoice();
    void LoadVoiceFromBank(int slot);

    // Utilities menu: 0-2 reset an envelope, 3 initialises element 1.
    void mnuInit_Click(int index);

    // Every knob of this panel, for the knob style.
    std::vector<KnobControl*> knobs();

private:
    int knobValue(int index) const { return Knob.at(index).value(); }
    // Sets every bound control from `byteOf(address)`, in the panel's order;
    // the bytes are those of `element` (0 or 1).
    template <typename ByteOf>
    void setBoundControls(int element, ByteOf byteOf);
    void scalingDrop(int elementAddressToSend, bool onPicture);

    MidiLink& midi_;
    VoiceData& voice_;
    Label& knobValue_;
};

}  // namespace velto
