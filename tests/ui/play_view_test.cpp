// The sequencer panel, the strip's transport and the keyboard picture on the
// offscreen platform, driven by real mouse and key events.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QSet>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

#include "sequencer/manual_timer.h"
#include "shell/ui/main_window.h"
#include "support/memory_platform.h"
#include "support/window_fixture.h"
#include "widgets/twips_canvas.h"

namespace velto {
namespace {

using Sent = std::vector<std::string>;

// Runs the whole window on recorded MIDI output and hand-driven timers, so a step plays only when
// a test calls `tick` and the messages can be compared exactly. Tests act through the widgets,
// then check both the messages and the state in `play`.
class PlayViewTest : public ::testing::Test {
protected:
    test::MemoryPlatform host;
    // Declared before `form`, which is given their addresses, so they are built first and outlive
    // it.
    ManualTimer timer, watch;
    VeltoWindow form{host.platform(), PlayServices{&timer, &watch, nullptr, {}}};
    ui::MainWindow window{form};
    Play& play = form.play;

    // Whatever start-up sends is dropped, so each test counts its messages from an empty record.
    void SetUp() override {
        form.startUp();
        host.out.sent.clear();
    }

    // Looks up by type as well as name, so a widget of another class also counts as not found.
    // EXPECT is used because ASSERT cannot return from a function that gives a value.
    template <typename W = QWidget>
    W* widget(const QString& name) {
        W* found = window.findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Finds an item by its present caption, with mnemonics removed. As the panel's item reads Show
    // or Hide by turns, finding one of them also tells which state the menu is in.
    QAction* menuAction(const QString& menu, const QString& item) {
        if (QMenu* found = test::submenu(window.menuBar()->actions(), menu))
            for (QAction* a : found->actions())
                if (QString(a->text()).remove('&') == item) return a;
        ADD_FAILURE() << "no " << item.toStdString() << " in " << menu.toStdString();
        return nullptr;
    }
    // The events are run so that the layout and resizing that follow the trigger are done before a
    // test measures anything.
    void showPanel() {
        menuAction("Sequencer", "Show")->trigger();
        QApplication::processEvents();
    }
    static void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers held = {}) {
        QTest::mouseClick(w, button, held, w->rect().center());
    }
};

// The panel, built as it first shows, opens below the strip, the keyboard
// and the effects, covering none of them: the window grows to hold it, as far
// as the screen allows, and the keyboard plays on while it is open.
TEST_F(PlayViewTest, ThePanelOpensBelowThePanelCoveringNothingAndTheKeyboardPlaysOn) {
    // Asked of the window directly, since `widget` would record a failure for a panel that is
    // rightly absent.
    EXPECT_EQ(window.findChild<QWidget*>("SeqPanel"), nullptr);
    QWidget* keys = widget("Keyboard");
    ASSERT_NE(keys, nullptr);
    auto* canvas = static_cast<ui::TwipsCanvas*>(keys->parentWidget());
    const int closedHeight = window.height();
    const double scale = canvas->scale();

    showPanel();
    QWidget* panel = widget("SeqPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_NE(menuAction("Sequencer", "Hide"), nullptr);
    EXPECT_GT(window.height(), closedHeight);
    EXPECT_NEAR(canvas->scale(), scale, 1e-3) << "the screen has room: the panel keeps its size";
    EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()));
    EXPECT_TRUE(canvas->rect().contains(panel->geometry())) << "the panel is whole";
    EXPECT_GE(panel->y(), keys->geometry().bottom());
    // The panel's geometry is in the canvas's coordinates, as its siblings' are, so the rectangles
    // compare directly. Children that are not widgets, or are hidden, cover nothing and are passed
    // over.
    for (QObject* child : canvas->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w == panel || !w->isVisible()) continue;
        EXPECT_FALSE(panel->geometry().intersects(w->geometry())) << "over " << w->objectName().toStdString();
    }

