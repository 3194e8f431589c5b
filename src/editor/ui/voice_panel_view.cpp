/*
 * Builds the voice's widgets, sets them at fixed spots in twips, and prints the frames and
 * captions around them. A table worked out at compile time gives every knob its surface, centre,
 * size and value width; it places the knob widgets and also the captions on the panel and pitch-EG
 * surfaces. The pitch-EG panel and the scaling frame are created first, because the knob pass
 * needs all three surfaces. Widget callbacks hold references into the VoicePanel, so it must
 * outlive the widgets.
 */
#include "editor/ui/voice_panel_view.h"

#include <QMouseEvent>
#include <QPointer>
#include <array>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "editor/envelopes.h"
#include "editor/ui/envelope_view.h"
#include "editor/ui/knob_name.h"
#include "editor/ui/scaling_view.h"
#include "widgets/bind.h"
#include "widgets/knob_widget.h"
#include "widgets/look.h"
#include "widgets/panel_key.h"
#include "widgets/panel_rows.h"
#include "widgets/plate_canvas.h"

namespace velto::ui {

using look::Px;
using namespace panel;

namespace {

// ---- where everything sits, in twips

enum class Surface { Panel, PitchEg, Scaling };

struct KnobPlace {
    KnobId knob{};
    Surface on = Surface::Panel;
    int centreX = 0, top = 0, size = 0;
    int width = 0;  // what its value may take across
};

constexpr int PitchKnob = 420, PitchEgKnobTop = 225;

// Every voice knob on the surface that carries it.
constexpr auto KnobPlaces = [] {
    using K = KnobId;
    // Sized by VoiceKnobs, the list placeKnobs walks. Since this runs at compile time, writing
    // past the end or reaching the throw below stops the build.
    std::array<KnobPlace, VoiceKnobs.size()> places{};
    int n = 0;
    auto put = [&](KnobId knob, Surface on, int centreX, int top, int size, int width) {
        places[n++] = {knob, on, centreX, top, size, width};
    };
    // A row of knobs spaced evenly from the first centre, each value as wide as the spacing allows.
    auto row = [&](Surface on, int top, int size, int firstCentre, int pitch, std::initializer_list<KnobId> knobs) {
        int slot = 0;
        // A pitch of 750 leaves a value at most 750 - 60 = 690 twips, or KnobWidth if that is
        // less. A pitch of 0 marks a row of one knob, where the subtraction would give a negative
        // width.
        const int width = pitch > 0 ? std::min(pitch - 60, KnobWidth) : KnobWidth;  // four pixels apart
        for (KnobId knob : knobs) put(knob, on, firstCentre + pitch * slot++, top, size, width);
    };

    row(Surface::Panel, Row1 + KnobDrop, RowKnob, 570, 750, {K::OscFrequency, K::OscFine});
    row(Surface::Panel, Row1 + KnobDrop, RowKnob, 4460, 819,
        {K::FilterEgRate1, K::FilterEgRate2, K::FilterEgRate3, K::FilterEgRate4, K::FilterEgLevel0, K::FilterEgLevel1,
         K::FilterEgLevel2, K::FilterEgLevel3, K::FilterEgLevel4});
    row(Surface::Panel, Row2 + KnobDrop, RowKnob, 465, 780,
        {K::LfoShape, K::LfoFrequency, K::LfoDelay, K::LfoFadeTime});
    row(Surface::Panel, Row2 + KnobDrop, RowKnob, 4380, 855, {K::LfoPitchDepth, K::LfoFilterDepth, K::LfoAmpDepth});
    row(Surface::Panel, Row2 + KnobDrop, RowKnob, 7064, 777,
        {K::AmpEgAttack, K::AmpEgDecay1, K::AmpEgDecay2, K::AmpEgRelease, K::AmpEgLevel1, K::AmpEgLevel2});
    row(Surface::Panel, Row3 + KnobDrop, RowKnob, 585, 990,
        {K::FilterResonance, K::FilterSensitivity, K::FilterCutoff});
    row(Surface::Panel, Row3 + KnobDrop, RowKnob, 3600, 0, {K::PitchEgDepth});
    row(Surface::Panel, Row3 + KnobDrop, RowKnob, 9315, 915, {K::Volume, K::ElementLevel, K::ElementPan});  // untitled
    row(Surface::PitchEg, PitchEgKnobTop, PitchKnob, 300, 600,
        {K::PitchEgRate1, K::PitchEgRate2, K::PitchEgRate3, K::PitchEgRate4, K::PitchEgLevel0, K::PitchEgLevel1,
         K::PitchEgLevel2, K::PitchEgLevel3, K::PitchEgLevel4});
    for (const ScalingGroup& group : ScalingGroups)
        for (std::size_t i = 0; i < group.knobs.size(); ++i)
            put(group.knobs[i], Surface::Scaling, group.centres[i], ScalingKnobTop, ScalingKnob, ScalingKnobWidth);
    // This counts entries only. A knob listed twice in place of another passes here, and placeOf
    // throws for the one left out when placeKnobs asks for it.
    if (n != int(places.size())) throw "every knob needs a place";
    return places;
}();

const KnobPlace& placeOf(KnobId knob) {
    for (const auto& place : KnobPlaces)
        if (place.knob == knob) return place;
    throw std::out_of_range("knob without a place");
}

// The printed caption under each knob of a surface.
void printKnobLabels(QPainter& p, Surface on) {
    // Called for the panel and the pitch-EG surface; ScalingView prints the captions of its own
    // knobs from ScalingGroups.
    for (const auto& at : KnobPlaces)
        if (at.on == on) look::label(p, captionUnder(at.centreX, at.top, at.size), knobRow(at.knob).caption);
}

// Each frame is left, top, width, height, so the envelope sections turn a right edge into a width
// by subtracting the left.
constexpr VoiceSection Sections[] = {
    {"OSCILLATOR", {90, Row1, 3780, RowHeight}},
    // The envelope sections span what their pop-up rule covers.
    {"FILTER EG", {FilterEgSection.left, Row1, FilterEgSection.right - FilterEgSection.left, RowHeight}},
    {"LFO", {90, Row2, 3780, RowHeight}},
    {"LFO DEPTH", {3960, Row2, 2550, RowHeight}},
    {"AMPLIFIER EG", {AmpEgSection.left, Row2, AmpEgSection.right - AmpEgSection.left, RowHeight}},
    {"FILTER", {90, Row3, 2970, RowHeight}},
    {"PITCH EG", {3150, Row3, 1650, RowHeight}},
    {"ELEMENT SELECT", {4890, Row3, 2100, 405}},
    {"ELEMENT ON/OFF", {4890, Row3 + 525, 2100, 420}},
    {"INTERVAL", {7080, Row3, 1680, RowHeight}},
    {"", {8850, Row3, 2775, RowHeight}},
};

// Printed labels beside controls that are not knobs.
struct Print {
    const char* text;
    QRectF box;
};

const Print Prints[] = {
    {"BANK", {1680, 420, 420, 210}},
    {"SYNC", labelAt(3540, captionTop(Row2))},
    {"EDIT", labelAt(4320, captionTop(Row3))},
};

// The pitch-EG knob panel: its own artwork under the nine knobs.
class PitchEgPanel : public PlateCanvas {
public:
    explicit PitchEgPanel(const Panel& model) : PlateCanvas(model.width(), model.height()) { setObjectName("PEG"); }

protected:
    void paintPrinting(QPainter& p) override {
        look::sectionFrame(p, all().adjusted(4 * Px, 8 * Px, -4 * Px, -3 * Px), "PITCH EG");
        printKnobLabels(p, Surface::PitchEg);
    }
};

// ---- the blocks

void placeKnobs(TwipsCanvas& panel, TwipsCanvas& pitchEg, TwipsCanvas& scaling, VoicePanel& voice) {
    // Indexed by Surface, so the order has to match the enumerators: Panel, PitchEg, Scaling.
    TwipsCanvas* surfaces[] = {&panel, &pitchEg, &scaling};
    for (const VoiceKnob& row : VoiceKnobs) {
        const KnobPlace& at = placeOf(row.id);
        auto* knob = new KnobWidget(voice.boundKnobs.at(row.id));
        knob->setObjectName(knobObjectName(row.id));
        knob->describe(row.spoken,
                       [unit = row.unit](int value) { return QString::fromStdString(valueText(unit, value)); });
        MidiLearn& learn = voice.midiLearn;
        // All knobs share the same two menu items, so each knob hands its own id to openMenuFor to
        // tell them apart.
        knob->setContextItems({&learn.learnItem, &learn.forgetItem}, [&learn, id = row.id] { learn.openMenuFor(id); });
        placeKnob(*surfaces[int(at.on)], knob, at.centreX, at.top, at.size, at.width);
    }
}

void placeOscillator(TwipsCanvas& panel, VoicePanel& voice) {
    // The scroll bar, readout and list show three models that VoicePanel ties together: a new bank
    // value there refills waveList and sets waveBankReadout, so the widgets are not connected to
    // each other here.
    auto* bank = styled(boundScrollBar(voice.waveBank, Qt::Horizontal));
    named(bank, "HiWave", "Oscillator BANK");
    panel.place(bank, {2130, 420, 1080, 210});
    auto* bankShown = boundLabel(voice.waveBankReadout);
    bankShown->setObjectName("WaveHi");
    bankShown->setAlignment(Qt::AlignCenter);
    bankShown->setStyleSheet(look::ReadoutSheet);
    panel.place(bankShown, {3270, 405, 390, 240}, 10);
    auto* waves = styled(boundList(voice.waveList));
    named(waves, "WaveLoA", "Oscillator WAVEFORM");
    waves->setMaxVisibleItems(24);
    panel.place(waves, {1680, 705, 2070, 285}, 10);
    panel.place(named(listLabel("WAVEFORM", waves), "WaveLab", "Oscillator WAVEFORM"),
                {1680, captionTop(Row1), 2070, CaptionLine}, look::CaptionPixels);
}

void placeSyncAndPitchEgKey(TwipsCanvas& panel, VoicePanel& voice) {
    auto* sync = styled(boundCheckBox(voice.keySync));
    named(sync, "Phase1", "LFO SYNC");
    sync->setToolTip("LFO Key Sync");
    panel.place(sync, {3390, Row2 + KnobDrop + 135, 300, 300}, 11);

    // The key keeps no visibility state of its own. Button 1 clicks the pitchEgButton model, whose
    // handler in VoicePanel flips pitchEgPanel, and the third argument reads that visibility back.
    auto* showPeg = new PanelKey(
        {},
        [&voice](int button) {
            if (button == 1) voice.pitchEgButton.click();
        },
        [&voice] { return voice.pitchEgPanel.visible(); });
    named(showPeg, "ShowPEG", "Pitch EG EDIT");
    // The observer repaints the key when the panel's state changes, whoever changed it. The
    // QPointer turns null once the key is destroyed, so a later notification does nothing.
    QPointer<PanelKey> key(showPeg);
    voice.pitchEgPanel.observe([key] {
        if (key) key->update();
    });
    panel.place(showPeg, {4020, Row3 + KnobDrop + 120, 600, 330});
}

void placeElementButtons(TwipsCanvas& panel, VoicePanel& voice) {
    struct Options {
        OptionGroup& group;
        const char* name;
        const char* spoken;
        int firstIndex;  // elementSelect(0)-(1), elementSwitch(1)-(3)
        int top;
        std::array<int, 3> lefts;
    };
    for (const Options& options :
         {Options{voice.elementSelect, "KnobSel", "Element Select", 0, Row3 + 120, {5160, 6090, 0}},
          Options{voice.elementSwitch, "OscOnOff", "Element On/Off", 1, Row3 + 630, {5010, 5730, 6360}}}) {
        const auto buttons = boundOptions(options.group, &panel, options.spoken);
        // Each button needs an entry in lefts, so a group can have three at most; the 0 in the
        // first row fills the place that a group of two does not reach.
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // firstIndex shifts only the object name: OscOnOff(1) is button 0 of its group.
            // VoicePanel adds 1 by itself before it writes the switch byte.
            styled(buttons[i])->setObjectName(QString("%1(%2)").arg(options.name).arg(options.firstIndex + int(i)));
            panel.place(buttons[i], {options.lefts[i], options.top, 600, 255}, 10);
        }
    }
}

void placeIntervalKeys(TwipsCanvas& panel, VoicePanel& voice) {
    int left = 7260;
    // The keys stand 720 twips apart, 12 at 7260 and 7 at 7980.
    for (int interval : {12, 7}) {
        Button& model = voice.intervalButtons.at(interval);
        // The mouse button number goes to the model unchanged: onIntervalPressed raises the
        // frequency on button 1 and lowers it on button 2, the number listed here as "Down".
        auto* trans = new PanelKey(QString::fromStdString(model.caption()),
                                   [&model](int button) { model.mouseDown(button); }, {}, {{"Down", 2}});
        named(trans, QString("Trans(%1)").arg(interval), "Interval " + QString::fromStdString(model.caption()));
        panel.place(trans, {left, Row3 + KnobDrop + 120, 600, 330}, 10);
        left += 720;
    }
}

void placeEnvelopePictures(TwipsCanvas& panel, VoicePanel& voice) {
    struct Shown {
        Picture& picture;
        const char* name;
        const char* caption;
    };
    // All three pictures go on the front panel itself, PENV included, although the pitch rate and
    // level knobs are on the pitch-EG panel. VoicePanel shows and hides PENV together with that
    // panel.
    for (const Shown& shown : {Shown{voice.ampEnvelope, "AmpEG", "AMP"}, Shown{voice.filterEnvelope, "FEG", "FILTER"},
                               Shown{voice.pitchEnvelope, "PENV", "PITCH"}}) {
        auto* view = new EnvelopeView(shown.picture, shown.caption);
        view->setObjectName(shown.name);
        placePanel(panel, shown.picture, view);
    }
}

}  // namespace

// The span points at a static table, so it stays valid after the call.
std::span<const VoiceSection> voiceSections() { return Sections; }

void placeVoiceViews(TwipsCanvas& panel, VoicePanel& voice) {
    auto* pitchEg = new PitchEgPanel(voice.pitchEgPanel);
    placePanel(panel, voice.pitchEgPanel, pitchEg);
    auto* scaling = new ScalingView(voice);
    placePanel(panel, voice.scalingFrame, scaling);
    placeKnobs(panel, *pitchEg, *scaling, voice);
    placeOscillator(panel, voice);
    placeSyncAndPitchEgKey(panel, voice);
    placeElementButtons(panel, voice);
    placeIntervalKeys(panel, voice);
    placeEnvelopePictures(panel, voice);
}

void paintVoiceArtwork(QPainter& p) {
    for (const auto& section : Sections) look::sectionFrame(p, section.frame, section.title);
    // Only the panel's own knobs: the pitch-EG panel and the scaling frame print theirs in
    // paintPrinting.
    printKnobLabels(p, Surface::Panel);
    for (const auto& print : Prints) look::label(p, print.box, print.text);
}

}  // namespace velto::ui
