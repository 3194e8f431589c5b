/*
 * Shows the playing parts on screen with Qt widgets and passes the user's actions back to their
 * models. Sliders, radio buttons and knobs are tied to models owned by Play, so Play has to
 * outlive them. The panel's fixed print, with its frames, labels and note names, is painted once
 * into a pixmap; the panel and its loop buttons copy their share from it, and a moved step slider
 * discards it. Positions are given in twips and turned into pixels by the canvas's scale. The
 * window calls placePlayViews for the widgets and paintPlayArtwork for what is painted around
 * them.
 */
#include "sequencer/ui/play_views.h"

#include <QAccessibleActionInterface>
#include <QButtonGroup>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStylePainter>
#include <QStyleOptionButton>
#include <algorithm>

#include "voice/value_text.h"
#include "widgets/accessible_parts.h"
#include "widgets/bind.h"
#include "widgets/knob_widget.h"
#include "widgets/look.h"
#include "widgets/panel_rows.h"

namespace velto::ui {

using look::Px;

namespace {

using Seq = StepSequencer;

// The panel's layout, in its own twips.
constexpr QRect SequencerFrame{60, 150, 7320, 3390};
constexpr QRect ArpeggiatorFrame{7470, 150, 2760, 3390};
constexpr int RowLabelLeft = 150, RowLabelWidth = 840;
// Sixteen columns end at 1020 + 16 x 390 = 7260, inside the sequencer frame, whose right edge is
// at 7380.
constexpr int FirstColumn = 1020, ColumnWidth = 390;
constexpr int GateOffTop = 330, GateOnTop = 600, OptionHeight = 240;
// The rows stack without overlap: the sliders end at 870 + 1260 = 2130, where the note names
// begin, and the loop buttons end at 2340 + 240 = 2580, where the step numbers begin.
constexpr int SliderTop = 870, SliderHeight = 1260;
constexpr int NoteNameTop = 2130, NoteNameHeight = 195;
constexpr int LoopTop = 2340, StepNumberTop = 2580, StepNumberHeight = 180;
constexpr int ButtonRow = 2950, ButtonHeight = 300;

// On the window: the keyboard picture and the strip's block of RATE, the
// shell's readout of the last value turned, and ARP/SEQ.
constexpr int RateCentre = 7980;
constexpr QRect RateFrame{7530, panel::Strip, 2640, panel::StripHeight};
constexpr QRect RunSeqSlot{8970, 3705, 900, 300};

// The tempo knob's value: the step's length.
QString stepMs(int value) { return QString("%1 ms").arg(value); }

// Steps count from 0: step 2 starts at 1020 + 2 x 390 = 1800.
QRect column(int step, int top, int height) { return {FirstColumn + step * ColumnWidth, top, ColumnWidth, height}; }

// Every control of the panel: named, in the panel's control style.
template <typename W>
W* namedControl(W* widget, const QString& objectName, const QString& accessibleName) {
    return styled(named(widget, objectName, accessibleName));
}

// A step slider: the highest note at the top, the lowest at the bottom, the
// note's name read out as its description; a right click goes to the step's
// move by octave or semitone instead of moving the handle.
class StepSlider : public QSlider {
public:
    StepSlider(Seq& seq, int step) : QSlider(Qt::Vertical), seq_(seq), step_(step) {
        ScrollBar& model = seq.steps[step];
        setRange(model.min(), model.max());
        setSingleStep(1);
        // Twelve semitones, so a page step moves the note by an octave and the tick marks stand an
        // octave apart.
        setPageStep(12);
        setTickInterval(12);
        setTickPosition(QSlider::TicksBothSides);
        follow(model, this, [](QSlider& s, ScrollBar& m) {
            s.setValue(m.value());
            s.setAccessibleDescription(noteName(m.value()));
        });
        // The way back from slider to model. QSlider reports valueChanged only when its value
        // differs, so the two directions settle instead of calling each other for ever.
        connect(this, &QSlider::valueChanged, this, [&model](int value) { model.setValue(value); });
    }
    static QString noteName(int note) { return QString::fromStdString(valueText(Display::Note, note)); }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // A right press is kept from QSlider, so it can neither grab the handle nor page the
        // slider.
        if (event->button() != Qt::RightButton) {
            QSlider::mousePressEvent(event);
            return;
        }
        const Qt::KeyboardModifiers held = event->modifiers();
        // Held keys are combined as bits, so Shift with Alt gives 1 + 4 = 5. The sequencer has no
        // move for a combination, nor for 0, and such a press does nothing.
        const int modifiers = (held & Qt::ShiftModifier ? Seq::Shift : 0) |
                              (held & Qt::ControlModifier ? Seq::Ctrl : 0) | (held & Qt::AltModifier ? Seq::Alt : 0);
        // 2 is the number stepMouseDown knows the right button by; Qt's own button value is not
        // passed on.
        seq_.stepMouseDown(step_, 2, modifiers);
        event->accept();
    }

private:
    Seq& seq_;
    int step_;
};

// A loop-point button whose LED turns red while its step sounds. It paints
// the panel's print under itself, opaque, so that a light that moves repaints
// the button alone and not the panels beneath it.
class LoopButton : public QRadioButton {
public:
    LoopButton(StepLight& light, int step, SeqPanelView& panel)
        : light_(light), step_(step), lit_(light.step() == step), panel_(panel) {
        // The observer is not taken back when the button goes, and the light belongs to the
        // sequencer, which outlives the panel. The guard turns null with the button, and the
        // callback then does nothing.
        QPointer<LoopButton> guard(this);
        light.observe([guard] {
            if (guard) guard->showLight();
        });
    }

protected:
    // Polishing a widget clears its opaque painting, so it is set again after.
    bool event(QEvent* event) override {
        const bool handled = QRadioButton::event(event);
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
            setAttribute(Qt::WA_OpaquePaintEvent);
        return handled;
    }