    // The lowest key is note 36, so 24 semitones up is 60, middle C, and the extra half aims
    // inside the key. Three quarters of the way down lies below the black keys.
    const QPoint middleC(qRound(24.5 * Keyboard::TwipsPerSemitone * canvas->scale()), keys->height() * 3 / 4);
    host.out.sent.clear();
    QTest::mouseClick(keys, Qt::LeftButton, {}, middleC);
    const Sent sent = host.out.take();
    ASSERT_EQ(sent.size(), 2u);
    // Only status and note are compared, because the velocity depends on how far down the key the
    // click lands.
    EXPECT_EQ(sent[0].substr(0, 5), "90 3C");
    EXPECT_EQ(sent[1].substr(0, 5), "80 3C");

    click(widget("HideSEQ"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_NE(menuAction("Sequencer", "Show"), nullptr);
    EXPECT_EQ(window.height(), closedHeight) << "the room below goes with the panel";
}

TEST_F(PlayViewTest, EveryControlHasItsOwnAccessibleName) {
    showPanel();
    QSet<QString> names;
    QList<QWidget*> controls = widget("SeqPanel")->findChildren<QWidget*>();
    // These three are outside the panel but share the window with it, so their names must differ
    // from the panel's too.
    for (const char* strip : {"Tempo", "RunSEQ", "Keyboard"}) controls << widget(strip);
    for (QWidget* control : controls) {
        const QString name = QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString();
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
    }
    // A floor of 79 names keeps the loop from passing on a panel that has lost its controls.
    EXPECT_GE(names.size(), 16 * 4 + 15);
}

TEST_F(PlayViewTest, TheButtonsStartAndStopAndTheTimerPlaysTheSteps) {
    showPanel();
    auto* startStop = widget<QPushButton>("StartStop");
    click(startStop);
    EXPECT_EQ(startStop->text(), "STOP");
    EXPECT_EQ(widget<QPushButton>("RunSEQ")->text(), "STOP");
    timer.tick();
    // Starting sent nothing by itself: the one message is the first step's note, 30 hex or 48, at
    // velocity 127.
    EXPECT_EQ(host.out.take(), (Sent{"90 30 7F"}));
    // Changing the selection while the sequencer runs stops it: the timer goes off and all notes
    // off (controller 7B) is sent.
    click(widget("SeqSelect(1)"));
    EXPECT_EQ(startStop->text(), "START");
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(host.out.take(), (Sent{"B0 7B 00"}));
    EXPECT_FALSE(menuAction("Arpeggiator", "Octaves Up")->isEnabled());
    click(widget("ArpRun"));
    EXPECT_EQ(widget<QPushButton>("ArpRun")->text(), "STOP");
    // The strip's button acts on the arpeggiator here, so it stops what `ArpRun` started.
    click(widget("RunSEQ"));
    EXPECT_EQ(widget<QPushButton>("ArpRun")->text(), "START");
}

TEST_F(PlayViewTest, StepSlidersGatesAndLoopPointReachTheTable) {
    showPanel();
    auto* slider = widget<QSlider>("SEQ(2)");
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageUp);
    // The number in the widget's name is the step's index, counted from 0. Changing a note also
    // sends all notes off, as the check of the output below shows.
    EXPECT_EQ(play.sequencer.rows[1].notes[2], 60);
    EXPECT_EQ(slider->accessibleDescription(), "C3");
    EXPECT_EQ(host.out.take(), (Sent{"B0 7B 00"}));
    // Shift with the right button raises the step by an octave, 60 to 72, in the table and on the
    // slider alike.
    click(slider, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(play.sequencer.rows[1].notes[2], 72);
    EXPECT_EQ(slider->value(), 72);
    click(slider, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(slider->value(), 72) << "two modifiers do nothing";

    click(widget("Gate1(5)"));
    EXPECT_EQ(play.sequencer.rows[1].gates[5], 0);
    // The third row's buttons set where the pattern loops, and the button's index is stored as it
    // stands.
    click(widget("Gate3(3)"));
    EXPECT_EQ(play.sequencer.loopPoint, 3);

    menuAction("Sequencer", "Octaves Down")->trigger();
    EXPECT_EQ(widget<QSlider>("SEQ(0)")->value(), 72);
    EXPECT_EQ(widget<QSlider>("SEQ(3)")->value(), 36);
}

// The widgets a paint reaches, by name.
class PaintsSeen : public QObject {
public:
    // A filter on the application sees the events of all widgets on this thread. Qt drops it when
    // this object is destroyed.
    PaintsSeen() { qApp->installEventFilter(this); }
    // A set, so a widget painted twice counts once.
    std::set<std::string> names;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) names.insert(watched->objectName().toStdString());
        // False lets the event go on to its widget; true would stop the very painting under test.
        return false;
    }
};

// A step light that moves paints the loop button it leaves and the one it
// reaches, and nothing beneath them; what the window then shows of those
// buttons is what a whole new paint of it shows, the lit one red.
TEST_F(PlayViewTest, AMovingStepLightPaintsItsTwoButtonsAloneAndWhole) {
    showPanel();
    window.show();
    // Nothing is painted to the screen until the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    click(widget("StartStop"));
    timer.tick();
    // Flushes the paints of opening and of the first light, so that `PaintsSeen`, created later,
    // does not count them.
    QApplication::processEvents();
    // Gives two pictures of the button's area: the pixels now on the screen, and a fresh rendering
    // of the window. They differ if a partial paint left something stale.
    auto shown = [&](QWidget* button) {
        const QRect at(button->mapTo(&window, QPoint(0, 0)), button->size());
        return std::pair(window.screen()->grabWindow(window.winId(), at.x(), at.y(), at.width(), at.height()).toImage(),
                         window.grab(at).toImage());
    };
    // Reads the pixel at the middle of the radio indicator, where the style places it. The point
    // is scaled because images count device pixels: at a ratio of 2, (6, 8) is read at (12, 16).
    // Red must also be over twice green, so white, with both at 255, fails.
    auto redAtCentre = [](const QImage& image, QWidget* button) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QColor c = image.pixelColor(
            button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button).center() *
            image.devicePixelRatio());
        return c.red() > 150 && c.red() > 2 * c.green();
    };
    QWidget* left = widget("Gate3(0)");
    QWidget* reached = widget("Gate3(1)");
    ASSERT_TRUE(redAtCentre(shown(left).first, left)) << "the first step's light is on";

    PaintsSeen paints;
    // Two ticks take the light from step 0 to step 1.
    timer.tick();
    timer.tick();
    QApplication::processEvents();
    EXPECT_EQ(paints.names, (std::set<std::string>{"Gate3(0)", "Gate3(1)"}));
    for (QWidget* button : {left, reached}) {
        const auto [onScreen, painted] = shown(button);
        // Images of different formats never compare equal, so both are brought to one format
        // first.
        EXPECT_TRUE(onScreen.convertToFormat(QImage::Format_RGB32) == painted.convertToFormat(QImage::Format_RGB32))
            << button->objectName().toStdString() << " shows other pixels than a new paint of it";
        EXPECT_EQ(redAtCentre(onScreen, button), button == reached) << button->objectName().toStdString();
    }
}

