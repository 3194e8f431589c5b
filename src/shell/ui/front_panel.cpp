#include "shell/ui/front_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "editor/envelopes.h"
#include "editor/ui/envelope_view.h"
#include "editor/ui/knob_name.h"
#include "editor/ui/scaling_view.h"
#include "voice/address_map.h"
#include "widgets/bind.h"
#include "widgets/knob_widget.h"
#include "widgets/panel_key.h"

namespace velto::ui {

using look::Px;

// ---- where everything sits, in twips

namespace {

enum class Surface { Panel, PitchEg, Scaling };

struct KnobPlace {
    KnobId knob{};
    Surface on = Surface::Panel;
    int centreX = 0, top = 0, size = 0;
};

// Frame tops of the panel's rows and the programmer strip.
constexpr int Row1 = 285, Row2 = 1380, Row3 = 2490, Strip = 3570;
constexpr int RowHeight = 945, StripHeight = 750;
constexpr int KnobDrop = 120;  // knob tops below their frame's top edge
constexpr int Big = 570, Small = 450, Pitch = 420;
constexpr int PitchEgKnobTop = 225;

struct OverCaption {
    KnobId knob;
    int centre;  // from the caption's left
};

// Every voice knob on the surface that carries it.
constexpr auto KnobPlaces = [] {
    using K = KnobId;
    std::array<KnobPlace, VoiceKnobs.size()> places{};
    int n = 0;
    // A row of knobs spaced evenly from the first centre.
    auto row = [&](Surface on, int top, int size, int firstCentre, int pitch, std::initializer_list<KnobId> knobs) {
        int slot = 0;
        for (KnobId knob : knobs) places[n++] = {knob, on, firstCentre + pitch * slot++, top, size};
    };
    // Knobs at their own centres, over the words of a caption.
    auto over = [&](Surface on, int top, int size, int captionLeft, std::initializer_list<OverCaption> knobs) {
        for (const OverCaption& knob : knobs) places[n++] = {knob.knob, on, captionLeft + knob.centre, top, size};
    };
    row(Surface::Panel, Row1 + KnobDrop, Big, 480, 750, {K::OscFrequency, K::OscFine});
    row(Surface::Panel, Row1 + KnobDrop, Big, 4460, 819,
        {K::FilterEgRate1, K::FilterEgRate2, K::FilterEgRate3, K::FilterEgRate4, K::FilterEgLevel0, K::FilterEgLevel1,
         K::FilterEgLevel2, K::FilterEgLevel3, K::FilterEgLevel4});
    row(Surface::Panel, Row2 + KnobDrop, Big, 480, 780, {K::LfoShape, K::LfoFrequency, K::LfoDelay, K::LfoFadeTime});
    row(Surface::Panel, Row2 + KnobDrop, Big, 4380, 855, {K::LfoPitchDepth, K::LfoFilterDepth, K::LfoAmpDepth});
    row(Surface::Panel, Row2 + KnobDrop, Big, 7064, 777,
        {K::AmpEgAttack, K::AmpEgDecay1, K::AmpEgDecay2, K::AmpEgRelease, K::AmpEgLevel1, K::AmpEgLevel2});
    row(Surface::Panel, Row3 + KnobDrop, Big, 585, 990, {K::FilterResonance, K::FilterSensitivity, K::FilterCutoff});
    row(Surface::Panel, Row3 + KnobDrop, Big, 3600, 0, {K::PitchEgDepth});
    row(Surface::Panel, Row3 + KnobDrop, Big, 9315, 915, {K::Volume, K::ElementLevel, K::ElementPan});  // untitled
    row(Surface::PitchEg, PitchEgKnobTop, Pitch, 300, 600,
        {K::PitchEgRate1, K::PitchEgRate2, K::PitchEgRate3, K::PitchEgRate4, K::PitchEgLevel0, K::PitchEgLevel1,
         K::PitchEgLevel2, K::PitchEgLevel3, K::PitchEgLevel4});
    over(Surface::Scaling, ScalingKnobTop, Small, FegCaptionLeft,
         {{K::FegVelocityLevel, 171}, {K::FegVelocityRate, 1346}, {K::FegScalingRate, 1941}, {K::FegCentreNote, 3144}});
    over(Surface::Scaling, ScalingKnobTop, Small, AegCaptionLeft,
         {{K::AegVelocityCurve, 311}, {K::AegScalingRate, 1077}, {K::AegCentreNote, 2210}, {K::AegKeyOnDelay, 3002}});
    if (n != int(places.size())) throw "every knob needs a place";
    return places;
}();

const KnobPlace& placeOf(KnobId knob) {
    for (const auto& place : KnobPlaces)
        if (place.knob == knob) return place;
    throw std::out_of_range("knob without a place");
}

QRect knobRect(const KnobPlace& at) { return {at.centreX - at.size / 2, at.top, at.size, at.size}; }

QRectF labelUnder(int centreX, int bottom) { return {centreX - 600.0, bottom + 15.0, 1200.0, 165.0}; }

// The printed label under each knob of a surface.
void printKnobLabels(QPainter& p, Surface on) {
    for (const auto& at : KnobPlaces)
        if (at.on == on) look::label(p, labelUnder(at.centreX, at.top + at.size), knobRow(at.knob).caption);
}

struct Section {
    const char* title;  // empty for the untitled output group
    QRect frame;
};

constexpr int Row1Label = Row1 + KnobDrop + Big, Row2Label = Row2 + KnobDrop + Big, Row3Label = Row3 + KnobDrop + Big;

const Section Sections[] = {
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
    {"VOICE", {90, Strip, 3690, StripHeight}},
    {"CHANNEL", {3870, Strip, 1710, StripHeight}},
    {"", {5670, Strip, 1770, StripHeight}},
    {"", {7530, Strip, 2640, StripHeight}},
    {"EFFECT", {60, 5970, 1590, 1905}},
};

// Printed labels beside controls that are not knobs.
struct Print {
    const char* text;
    QRectF box;
};

const Print Prints[] = {
    {"BANK", {1680, 420, 420, 210}},
    {"SYNC", labelUnder(3540, Row2Label)},
    {"EDIT", labelUnder(4320, Row3Label)},
    {"GLIDE", labelUnder(6105, Strip + 60 + Small)},
    {"RATE", labelUnder(7980, Strip + 60 + Small)},
    {"ARP/SEQ", labelUnder(9420, Strip + 60 + Small)},
};

constexpr QRect ReadoutWindow{210, 3660, 2520, 345};  // the amber window of PRESET and name
constexpr QRect RunSeqSlot{8970, 3705, 900, 300};     // where the ARP/SEQ run button goes

void paintWordmark(QPainter& p, const QRectF& box) {
    QFont word = look::printFont(17, true);
    word.setStretch(100);
    word.setLetterSpacing(QFont::AbsoluteSpacing, 3 * Px);
    p.setFont(word);
    p.setPen(look::TitleColour);
    const QRectF top(box.left(), box.top(), box.width(), box.height() * 0.62);
    p.drawText(top, Qt::AlignCenter, "VELTO");
    look::label(p, QRectF(box.left(), top.bottom(), box.width(), box.height() - top.height()), "XG VOICE EDITOR");
    p.setPen(QPen(look::AmberColour, 1.5 * Px));
    p.drawLine(QPointF(box.left() + 6 * Px, top.bottom()), QPointF(box.right() - 6 * Px, top.bottom()));
}

// The pitch-EG knob panel: its own artwork under the nine knobs.
class PitchEgPanel : public TwipsCanvas {
public:
    explicit PitchEgPanel(const Panel& model) : TwipsCanvas(model.width(), model.height()) { setObjectName("PEG"); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintInTwips(p);
        const QRectF all(QPointF(0, 0), QSizeF(logicalSize()));
        look::plate(p, all);
        look::sectionFrame(p, all.adjusted(4 * Px, 8 * Px, -4 * Px, -3 * Px), "PITCH EG");
        printKnobLabels(p, Surface::PitchEg);
    }
};

// Amber readouts and the controls' own dark look.
constexpr const char* ReadoutSheet =
    "QLabel { background: #060606; color: #ffb040; border: 1px solid #5a5b60; }";
constexpr const char* LcdSheet =
    "QLabel, QLineEdit { background: transparent; color: #ffb040; border: none; }";


}  // namespace


// ---- the panel

FrontPanel::FrontPanel(VeltoWindow& form, QWidget* parent)
    : TwipsCanvas(form.windowPanel.width(), form.windowPanel.height(), parent), form_(form) {
    setObjectName("SynthPanel");
    setMouseTracking(true);
    setFont(QFont("DejaVu Sans"));
    setPalette(look::darkPalette(palette()));

    VoicePanel& voice = form.voicePanel;
    auto* pitchEg = new PitchEgPanel(voice.pitchEgPanel);
    placePanel(*this, voice.pitchEgPanel, pitchEg);
    auto* scaling = new ScalingView(voice);
    placePanel(*this, voice.scalingFrame, scaling);

    placeKnobs(pitchEg, scaling);
    placeVoiceControls();
    placeProgrammer();
    placePictures();
}

void FrontPanel::placeKnobs(TwipsCanvas* pitchEg, TwipsCanvas* scaling) {
    TwipsCanvas* surfaces[] = {this, pitchEg, scaling};
    for (const VoiceKnob& row : VoiceKnobs) {
        const KnobPlace& at = placeOf(row.id);
        auto* knob = new KnobWidget(form_.voicePanel.boundKnobs.at(row.id));
        knob->setObjectName(knobObjectName(row.id));
        knob->describe(row.spoken, [unit = row.unit](int value) { return QString::fromStdString(valueText(unit, value)); });
        surfaces[int(at.on)]->place(knob, knobRect(at), 10);
    }
}

void FrontPanel::placeVoiceControls() {
    VoicePanel& voice = form_.voicePanel;
    auto* bank = styled(boundScrollBar(voice.waveBank, Qt::Horizontal));
    named(bank, "HiWave", "Oscillator BANK");
    place(bank, {2130, 420, 1080, 210});
    auto* bankShown = boundLabel(voice.waveBankReadout);
    bankShown->setObjectName("WaveHi");
    bankShown->setAlignment(Qt::AlignCenter);
    bankShown->setStyleSheet(ReadoutSheet);
    place(bankShown, {3270, 405, 390, 240}, 10);
    auto* waves = styled(boundList(voice.waveList));
    named(waves, "WaveLoA", "Oscillator WAVEFORM");
    waves->setMaxVisibleItems(24);
    place(waves, {1680, 705, 2070, 285}, 10);
    place(named(listLabel("WAVEFORM", waves), "WaveLab", "Oscillator WAVEFORM"), {1680, Row1Label + 15, 2070, 165}, 9);

    auto* sync = styled(boundCheckBox(voice.keySync));
    named(sync, "Phase1", "LFO SYNC");
    sync->setToolTip("LFO Key Sync");
    place(sync, {3390, Row2 + KnobDrop + 135, 300, 300}, 11);

    auto* showPeg = new PanelKey({}, [&voice](int button) {
        if (button == 1) voice.pitchEgButton.click();
    }, [&voice] { return voice.pitchEgPanel.visible(); });
    named(showPeg, "ShowPEG", "Pitch EG EDIT");
    QPointer<PanelKey> key(showPeg);
    voice.pitchEgPanel.observe([key] {
        if (key) key->update();
    });
    place(showPeg, {4020, Row3 + KnobDrop + 120, 600, 330});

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
        const auto buttons = boundOptions(options.group, this, options.spoken);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            styled(buttons[i])->setObjectName(QString("%1(%2)").arg(options.name).arg(options.firstIndex + int(i)));
            place(buttons[i], {options.lefts[i], options.top, 600, 255}, 10);
        }
    }

    int left = 7260;
    for (int interval : {12, 7}) {
        Button& model = voice.intervalButtons.at(interval);
        auto* trans = new PanelKey(
            QString::fromStdString(model.caption()), [&model](int button) { model.mouseDown(button); }, {}, {{"Down", 2}});
        named(trans, QString("Trans(%1)").arg(interval), "Interval " + QString::fromStdString(model.caption()));
        place(trans, {left, Row3 + KnobDrop + 120, 600, 330}, 10);
        left += 720;
    }
}