    // One painter for the print, the button and its light: a painter's start
    // is much of a small button's paint.
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        // The print goes first because it has to cover the whole button: an opaque widget gets no
        // background from Qt, and bare pixels would keep what was there before.
        panel_.paintPrintUnder(p, *this);
        QStyleOptionButton option;
        initStyleOption(&option);
        p.drawControl(QStyle::CE_RadioButton, option);
        // The LED is painted over the indicator the style has just drawn, so an unlit button keeps
        // the style's own look.
        if (light_.step() != step_) return;
        const QRectF led =
            QRectF(style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this)).adjusted(1, 1, -1, -1);
        look::drawLed(p, led, {QColor(255, 150, 140), QColor(230, 30, 20), QColor(120, 8, 4)});
    }

private:
    // Each tick moves the light: only the button it leaves and the one it
    // reaches are painted again.
    void showLight() {
        const bool lit = light_.step() == step_;
        if (lit == lit_) return;
        lit_ = lit;
        update();
    }

    StepLight& light_;
    int step_;
    // The state for which a repaint was last requested; comparing it with the light spares the
    // buttons that do not change.
    bool lit_;
    SeqPanelView& panel_;
};

// The options of a group as radio buttons of one QButtonGroup, bound to it.
template <typename B = QRadioButton, typename Make>
std::vector<B*> options(OptionGroup& model, QWidget* parent, Make make) {
    // Qt makes radio buttons with the same parent exclude one another. The gates, loop points,
    // modes, directions and octaves all sit on one panel, so each model needs a group of its own
    // to keep a choice in one from clearing another.
    auto* group = new QButtonGroup(parent);
    std::vector<B*> buttons;
    for (int i = 0; i < model.size(); ++i) {
        B* b = make(i);
        // The id is the option's index, and the returned list has the same order, so callers can
        // index it by option.
        group->addButton(b, i);
        bindOption(b, model, i);
        buttons.push_back(b);
    }
    return buttons;
}

