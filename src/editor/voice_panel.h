#pragma once

// The voice controls of the front panel and their handlers: the bound knobs,
// element selection, element on/off, LFO key sync, the interval buttons, the
// wave bank and list, the envelope pictures, the key scaling editor and the
// voice utilities with their menu. Every control writes its byte of the
// edited voice and sends it as the voice edit ending at that byte.

#include <array>
#include <functional>
#include <map>

#include "controls/controls.h"
#include "editor/midi_learn.h"
#include "editor/scaling_geometry.h"
#include "midi/midi_link.h"
#include "voice/bank.h"
#include "voice/knobs.h"
#include "voice/session.h"
#include "voice/voice_image.h"

namespace velto {

class VoicePanel {
public:
    VoicePanel(MidiLink& midi, VoiceImage& voice, Session& session, Label& knobValue);
    VoicePanel(const VoicePanel&) = delete;
    VoicePanel& operator=(const VoicePanel&) = delete;

    // The voice knobs, with the ends of their rows.
    std::map<KnobId, KnobControl> boundKnobs;
    MidiLearn midiLearn{boundKnobs};               // hardware controllers turning the knobs
    OptionGroup elementSelect{{"1", "2"}, 0};      // ELEMENT SELECT
    OptionGroup elementSwitch{{"1", "2", "1+2"}};  // ELEMENT ON/OFF, buttons 1-3
    CheckBox keySync;                              // LFO SYNC, "LFO Key Sync"
    std::map<int, Button> intervalButtons{{12, Button{"Oct"}}, {7, Button{"5th"}}};  // INTERVAL

    // Wave selection: bank scroll bar, its readout, the hidden index holder, the list.
    ScrollBar waveBank{0, 1, 0};
    Label waveBankReadout{"0"};
    ScrollBar waveIndex{0, 128, 0};
    ListControl waveList;
    std::array<int, 2> savedWaveIndex{};  // per element

    // Envelope pictures, 2000 x 1065 twips, drawn 260 x 140 units.
    Picture ampEnvelope{9490, 2400, 2000, 1065, false};
    Picture filterEnvelope{9450, 1290, 2000, 1065, false};
    Picture pitchEnvelope{9480, 4530, 2000, 1065, false};
    Panel pitchEgPanel{4080, 3540, 5400, 1080, false};  // the PITCH EG knobs
    Button pitchEgButton;

    // Key scaling editor.
    Panel scalingFrame{1500, 1350, 7500, 2520, false};
    Picture scalingPicture{210, 330, 7080, 735};  // 130 x 140 units over a row of keys
    ScalingMarkers scalingMarkers;
    Button scalingBlockButton{"FILTER"};
    Button scalingCloseButton{"X"};
    ScalingBlock scalingBlock = ScalingBlock::Filter;

    // Knob events.
    void onKnobChanged(KnobId knob);
    void onKnobPressed(KnobId knob, int button);
    void onElementSelected(int index);
    void onElementSwitched(int index);  // 1, 2 or 3
    void onKeySyncClicked();
    void onIntervalPressed(int index, int button);

    // Wave selection.
    void fillStartupWaveList();
    void fillWaveListBank0();
    void fillWaveListBank1();
    void onWaveBankChanged();
    void onWaveIndexChanged();
    void onWaveChosen();

    // Envelope pictures.
    void drawAmpEnvelope();
    void drawFilterEnvelope();
    void drawPitchEnvelope();
    void drawEnvelopes();
    void onPitchEgButtonClicked();
    void onPanelPointerMoved(double x, double y);

    // Key scaling editor.
    void openScalingEditor();
    void onScalingBlockClicked();
    void closeScalingEditor() { scalingFrame.setVisible(false); }
    void onScalingFrameDoubleClicked() { scalingFrame.setVisible(false); }
    void onMarkerDraggedOver(int index) { scalingMarkers.dragOverMarker(index); }
    void onScalingDraggedOver(double x, double y);
    void onScalingDropped();
    void onMarkerDropped(int index);
    // Markers and curve from the voice for the block shown, d units below the markers.
    void placeMarkers(double d);

    // The panel from the voice. Following the voice never changes it.
    void setPanelFromVoice();
    void loadVoiceFromBank(const Bank& bank, int slot);
    // `image` becomes the edited voice: the panel follows it, and it goes out whole.
    void applyVoice(const Bytes& image);
    // ELEMENT ON/OFF as the voice's own byte 0x0B has it (1, 2 or 3; any
    // other value "1+2"), selected through its handler.
    void selectElementSwitchFromVoice();

    // Utilities menu: 0-2 reset an envelope, 3 initialises element 1.
    MenuItem utilitiesMenu{"Utilities"};
    std::array<MenuItem, 4> utilityItems{MenuItem{"Reset Amp EG"}, MenuItem{"Reset Filter EG"},
                                         MenuItem{"Reset Pitch EG"}, MenuItem{"Initialize Element1"}};
    void runUtility(int index);
    // The top-level "Scaling" menu opens the key scaling editor.
    MenuItem scalingMenu{"Scaling"};

    // Every knob of this panel, for the knob style.
    std::vector<KnobControl*> knobs();

private:
    int valueOf(KnobId knob) const { return boundKnobs.at(knob).value(); }
    int editAddress(int address) const { return elementAddress(address, session_.elementOffset); }
    int element() const { return session_.elementOffset ? 1 : 0; }
    void sendEdit(int address);
    void sendWholeVoice();
    // Sets every bound control from `byteOf(address)`, in the panel's order;
    // the bytes are those of `element` (0 or 1).
    template <typename ByteOf>
    void setBoundControls(int element, ByteOf byteOf);
    void scalingDrop(int elementAddressToSend, bool onPicture);
    void writeScalingDrop(int elementAddressToSend, bool onPicture);
    void initializeElement1();

    MidiLink& midi_;
    VoiceImage& voice_;
    Session& session_;
    Label& knobValue_;
    bool followingVoice_ = false;  // set while the panel is set from a voice
};

}  // namespace velto