void FrontPanel::placeProgrammer() {
    auto* name = boundLabel(form_.programmer.presetName);
    name->setObjectName("lblVoxName");
    name->setStyleSheet(LcdSheet);
    place(name, {285, 3682, 1020, 300}, 11);
    auto* rename = boundTextBox(form_.programmer.renameBox);
    named(rename, "Rename", "Voice name");
    rename->setStyleSheet(LcdSheet);
    place(rename, {1320, 3682, 1380, 300}, 11);
    auto* store = styled(boundButton(form_.programmer.storeButton));
    named(store, "StoreLED", "STORE voice");
    place(store, {2835, 3675, 810, 315}, 10);
    // COMPARE under STORE: a button that stays down while the stored voice shows.
    CheckBox& compareModel = form_.editHistory.compare.button;
    auto* compare = styled(new QPushButton(QString::fromStdString(compareModel.caption())));
    named(compare, "Compare", "COMPARE with the stored voice");
    compare->setCheckable(true);
    // Down, it reads amber on a dark face, as the panel's lit readouts do.
    follow(compareModel, compare, [](QPushButton& button, CheckBox& model) {
        button.setChecked(model.checked());
        QPalette shown;  // the roles it leaves unset come from the panel
        if (model.checked()) {
            shown.setColor(QPalette::ButtonText, look::AmberColour);
            shown.setColor(QPalette::Button, QColor(22, 14, 4));
        }
        button.setPalette(shown);
    });
    QObject::connect(compare, &QPushButton::toggled, compare, [&compareModel](bool down) { compareModel.setChecked(down); });
    place(compare, {2835, 4035, 810, 240}, 9);
    auto* voice = styled(boundScrollBar(form_.programmer.voiceSelect, Qt::Horizontal));
    named(voice, "Voice", "VOICE");
    place(voice, {210, 4080, 2520, 195});

    auto* part = styled(boundScrollBar(form_.programmer.partSelect, Qt::Horizontal));
    named(part, "PartSelect", "CHANNEL");
    place(part, {3990, 3750, 1050, 210});
    auto* partNo = boundLabel(form_.programmer.partNumber);
    partNo->setObjectName("PartNo");
    partNo->setAlignment(Qt::AlignCenter);
    partNo->setStyleSheet(ReadoutSheet);
    place(partNo, {5115, 3720, 390, 270}, 10);

    auto* glide = new KnobWidget(form_.systemCommands.glideKnob);
    glide->setObjectName("Glide");
    glide->describe("GLIDE");
    place(glide, {6105 - Small / 2, Strip + 60, Small, Small}, 10);
    auto* unison = styled(boundButton(form_.systemCommands.monoPolyButton));
    unison->setObjectName("Unison");
    place(unison, {6585, 3705, 720, 300}, 10);

    auto* value = boundLabel(form_.knobValue);
    value->setObjectName("KnobValue");
    value->setAlignment(Qt::AlignCenter);
    value->setStyleSheet(ReadoutSheet);
    place(value, {8385, 3720, 480, 270}, 10);
}