// The keyboard picture, drawn from the keyboard's table of keys: a press
// plays the key under the pointer, the release ends it.
class KeyboardArea : public QWidget {
public:
    KeyboardArea(Keyboard& keyboard, TwipsCanvas& window) : keyboard_(keyboard), window_(window) {
        installKeyboardAccessibility();  // before the name, whose change makes the accessible interface
        setObjectName("Keyboard");
        setAccessibleName("Keyboard");
        setCursor(Qt::PointingHandCursor);
    }
    Keyboard& keyboard() { return keyboard_; }
    // A key's place on the widget, in pixels.
    QRect keyRect(const Keyboard::Key& key) const {
        const double s = window_.scale();
        // The key's height is cut to the picture's, so the rectangle reported for a key does not
        // reach below the widget.
        return QRectF(key.left * s, 0, key.width * s, std::min<double>(key.height, Keyboard::Height) * s).toRect();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The event is in pixels and the scale is pixels per twip: at a scale of 0.1, x = 50
        // becomes 500 before unitsAt takes it.
        const QPointF at = event->position() / window_.scale();
        keyboard_.mouseDown(Keyboard::unitsAt({at.x(), at.y()}));
    }
    // Qt sends the release to the widget that took the press, even when the pointer has left it,
    // so a note dragged off the keyboard still ends.
    void mouseReleaseEvent(QMouseEvent*) override { keyboard_.mouseUp(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(window_.scale(), window_.scale());
        const QRectF area(0, 0, Keyboard::Width, Keyboard::Height);
        p.fillRect(area, look::KeyBedColour);
        // White keys first, black keys second: the black ones lie over their neighbours and would
        // be painted out in table order.
        for (bool black : {false, true})
            for (const Keyboard::Key& key : Keyboard::keys())
                if (key.black == black) paintKey(p, key);
        p.setPen(QPen(look::FrameColour, Px));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so moving the path in by half the pen's width keeps the
        // whole border inside the widget.
        p.drawRect(area.adjusted(Px / 2, Px / 2, -Px / 2, -Px / 2));
    }

private:
    static void paintKey(QPainter& p, const Keyboard::Key& key) {
        const QRectF face(key.left, 0, key.width, key.height);
        if (key.black) {
            // Black keys are shaded from side to side, white ones from top to bottom.
            QLinearGradient ebony(face.topLeft(), face.topRight());
            ebony.setColorAt(0, QColor(8, 8, 9));
            ebony.setColorAt(0.5, QColor(46, 46, 50));
            ebony.setColorAt(1, QColor(8, 8, 9));
            p.setPen(QPen(QColor(0, 0, 0), Px));
            p.setBrush(ebony);
            p.drawRect(face);
            return;
        }
        QLinearGradient ivory(face.topLeft(), face.bottomLeft());
        ivory.setColorAt(0, QColor(214, 212, 204));
        ivory.setColorAt(1, QColor(246, 244, 236));
        p.setPen(QPen(QColor(90, 90, 90), Px));
        p.setBrush(ivory);
        p.drawRect(face.adjusted(Px / 2, 0, -Px / 2, 0));
    }

    // Each key a button that plays its note and lets it go, as a click on it does.
    class Accessible : public AccessibleParts {
    public:
        explicit Accessible(KeyboardArea* area) : AccessibleParts(area, QAccessible::Grouping) {}
        int partCount() const override { return Keyboard::Keys; }
        QString partName(int index) const override {
            return QString::fromStdString(valueText(Display::Note, key(index).note));
        }
        QAccessible::Role partRole(int) const override { return QAccessible::Button; }
        QAccessible::State partState(int) const override { return {}; }
        QRect partRect(int index) const override { return area()->keyRect(key(index)); }
        QStringList partActions(int) const override { return {QAccessibleActionInterface::pressAction()}; }
        // Takes the same path as a mouse click, with a point found from the key's note. Press and
        // release follow within the one call, so the note cannot be left held.
        void doPartAction(int index, const QString&) override {
            area()->keyboard().mouseDown(Keyboard::pressPoint(key(index).note));
            area()->keyboard().mouseUp();
        }
        QAccessibleInterface* childAt(int x, int y) const override {
            // Screen pixels become widget pixels and then twips, the units of the picture's size
            // tested below. A point outside has no key, and noteAt is not asked.
            const QPointF at = QPointF(area()->mapFromGlobal(QPoint(x, y))) / area()->window_.scale();
            if (!QRectF(0, 0, Keyboard::Width, Keyboard::Height).contains(at)) return nullptr;
            // The index is the note's distance from the lowest note, while partName and partRect
            // use it as a place in the table. The two agree only as long as the table lists the
            // keys in semitone order from the lowest note.
            return child(Keyboard::noteAt(Keyboard::unitsAt({at.x(), at.y()})) - Keyboard::LowestNote);
        }

    private:
        static const Keyboard::Key& key(int index) { return Keyboard::keys()[index]; }
        KeyboardArea* area() const { return static_cast<KeyboardArea*>(widget()); }
    };

    static void installKeyboardAccessibility() {
        // A static's initialiser runs once per process, so further keyboards do not install the
        // factory again.
        static const bool installed = [] {
            QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
                // Qt offers the factory other objects too. The cast picks out the keyboard, and a
                // null result lets Qt go on to the next factory.
                if (auto* area = dynamic_cast<KeyboardArea*>(object)) return new Accessible(area);
                return nullptr;
            });
            return true;
        }();
        (void)installed;
    }

    Keyboard& keyboard_;
    TwipsCanvas& window_;
};