// Higher is higher: a click above the handle raises the step's note, one below lowers it.
TEST_F(PlayViewTest, AStepSliderHasTheHigherNotesAbove) {
    showPanel();
    auto* slider = widget<QSlider>("SEQ(0)");
    ASSERT_EQ(slider->value(), 48);
    EXPECT_EQ(slider->accessibleDescription(), "C2");
    // Two pixels from the top is above the handle. How far a click moves the note is left open;
    // only the direction is checked.
    QTest::mouseClick(slider, Qt::LeftButton, {}, {slider->width() / 2, 2});
    const int raised = play.sequencer.rows[1].notes[0];
    EXPECT_GT(raised, 48);
    QTest::mouseClick(slider, Qt::LeftButton, {}, {slider->width() / 2, slider->height() - 3});
    EXPECT_LT(play.sequencer.rows[1].notes[0], raised);
}

TEST_F(PlayViewTest, ThePictureOfTheKeyboardPlaysTheNoteUnderThePointer) {
    QWidget* keys = widget("Keyboard");
    auto* canvas = static_cast<ui::TwipsCanvas*>(keys->parentWidget());
    const double s = canvas->scale();
    // Height on the key sets the velocity, so this point asks for note 60 at velocity 100.
    const QPoint middleC(qRound(24.0 * Keyboard::TwipsPerSemitone * s), qRound(100.0 * Keyboard::TwipsPerVelocity * s));
    // Part index 2 puts the notes on the third channel, hence 92 and 82 below.
    form.programmer.partSelect.setValue(2);
    host.out.sent.clear();
    QTest::mousePress(keys, Qt::LeftButton, {}, middleC);
    // Released 200 pixels to the right, over another key, to show that the release goes by the
    // note pressed and not by the pointer.
    QTest::mouseRelease(keys, Qt::LeftButton, {}, middleC + QPoint(200, 0));
    const Sent sent = host.out.take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].substr(0, 5), "92 3C");
    EXPECT_EQ(sent[1].substr(0, 5), "82 3C") << "the release ends the pressed note";
    // The third byte is hex, 64 for 100; rounding to whole pixels may shift it by one.
    EXPECT_NEAR(std::stoi(sent[0].substr(6), nullptr, 16), 100, 1);
}

