/*
 * Puts the padlocks on the front panel and builds the explore panel with its MUTATE, MORPH and
 * EVOLVE groups. The padlocks are placed at once, while the explore panel comes from a function
 * handed to placePanelWhenShown. Keys, lists, dials and the slider act on controls of the one
 * Explore model, and readouts show its labels. The callbacks hold that model by reference, so it
 * must outlive the widgets made here. Positions are fixed numbers in twips, and captions are
 * painted apart from the controls they belong to, so the two must be moved together.
 */
#include "explore/ui/explore_view.h"

#include <QPainter>
#include <QPointer>
#include <QSlider>

#include "editor/ui/voice_panel_view.h"
#include "explore/ui/morph_pad_view.h"
#include "explore/ui/padlock.h"
#include "library/ui/library_picker_view.h"
#include "widgets/bind.h"
#include "widgets/knob_widget.h"
#include "widgets/look.h"
#include "widgets/panel_key.h"
#include "widgets/panel_rows.h"
#include "widgets/plate_canvas.h"

namespace velto::ui {

using explore::Lock;
using look::Px;

namespace {

constexpr int PadlockSize = 180;

// The printed sections whose title carries their lock.
struct TitledLock {
    // Compared with the whole section title in placePadlocks, so the text must match the voice
    // section's title exactly.
    const char* title;
    Lock lock;
};
constexpr TitledLock TitledLocks[] = {
    {"OSCILLATOR", Lock::Oscillator}, {"FILTER EG", Lock::FilterEg},       {"LFO", Lock::Lfo},
    {"LFO DEPTH", Lock::LfoDepth},    {"AMPLIFIER EG", Lock::AmplifierEg}, {"FILTER", Lock::Filter},
    {"PITCH EG", Lock::PitchEg},      {"ELEMENT ON/OFF", Lock::Common},
};

// The lock's number picks its entry in lockItems, so that array must follow the order of the Lock
// enum. The name is built with its length because a string_view does not promise a closing null.
Padlock* padlock(Explore& explore, Lock lock) {
    const QString name = QString::fromUtf8(explore::lockName(lock).data(), int(explore::lockName(lock).size()));
    auto* padlock = new Padlock(explore.lockItems[std::size_t(lock)], name);
    padlock->setObjectName("Lock " + name);
    return padlock;
}

// Takes the left edge but the vertical centre: a centreY of 330 gives a top of 240, half of 180
// higher. A padlock centred on a frame's top edge therefore straddles the line.
QRect padlockAt(double left, double centreY) {
    return {int(left), int(centreY - PadlockSize / 2.0), PadlockSize, PadlockSize};
}

// Sections are told apart by title, and one that matches no case gets no padlock. The output group
// and ELEMENT SELECT are dealt with before the table is searched, as neither has an entry there.
void placePadlocks(TwipsCanvas& panel, Explore& explore) {
    for (const VoiceSection& section : voiceSections()) {
        const QString title(section.title);
        if (title.isEmpty()) {  // the output group: its lock in the middle of its top edge
            // padlockAt centres only vertically, so half the padlock's width is taken off here to
            // centre it across the frame.
            panel.place(padlock(explore, Lock::Output),
                        padlockAt(section.frame.center().x() - PadlockSize / 2.0, section.frame.top()));
            continue;
        }
        if (title == "ELEMENT SELECT") {  // one lock beside each element's button
            panel.place(padlock(explore, Lock::Element1),
                        padlockAt(section.frame.left() + 885, section.frame.top() + 247));
            panel.place(padlock(explore, Lock::Element2),
                        padlockAt(section.frame.left() + 1815, section.frame.top() + 247));
            continue;
        }
        for (const TitledLock& titled : TitledLocks)
            if (title == titled.title)
                panel.place(padlock(explore, titled.lock),
                            padlockAt(look::sectionTitleBox(section.frame, title).right() + 15, section.frame.top()));
    }
    // KEY SCALING on the scaling frame, after its printed title.
    if (auto* scaling = panel.findChild<TwipsCanvas*>("ScaleFrame"))
        scaling->place(padlock(explore, Lock::KeyScaling), padlockAt(1290, 172));
}

// ---- the explore panel, in its own twips

// The frames reach down the plate, which covers the keyboard and the effect panels.
constexpr int FrameHeight = 3315;
// The frames stand 90 twips apart: MUTATE ends at 120 + 2880 = 3000 and MORPH starts at 3090,
// MORPH ends at 7200 and EVOLVE starts at 7290. Widening one means moving its neighbours and the
// controls inside them.
constexpr QRect MutateFrame{120, 330, 2880, FrameHeight}, MorphFrame{3090, 330, 4110, FrameHeight},
    EvolveFrame{7290, 330, 4305, FrameHeight};
constexpr int KeyHeight = 330, ListHeight = 285;
// Ends at 5370 + 1710 = 7080, which leaves 120 twips to the right edge of the MORPH frame.
constexpr QRect PadSquare{5370, 600, 1710, 1710};
constexpr int DialTop = 900;  // STRENGTH and WEIGHT

struct Print {
    const char* text;
    QRectF box;
};
// The dial captions use the centres 840 and 2280 that placeMutate gives its knobs, so a change to
// either place must be made in both. The GENERATION box is wider than its readout but shares its
// centre: 10515 + 1005 / 2 and 10590 + 855 / 2 are both 11017.5.
const Print Prints[] = {
    {"STRENGTH", panel::captionUnder(840, DialTop, panel::RowKnob)},
    {"WEIGHT", panel::captionUnder(2280, DialTop, panel::RowKnob)},
    {"NEXT SEED", {1620, 2715, 1200, 165}},
    {"A  EDITED", {3240, 1290, 975, 165}},
    {"TARGET", {4215, 1290, 975, 165}},
    {"PAD CORNERS", {3240, 1500, 1950, 165}},
    {"A = EDITED VOICE", {5370, 2370, 1710, 165}},
    {"MODULE PLAYS", {7440, 2700, 2985, 165}},
    {"GENERATION", {10515, 2175, 1005, 165}},
};

class ExplorePanel : public PlateCanvas {
public:
    explicit ExplorePanel(const Panel& model) : PlateCanvas(model.width(), model.height()) { setObjectName("Explore"); }

protected:
    // Paints the frames, title and captions only; the controls are child widgets that the place
    // functions add on top.
    void paintPrinting(QPainter& p) override {
        look::plateTitle(p, QRectF(150, 30, 2000, 240), "EXPLORE");
        look::sectionFrame(p, MutateFrame, "MUTATE & MERGE");
        look::sectionFrame(p, MorphFrame, "MORPH");
        look::sectionFrame(p, EvolveFrame, "EVOLVE");
        for (const Print& print : Prints) look::label(p, print.box, print.text);
    }
};

PanelKey* key(const QString& caption, const QString& name, const std::function<void()>& press,
              std::function<bool()> lit = {}) {
    auto* key = new PanelKey(
        caption,
        [press](int button) {
            // Other buttons do nothing, so an action runs for button 1 alone.
            if (button == 1) press();
        },
        std::move(lit));
    named(key, name, name);
    return key;
}

QLabel* readout(Label& model, const QString& name) {
    auto* label = boundLabel(model);
    named(label, name, name);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("QLabel { background: #060606; color: #ffb040; border: 1px solid #5a5b60; }");
    return label;
}

// A list with its printed label, which assistive technology reads as its name.
void placeList(TwipsCanvas& on, ListControl& model, const QString& caption, QRect at, QRect labelAt) {
    auto* combo = styled(boundList(model));
    combo->setObjectName(caption);
    combo->setStyleSheet(look::BlackListSheet);
    on.place(combo, at, 10);
    on.place(listLabel(caption, combo), labelAt, look::CaptionPixels);
}

void placeMutate(TwipsCanvas& on, Explore& explore) {
    on.place(key("RANDOMISE", "Randomise", [&explore] { explore.randomiseItem.click(); }), {270, 540, 1200, KeyHeight},
             9);
    on.place(key("MUTATE", "Mutate", [&explore] { explore.mutateItem.click(); }), {1620, 540, 1200, KeyHeight}, 9);
    struct Dial {
        KnobControl& model;
        const char* name;
        int centre;
    };
    // Each Dial refers to a control inside the model, not to a copy, so the knobs stay bound after
    // this list is gone.
    for (const Dial& dial :
         {Dial{explore.strength, "Mutation STRENGTH", 840}, Dial{explore.weight, "Merge WEIGHT", 2280}}) {
        auto* knob = new KnobWidget(dial.model);
        knob->setObjectName(dial.name);
        knob->describe(dial.name, [](int value) { return QString("%1 %").arg(value); });
        placeKnob(on, knob, dial.centre, DialTop, panel::RowKnob, panel::KnobWidth);
    }
    placeList(on, explore.mergeVoice, "MERGE WITH", {270, 1995, 2550, ListHeight}, {270, 1800, 2550, 165});
    on.place(key("MERGE", "Merge", [&explore] { explore.mergeButton.click(); }), {270, 2340, 1200, KeyHeight}, 9);
    on.place(readout(explore.seedReadout, "Seed"), {1620, 2340, 1200, KeyHeight}, 10);
}

void placeMorph(TwipsCanvas& on, Explore& explore) {
    placeList(on, explore.morphTarget, "MORPH TO", {3240, 690, 1950, ListHeight}, {3240, 510, 1950, 165});
    auto* slider = styled(new QSlider(Qt::Horizontal));
    named(slider, "MorphSlider", "Morph toward the chosen voice");
    // Set before the model's value arrives, since a QSlider starts with the range 0 to 99 and
    // would clamp a value outside it.
    slider->setRange(explore.morphSlider.min(), explore.morphSlider.max());
    // Model and slider drive each other. The exchange settles because QSlider emits valueChanged
    // only when its value really changes.
    follow(explore.morphSlider, slider, [](QSlider& s, ScrollBar& m) { s.setValue(m.value()); });
    QObject::connect(slider, &QSlider::valueChanged, slider,
                     [&explore](int value) { explore.morphSlider.setValue(value); });
    // Press and release bracket a drag as one gesture. Arrow keys change the value without these
    // signals, so such steps reach the model outside a gesture.
    QObject::connect(slider, &QSlider::sliderPressed, slider, [&explore] { explore.beginMorphGesture(); });
    QObject::connect(slider, &QSlider::sliderReleased, slider, [&explore] { explore.endMorphGesture(); });
    on.place(slider, {3240, 1020, 1950, 255});
    // Corner A is the edited voice and has no list, so index 0 of padCorners is corner B. The rows
    // lie 420 twips apart, at 1710, 2130 and 2550. The loop reads one name per corner, so
    // Explore::Corners must not exceed these three.
    const char* corners[] = {"PAD B", "PAD C", "PAD D"};
    for (int i = 0; i < Explore::Corners; ++i)
        placeList(on, explore.padCorners[std::size_t(i)], corners[i], {3660, 1710 + 420 * i, 1530, ListHeight},
                  {3180, 1710 + 420 * i, 480, ListHeight});
    on.place(new MorphPadView(explore), PadSquare);
}

void placeEvolve(TwipsCanvas& on, Explore& explore) {
    // A step of 1350 with lists 1305 wide leaves a gap of 45 twips between parents.
    for (int i = 0; i < explore::Evolution::MostParents; ++i)
        placeList(on, explore.parents[std::size_t(i)], QString("PARENT %1").arg(i + 1),
                  {7440 + 1350 * i, 690, 1305, ListHeight}, {7440 + 1350 * i, 510, 1305, 165});
    // The observer below is registered with the model, not with the panel. QPointer turns null
    // when the panel is destroyed, so a later change of the readout finds nothing to repaint.
    QPointer<QWidget> grid(&on);
    for (int i = 0; i < explore::Evolution::Candidates; ++i) {
        // Four candidates to a row: i = 5 is column 1 of row 1, at left 8475 and top 1725. The key
        // takes 555 twips and its LIKE box ends at 990, inside the step of 1035.
        const int left = 7440 + 1035 * (i % 4), top = 1095 + 630 * (i / 4);
        auto* candidate = key(
            QString::number(i + 1), QString("Candidate %1").arg(i + 1),
            [&explore, i] { explore.candidateButtons[std::size_t(i)].click(); },
            [&explore, i] { return explore.auditioned() == i; });
        candidate->setToolTip("Hear candidate " + QString::number(i + 1) + " on the module");
        on.place(candidate, {left, top, 555, KeyHeight}, 10);
        auto* like = styled(boundCheckBox(explore.likeBoxes[std::size_t(i)]));
        named(like, QString("Like %1").arg(i + 1), QString("Like candidate %1").arg(i + 1));
        like->setText("LIKE");
        on.place(like, {left + 570, top + 30, 420, 270}, 8);
    }
    // The candidate keys light with the one the module plays.
    explore.playingReadout.observe([grid] {
        if (grid) grid->update();
        if (grid)
            for (auto* candidate : grid->findChildren<PanelKey*>()) candidate->update();
    });
    on.place(key("BACK", "Back", [&explore] { explore.backButton.click(); }), {7440, 2355, 930, KeyHeight}, 9);
    on.place(key("NEXT", "Next", [&explore] { explore.nextButton.click(); }), {8475, 2355, 930, KeyHeight}, 9);
    on.place(key("KEEP", "Keep", [&explore] { explore.keepButton.click(); }), {9510, 2355, 930, KeyHeight}, 9);
    on.place(readout(explore.generationReadout, "Generation"), {10590, 2355, 855, KeyHeight}, 10);
    on.place(readout(explore.playingReadout, "Module plays"), {7440, 2880, 3000, KeyHeight}, 10);
    on.place(key("EVOLVE", "Evolve", [&explore] { explore.evolveItem.click(); }), {10590, 2880, 855, KeyHeight}, 9);
}

}  // namespace

void placeExploreViews(TwipsCanvas& panel, Explore& explore) {
    placePadlocks(panel, explore);
    // The function builds a complete panel from the model, keeping no widget from an earlier call.
    placePanelWhenShown(panel, explore.frame, [&explore] {
        auto* view = new ExplorePanel(explore.frame);
        auto* close = styled(boundButton(explore.closeButton));
        named(close, "CloseExplore", "Close the explore panel");
        // Spans 11265 to 11565 across and ends at 285 down, so it clears the frames, which start
        // at 330.
        view->place(close, {11715 - 450, 45, 300, 240}, 9);
        placeMutate(*view, explore);
        placeMorph(*view, explore);
        placeEvolve(*view, explore);
        // Given the new panel as its parent, so the picker belongs to this view.
        new LibraryPickerView(explore.libraryPicker, view);
        return view;
    });
}

}  // namespace velto::ui