// What button needs to make and place one push button. The model is held by reference, and the
// place is in the canvas's twips.
struct PanelButton {
    Button& model;
    const char* objectName;
    const char* accessibleName;
    QRect place;
};

// Returns the widget so that the caller can add a tooltip or change its text.
QPushButton* button(TwipsCanvas& canvas, const PanelButton& at, double fontPixels = 10) {
    auto* b = namedControl(boundButton(at.model), at.objectName, at.accessibleName);
    canvas.place(b, at.place, fontPixels);
    return b;
}

struct Print {
    const char* text;
    QRect box;
};

// Where one string labels several controls, runs of spaces set the words beside their buttons.
// Moving those buttons, such as the three directions, means respacing the string too.
const Print Prints[] = {
    {"GATE OFF", {RowLabelLeft, GateOffTop, RowLabelWidth, OptionHeight}},
    {"GATE ON", {RowLabelLeft, GateOnTop, RowLabelWidth, OptionHeight}},
    {"NOTE", {RowLabelLeft, SliderTop + SliderHeight / 2 - 120, RowLabelWidth, 240}},
    {"LOOP", {RowLabelLeft, LoopTop, RowLabelWidth, OptionHeight}},
    {"RESET POS", {RowLabelLeft, ButtonRow, RowLabelWidth, ButtonHeight}},
    {"1/16   1/8   1/3   1/ 4", {4380, 2800, 1500, 180}},
    {"RESOLUTION", {4380, 3260, 1500, 180}},
    {"DOWN    UP- DOWN      UP", {7590, 1650, 2520, 180}},
    {"OCTAVES", {7590, 2250, 2520, 180}},
    {"1          2          3", {7590, 2700, 2520, 180}},
    {"RATE", {8250, 3030, 700, 200}},
};

}  // namespace

SeqPanelView::SeqPanelView(Play& play, QWidget* parent)
    : TwipsCanvas(Seq::PanelWidth, Seq::PanelHeight, parent), play_(play) {
    setObjectName("SeqPanel");
    setAccessibleName("Sequencer panel");
    placeSteps();
    placeSequencerButtons();
    placeArpeggiator();
    // The step models outlive this view and keep the callbacks, so these check that the view still
    // exists before touching it.
    QPointer<SeqPanelView> self(this);
    for (ScrollBar& step : play.sequencer.steps)
        step.observe([self] {
            if (!self) return;
            // An empty pixmap has a size that does not match, which makes print() paint the text
            // afresh at the next paint.
            self->print_ = QPixmap();  // the note names under the sliders
            self->update();
        });
}

void SeqPanelView::placeSteps() {
    Seq& seq = play_.sequencer;
    for (int step = 0; step < Seq::Steps; ++step) {
        // Object names count steps from 0 and spoken names from 1: SEQ(0) is read out as Step 1
        // note.
        const QString n = QString::number(step + 1);
        auto* slider = namedControl(new StepSlider(seq, step), QString("SEQ(%1)").arg(step), "Step " + n + " note");
        place(slider, column(step, SliderTop, SliderHeight));
        const std::vector<QRadioButton*> gate = options(seq.gates[step], this, [](int) { return new QRadioButton; });
        namedControl(gate[0], QString("Gate1(%1)").arg(step), "Step " + n + " GATE OFF");
        namedControl(gate[1], QString("Gate2(%1)").arg(step), "Step " + n + " GATE ON");
        // Only the left edge moves, by 90, which leaves a button 300 wide and brings its indicator
        // nearer the middle of the 390 column.
        place(gate[0], column(step, GateOffTop, OptionHeight).adjusted(90, 0, 0, 0));
        place(gate[1], column(step, GateOnTop, OptionHeight).adjusted(90, 0, 0, 0));
    }
    // All sixteen buttons are made in one call because they are the options of a single group,
    // unlike the gates, which have a group for each step.
    const auto loops = options<LoopButton>(seq.loopPoints, this,
                                           [this, &seq](int step) { return new LoopButton(seq.light, step, *this); });
    for (int step = 0; step < Seq::Steps; ++step) {
        namedControl(loops[step], QString("Gate3(%1)").arg(step), QString("Loop Point step %1").arg(step + 1));
        loops[step]->setToolTip("Loop Point");
        place(loops[step], column(step, LoopTop, OptionHeight).adjusted(90, 0, 0, 0));
    }
}