// The keys as the picture shows them along one row of pixels: each run of
// ivory or ebony between the outlines is one key, given by its middle pixel.
std::vector<int> drawnKeyMiddles(const QImage& image, int row) {
    std::vector<int> middles;
    auto kind = [&](int x) {
        const int grey = qGray(image.pixel(x, row));
        return grey > 170 ? 1 : grey < 60 ? -1 : 0;  // ivory, ebony, or an outline between them
    };
    // Each turn takes a whole run of one kind and jumps to its end. A run holds at least the pixel
    // it starts on, so the loop always moves on.
    for (int x = 0; x < image.width();) {
        const int k = kind(x);
        int end = x;
        while (end < image.width() && kind(end) == k) ++end;
        // Runs under three pixels are taken for blurred edges, not keys. A run from 10 up to but
        // not including 15 gives 12.
        if (k != 0 && end - x >= 3) middles.push_back((x + end - 1) / 2);
        x = end;
    }
    return middles;
}

TEST_F(PlayViewTest, AClickInTheMiddleOfEveryDrawnKeyPlaysThatKeyHighOnTheKeysAndLow) {
    window.resize(2 * window.size());  // twice the size: every key some pixels wide
    QWidget* keys = widget("Keyboard");
    // The picture as the window shows it there, whichever widget paints it.
    const QImage image = window.grab(QRect(keys->mapTo(&window, QPoint(0, 0)), keys->size())).toImage();
    // Clicks and gives the note number of the first message: "90 3C" and a velocity yield 60. It
    // gives -1 when nothing was sent, which matches no key.
    auto playedAt = [&](QPoint at) {
        host.out.sent.clear();
        QTest::mousePress(keys, Qt::LeftButton, {}, at);
        QTest::mouseRelease(keys, Qt::LeftButton, {}, at);
        const Sent sent = host.out.take();
        return sent.empty() ? -1 : std::stoi(sent.front().substr(3, 2), nullptr, 16);
    };
    // High on the keys every key shows, in turn; low down only the white ones.
    const int high = image.height() / 5, low = image.height() * 9 / 10;
    const std::vector<int> top = drawnKeyMiddles(image, high), bottom = drawnKeyMiddles(image, low);
    // Five octaves and a closing C: 5 * 12 + 1 keys in all, of which 5 * 7 + 1 are white. Stopping
    // here on a wrong count keeps the loops below within the lists.
    ASSERT_EQ(top.size(), 61u);
    ASSERT_EQ(bottom.size(), 36u);
    for (int i = 0; i < 61; ++i) EXPECT_EQ(playedAt({top[i], high}), 36 + i) << "key " << i << " high";
    const int whiteSemitones[7] = {0, 2, 4, 5, 7, 9, 11};
    // White key 9 is in octave 1 at place 2, so 36 + 12 + 4 = 52; the last, 35, gives 36 + 60 + 0
    // = 96, the same note as the last key of the high row.
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(playedAt({bottom[i], low}), 36 + 12 * (i / 7) + whiteSemitones[i % 7]) << "white key " << i << " low";
}

}  // namespace
}  // namespace velto