void FrontPanel::placePictures() {
    VoicePanel& voice = form_.voicePanel;
    struct Shown {
        Picture& picture;
        const char* name;
        const char* caption;
    };
    for (const Shown& shown : {Shown{voice.ampEnvelope, "AmpEG", "AMP"}, Shown{voice.filterEnvelope, "FEG", "FILTER"},
                               Shown{voice.pitchEnvelope, "PENV", "PITCH"}}) {
        auto* view = new EnvelopeView(shown.picture, shown.caption);
        view->setObjectName(shown.name);
        placePanel(*this, shown.picture, view);
    }
}

void FrontPanel::resizeEvent(QResizeEvent* event) {
    TwipsCanvas::resizeEvent(event);
    artwork_ = QPixmap();
}

void FrontPanel::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (artwork_.isNull() || artwork_.size() != size() * ratio) {
        artwork_ = QPixmap(size() * ratio);
        artwork_.setDevicePixelRatio(ratio);
        artwork_.fill(Qt::black);
        QPainter art(&artwork_);
        art.setRenderHint(QPainter::Antialiasing);
        paintInTwips(art);
        paintArtwork(art);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, artwork_);
}

void FrontPanel::paintArtwork(QPainter& p) const {
    // The metal runs to the window's edges, where the panel leaves room beside or above it.
    look::metal(p, QRectF(toTwips(QPointF(0, 0)), toTwips(QPointF(width(), height()))));
    for (const auto& section : Sections) look::sectionFrame(p, section.frame, section.title);
    printKnobLabels(p, Surface::Panel);
    for (const auto& print : Prints) look::label(p, print.box, print.text);

    p.setPen(QPen(QColor(90, 70, 30), Px));
    p.setBrush(QColor(22, 14, 4));
    p.drawRoundedRect(QRectF(ReadoutWindow).adjusted(Px / 2, Px / 2, -Px / 2, -Px / 2), 2 * Px, 2 * Px);
    p.setPen(QPen(look::FrameColour, Px));
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(QRectF(RunSeqSlot).adjusted(Px / 2, Px / 2, -Px / 2, -Px / 2), 3 * Px, 3 * Px);
    paintWordmark(p, QRectF(10260, Strip + 30, 1365, 690));
}

void FrontPanel::mouseMoveEvent(QMouseEvent* event) {
    // Moves over a control go to that control, never here; only the bare panel reports them.
    const QPointF at = toTwips(event->position());
    form_.voicePanel.onPanelPointerMoved(at.x(), at.y());
}

}  // namespace velto::ui