void SeqPanelView::placeSequencerButtons() {
    Seq& seq = play_.sequencer;
    Transport& transport = play_.transport;
    button(*this, {seq.reset, "Command1", "RESET POS", {FirstColumn, ButtonRow, 780, ButtonHeight}});
    button(*this, {seq.keyTrans, "KeyTrans", "MIDI transpose", {1900, ButtonRow, 1150, ButtonHeight}})
        ->setToolTip("Turn on Midi Transpose");
    button(*this, {transport.startStop, "StartStop", "Sequencer START/STOP", {3150, ButtonRow, 900, ButtonHeight}});
    button(*this, {seq.hide, "HideSEQ", "Hide sequencer panel", {9900, 30, 330, 240}});

    auto* resolution = namedControl(new QSlider(Qt::Horizontal), "RESOLUTION", "RESOLUTION");
    resolution->setRange(seq.resolution.min(), seq.resolution.max());
    resolution->setTickPosition(QSlider::TicksBelow);
    resolution->setTickInterval(1);
    // QSlider pages by 10 unless told otherwise, which would cross the whole range of 0 to 3 in
    // one go.
    resolution->setPageStep(1);
    resolution->setToolTip(" PPQN for Midi File");
    follow(seq.resolution, resolution, [](QSlider& s, ScrollBar& m) { s.setValue(m.value()); });
    ScrollBar& model = seq.resolution;
    connect(resolution, &QSlider::valueChanged, resolution, [&model](int value) { model.setValue(value); });
    place(resolution, {4380, ButtonRow, 1500, ButtonHeight});
}

void SeqPanelView::placeArpeggiator() {
    Arpeggiator& arp = play_.arpeggiator;
    Transport& transport = play_.transport;
    const auto modes = options(transport.seqSelect, this, [&transport](int i) {
        return new QRadioButton(QString::fromStdString(transport.seqSelect.caption(i)));
    });
    namedControl(modes[0], "SeqSelect(0)", "Mode Sequencer");
    namedControl(modes[1], "SeqSelect(1)", "Mode Arpeggiator");
    place(modes[0], {7590, 330, 1250, 270}, 10);
    place(modes[1], {8850, 330, 1330, 270}, 10);

    button(*this, {transport.arpRun, "ArpRun", "Arpeggiator START/STOP", {7590, 750, 1200, 330}});
    button(*this, {arp.clear, "Clear", "CLEAR", {8910, 750, 1200, 330}});
    auto* copy = button(*this, {arp.copy, "CopyArp", "COPY TO SEQUENCER", {7590, 1200, 2520, 330}});
    // simplified() turns line breaks and runs of spaces in the caption into single spaces, so the
    // text stays on one line.
    copy->setText(QString::fromStdString(arp.copy.caption()).simplified());

    const char* directions[] = {"Arpeggiator DOWN", "Arpeggiator UP- DOWN", "Arpeggiator UP"};
    const auto direction = options(arp.direction, this, [](int) { return new QRadioButton; });
    // Names and places follow the option index: option 0 is DOWN at 7760, option 2 is UP at 7760 +
    // 2 x 890 = 9540.
    for (int i = 0; i < 3; ++i) {
        namedControl(direction[i], QString("Direction(%1)").arg(i), directions[i]);
        place(direction[i], {7760 + i * 890, 1860, 330, 270});
    }
    const auto octaves = options(arp.octaves, this, [](int) { return new QRadioButton; });
    for (int i = 0; i < 3; ++i) {
        // Named by the number of octaves and not by the option, so option 0 is OctShift(1).
        namedControl(octaves[i], QString("OctShift(%1)").arg(i + 1), QString("Octaves %1").arg(i + 1));
        place(octaves[i], {7760 + i * 890, 2460, 330, 270});
    }

    // A second knob on the same tempo model as the RATE knob that placePlayViews puts on the
    // window, so there is one tempo to set from either place.
    auto* rate = new KnobWidget(transport.tempo);
    rate->setObjectName("SeqTempo");
    rate->describe("Sequencer panel RATE", stepMs);
    placeKnob(*this, rate, 7940, 2850, panel::StripKnob, panel::KnobWidth);
}

void SeqPanelView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Copies only the part Qt asks for, to the same place it has in the print.
    drawPrintPart(p, event->rect(), event->rect().topLeft());
}

void SeqPanelView::paintPrintUnder(QPainter& p, const QWidget& control) {
    // geometry() is given in the parent's coordinates, so the control must be a direct child of
    // the panel. The copy lands at the control's own origin.
    drawPrintPart(p, control.geometry(), QPoint(0, 0));
}

void SeqPanelView::drawPrintPart(QPainter& p, const QRect& part, QPoint at) {
    const qreal ratio = devicePixelRatioF();
    // The target is in widget pixels but the source rectangle is in the pixmap's device pixels. At
    // a ratio of 2, a part at (100, 50) of 40 x 20 is read from (200, 100), 80 x 40.
    p.drawPixmap(QRect(at, part.size()), print(), QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
}

const QPixmap& SeqPanelView::print() {
    const qreal ratio = devicePixelRatioF();
    // Catches a resized panel, a screen with another pixel ratio and a pixmap emptied by a slider.
    // Both sides use the same product, so they round alike and a fractional ratio does not cause a
    // repaint every time.
    if (print_.size() != size() * ratio) {
        print_ = QPixmap(size() * ratio);
        print_.setDevicePixelRatio(ratio);
        // A new pixmap has undefined contents, so it is cleared before anything is painted on it.
        print_.fill(Qt::transparent);
        QPainter p(&print_);
        paintPrint(p);
    }
    return print_;
}

void SeqPanelView::paintPrint(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are twips. The pixmap carries its own device ratio, so only the
    // canvas's scale is applied.
    p.scale(scale(), scale());
    look::plate(p, QRectF(QPointF(0, 0), QSizeF(logicalSize())), true);
    look::sectionFrame(p, SequencerFrame, "SEQUENCER");
    look::sectionFrame(p, ArpeggiatorFrame, "ARPEGGIATOR");
    for (const Print& print : Prints) look::label(p, print.box, print.text);
    for (int step = 0; step < Seq::Steps; ++step) {
        look::label(p, column(step, StepNumberTop, StepNumberHeight), QString::number(step + 1));
        // Pen and font are set again for each step because the label above is drawn with the same
        // painter.
        p.setPen(look::AmberColour);
        p.setFont(look::printFont(9, true));
        p.drawText(column(step, NoteNameTop, NoteNameHeight), Qt::AlignCenter,
                   StepSlider::noteName(play_.sequencer.steps[step].value()));
    }
}

void placePlayViews(TwipsCanvas& window, Play& play) {
    Panel& picture = play.keyboard.picture;
    // The picture's position and size come from its model, so the keyboard is laid out there and
    // not here.
    window.place(new KeyboardArea(play.keyboard, window),
                 {picture.left(), picture.top(), picture.width(), picture.height()});

    Transport& transport = play.transport;
    auto* rate = new KnobWidget(transport.tempo);
    rate->setObjectName("Tempo");
    rate->describe("RATE", stepMs);
    placeKnob(window, rate, RateCentre, panel::StripKnobTop, panel::StripKnob, panel::KnobWidth);
    button(window, {transport.runSeq, "RunSEQ", "ARP/SEQ START/STOP", RunSeqSlot});

    // The panel view is handed over as a function that makes it. The function holds Play by
    // reference, so Play must still exist whenever it is called.
    placePanelWhenShown(window, play.sequencer.panel, [&play] { return new SeqPanelView(play); });
}

void paintPlayArtwork(QPainter& p) {
    look::sectionFrame(p, RateFrame, "");
    const QRectF rate = panel::captionUnder(RateCentre, panel::StripKnobTop, panel::StripKnob);
    look::label(p, rate, "RATE");
    // Both captions share one height: the RATE box is shifted sideways from the knob's centre to
    // the button's. QRect puts that centre at 9419, a shift of 1439.
    look::label(p, rate.translated(RunSeqSlot.center().x() - RateCentre, 0), "ARP/SEQ");
    p.setPen(QPen(look::FrameColour, Px));
    p.setBrush(QColor(0, 0, 0, 90));
    // A translucent bed behind the ARP/SEQ button, drawn from the same rectangle the button is
    // placed by, so the two move together.
    p.drawRoundedRect(QRectF(RunSeqSlot).adjusted(Px / 2, Px / 2, -Px / 2, -Px / 2), 3 * Px, 3 * Px);
}

}  // namespace velto::ui
