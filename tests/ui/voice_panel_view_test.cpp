// The front panel on the offscreen platform, driven by real mouse events.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "editor/ui/knob_name.h"
#include "editor/envelopes.h"

#include "widgets/knob_widget.h"
#include "shell/ui/main_window.h"
#include "support/memory_platform.h"

namespace velto {
namespace {

// lastEditEnd() takes this off a message's size, and one more to turn a count into an address. An
// edit that carries the voice from address 0 through 0x60 (96) is 97 + 10 = 107 bytes long, and
// 107 - 10 - 1 gives 96 back.
constexpr int DumpOverhead = 10;  // header of nine bytes and the closing F7

// The members are built in the order they are declared: form takes its platform from host, and
// window and panel refer to form. That order has to stay as it is.
class PanelViewTest : public ::testing::Test {
protected:
    test::MemoryPlatform host;
    VeltoWindow form{host.platform()};
    ui::MainWindow window{form};
    VoicePanel& panel = form.voicePanel;

    void SetUp() override {
        form.startUp();
        panel.onElementSelected(0);  // element 1 selected: every edit is sent from now on
        // Drops what start-up and the selection sent, so that the list holds the test's own edits
        // and -1 from lastEditEnd() means that the test sent nothing.
        host.out.sent.clear();
    }

    template <typename W = QWidget>
    W* widget(const QString& name) {
        // findChild() searches the whole tree below the window, hidden widgets included, so
        // controls on closed panels are found too.
        W* found = window.findChild<W*>(name);
        // EXPECT, because ASSERT returns without a value and cannot stand in a function that
        // returns one. A missing widget is reported here, but the null still goes to the caller,
        // which needs an ASSERT of its own before using it.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    ui::KnobWidget* knob(KnobId id) { return widget<ui::KnobWidget>(ui::knobObjectName(id)); }
    // Twips of the panel in its pixels, at the scale the window opened at.
    QPoint inPixels(QPoint twips) {
        const ui::TwipsCanvas* canvas = window.canvas();
        // The result is in the canvas's own coordinates, the ones geometry() uses for the controls
        // lying on it. The scale is read at each call, so a conversion made before a resize does
        // not hold after it.
        return (canvas->origin() + QPointF(twips) * canvas->scale()).toPoint();
    }
    QRect inPixels(QRect twips) { return {inPixels(twips.topLeft()), inPixels(twips.bottomRight())}; }

    // The address the last voice edit ended at, or -1 when nothing was sent.
    int lastEditEnd() const { return host.out.sent.empty() ? -1 : int(host.out.sent.back().size()) - DumpOverhead - 1; }

    // All points are in the target's coordinates. The button is released at the last point of the
    // list, so that entry decides what a marker is dropped on, even when it lies outside the
    // target.
    static void drag(QWidget* target, QPoint from, std::initializer_list<QPoint> through) {
        QTest::mousePress(target, Qt::LeftButton, {}, from);
        QPoint last = from;
        for (QPoint at : through) QTest::mouseMove(target, last = at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, last);
    }
};

TEST_F(PanelViewTest, EveryKnobOfTheTableSitsOnItsSurfaceBoundToItsModel) {
    for (const VoiceKnob& row : VoiceKnobs) {
        ui::KnobWidget* w = knob(row.id);
        ASSERT_NE(w, nullptr) << row.spoken;
        // Compares addresses, not values: the widget has to work on the very model held in
        // boundKnobs, since the tests below read and set their values there.
        EXPECT_EQ(&w->model(), &panel.boundKnobs.at(row.id)) << row.spoken;
        const std::string section = row.section;
        // The pitch test comes first, so a row with Redraw::Pitch belongs on PEG whatever its
        // section says. Of the rest, FEG and AEG rows go to the scaling frame and the others to
        // the panel itself.
        const QString surface = row.redraw == Redraw::Pitch            ? "PEG"
                                : section == "FEG" || section == "AEG" ? "ScaleFrame"
                                                                       : "SynthPanel";
        EXPECT_EQ(w->parentWidget()->objectName(), surface) << row.spoken;
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << row.spoken;
    }
}

TEST_F(PanelViewTest, ControlsOnThePanelNeitherOverlapNorLeaveIt) {
    QWidget* synthPanel = widget("SynthPanel");
    ASSERT_NE(synthPanel, nullptr);
    std::vector<QWidget*> shown;
    // Only direct children that are visible count: their geometries share one coordinate system,
    // and pictures that are hidden until they pop up may lie over other controls.
    for (QObject* child : synthPanel->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && w->isVisible()) shown.push_back(w);
    // Keeps the loops below from passing over an empty or nearly empty list, as they would if the
    // window were not shown.
    ASSERT_GT(shown.size(), 40u);
    for (std::size_t a = 0; a < shown.size(); ++a) {
        EXPECT_TRUE(synthPanel->rect().contains(shown[a]->geometry())) << shown[a]->objectName().toStdString();
        // Starting at a + 1 compares each pair once and never a control with itself.
        for (std::size_t b = a + 1; b < shown.size(); ++b)
            EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
                << shown[a]->objectName().toStdString() << " overlaps " << shown[b]->objectName().toStdString();
    }
}

TEST_F(PanelViewTest, EnvelopeKnobsLieInTheAreasThatPopUpTheirPictures) {
    // A Section holds its four edges in twips, while QRect wants a width and a height, hence the
    // differences.
    auto rectOf = [](const Section& s) { return QRect(s.left, s.top, s.right - s.left, s.bottom - s.top); };
    const QRect filterEg = inPixels(rectOf(FilterEgSection));
    const QRect ampEg = inPixels(rectOf(AmpEgSection));
    for (KnobId id : FilterEgKnobIds) EXPECT_TRUE(filterEg.contains(knob(id)->geometry())) << knobRow(id).spoken;
    for (KnobId id : AmpEgKnobIds) EXPECT_TRUE(ampEg.contains(knob(id)->geometry())) << knobRow(id).spoken;
}

TEST_F(PanelViewTest, DraggingAKnobUpTurnsItAndSendsTheEditEndingAtItsAddress) {
    ui::KnobWidget* cutoff = knob(KnobId::FilterCutoff);  // FILTER CUTOFF, 0x60, 0 to 127
    ASSERT_NE(cutoff, nullptr);
    const int before = panel.boundKnobs.at(KnobId::FilterCutoff).value();
    const QPoint centre = cutoff->rect().center();
    // Screen coordinates grow downwards, so subtracting from y drags upwards, here 40 pixels in
    // two moves.
    drag(cutoff, centre, {centre - QPoint(0, 10), centre - QPoint(0, 40)});

    const int after = panel.boundKnobs.at(KnobId::FilterCutoff).value();
    EXPECT_GT(after, before + 5);
    EXPECT_EQ(form.voice.currentVoice[0x60], after);
    ASSERT_EQ(lastEditEnd(), 0x60);
    // Nine header bytes precede the voice data, so the byte for address 0x60 is at index 9 + 96 =
    // 105, the last one before the closing F7 of a 107-byte message.
    EXPECT_EQ(host.out.sent.back()[9 + 0x60], after);
    EXPECT_EQ(form.knobValue.caption(), std::to_string(after));
}

// Typing a value in: a double click, Enter or the knob's accessible action
// opens the box; Enter sets a number in range and keeps the box open on one
// out of range; Escape keeps the value.
TEST_F(PanelViewTest, AKnobTakesATypedValue) {
    ui::KnobWidget* cutoff = knob(KnobId::FilterCutoff);  // 0 to 127
    ASSERT_NE(cutoff, nullptr);
    QAccessibleInterface* dial = QAccessible::queryAccessibleInterface(cutoff);
    ASSERT_TRUE(dial && dial->actionInterface());
    ASSERT_TRUE(dial->actionInterface()->actionNames().contains("Type Value"));
    const int before = panel.boundKnobs.at(KnobId::FilterCutoff).value();
    // The cases run in order on one knob: the 100 set by the first is what the other two must
    // leave alone. In the second, 200 is above 127, so Return leaves the box open and Escape then
    // closes it. In the third, 5 would be a valid value, but Escape discards it.
    const struct {
        std::function<void()> open;
        const char* typed;
        std::vector<Qt::Key> keys;
        int after;
    } cases[] = {
        {[&] { QTest::mouseDClick(cutoff, Qt::LeftButton, {}, cutoff->rect().center()); },
         "100",
         {Qt::Key_Return},
         100},
        {[&] { QTest::keyClick(cutoff, Qt::Key_Return); }, "200", {Qt::Key_Return, Qt::Key_Escape}, 100},
        {[&] { dial->actionInterface()->doAction("Type Value"); }, "5", {Qt::Key_Escape}, 100},
    };
    for (const auto& c : cases) {
        // Read before the box opens, to check below that the box starts with the knob's current
        // value.
        const int shown = panel.boundKnobs.at(KnobId::FilterCutoff).value();
        c.open();
        auto* entry = qobject_cast<QLineEdit*>(cutoff->valueEntry());
        ASSERT_NE(entry, nullptr) << c.typed;
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(entry);
        EXPECT_EQ(box->role(), QAccessible::EditableText);
        EXPECT_EQ(box->text(QAccessible::Name), dial->text(QAccessible::Name) + " value");
        EXPECT_EQ(box->text(QAccessible::Value), QString::number(shown));
        // Nothing empties the box first, so the case also relies on typing replacing the number
        // shown: a 5 appended to 100 would read 1005.
        QTest::keyClicks(entry, c.typed);
        for (Qt::Key key : c.keys) {
            EXPECT_NE(cutoff->valueEntry(), nullptr) << c.typed;  // open until the last key
            QTest::keyClick(entry, key);
        }
        // Carries out deletions queued with deleteLater(), which processing ordinary events does
        // not do here. Without it a box that has closed could still be found on the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(cutoff->valueEntry(), nullptr) << c.typed;
        EXPECT_EQ(panel.boundKnobs.at(KnobId::FilterCutoff).value(), c.after) << c.typed;
    }
    // Had the knob started at 100, the first case would have shown nothing.
    EXPECT_NE(before, 100);
    EXPECT_EQ(form.voice.currentVoice[0x60], 100);
    EXPECT_EQ(lastEditEnd(), 0x60);
}

TEST_F(PanelViewTest, ADragTurnsAKnobAsFarAtTwiceTheSize) {
    // The same pointer travel in panel units gives the same turn at 100 % and at 200 %.
    auto turnAfterDrag = [this](double scale) {
        window.resize(window.sizeHint().width() * scale, window.sizeHint().height() * scale);
        // Lets the resize and the new layout take effect before the knob's rectangle is read for
        // the drag.
        QApplication::processEvents();
        // Both drags start from the same value, well below the top of 127, so that neither is cut
        // off at the end of the range.
        panel.boundKnobs.at(KnobId::FilterCutoff).setValue(20);
        ui::KnobWidget* cutoff = knob(KnobId::FilterCutoff);
        const QPoint centre = cutoff->rect().center();
        // 30 pixels at 100 % and 60 at 200 %, the same distance on the panel as drawn.
        drag(cutoff, centre, {centre - QPoint(0, int(30 * scale))});
        return panel.boundKnobs.at(KnobId::FilterCutoff).value();
    };
    const int atFull = turnAfterDrag(1.0);
    const int atDouble = turnAfterDrag(2.0);
    // Needed beside the comparison below, which two knobs that did not turn at all would pass as
    // well.
    EXPECT_GT(atFull, 20);
    EXPECT_NEAR(atDouble, atFull, 1);
}

TEST_F(PanelViewTest, ARightClickResetsAKnobAndSendsIt) {
    const std::pair<KnobId, int> resets[] = {{KnobId::FilterCutoff, 0},
                                             {KnobId::FilterEgLevel0, 64},
                                             {KnobId::OscFrequency, 64},
                                             {KnobId::FilterEgRate1, 63}};  // knob, value after
    for (const auto& [id, expected] : resets) {
        KnobControl& model = panel.boundKnobs.at(id);
        // One above the lowest value is none of the expected results, so the reset has to change
        // something: the cutoff, for example, goes from 1 back to 0.
        model.setValue(model.lowest() + 1);
        // Forgets what setValue() may have sent, so that the address checked below comes from the
        // click.
        host.out.sent.clear();
        QTest::mouseClick(knob(id), Qt::RightButton);
        EXPECT_EQ(model.value(), expected) << knobRow(id).spoken;
        EXPECT_EQ(lastEditEnd(), knobRow(id).address) << knobRow(id).spoken;
    }
}

TEST_F(PanelViewTest, IntervalKeysMoveTheFrequencyUpWithTheLeftButtonAndDownWithTheRight) {
    KnobControl& frequency = panel.boundKnobs.at(KnobId::OscFrequency);
    frequency.setValue(64);
    // The number in the name is the step: 64 + 12 = 76 here, then 76 - 7 = 69 with the right
    // button, which starts from where this click left the knob.
    QTest::mouseClick(widget("Trans(12)"), Qt::LeftButton);
    EXPECT_EQ(frequency.value(), 76);
    QTest::mouseClick(widget("Trans(7)"), Qt::RightButton);
    EXPECT_EQ(frequency.value(), 69);
    EXPECT_EQ(lastEditEnd(), 0x4C);
}

TEST_F(PanelViewTest, PointerOverTheBarePanelPopsUpTheEnvelopesButNotOverItsControls) {
    QWidget* synthPanel = widget("SynthPanel");
    ASSERT_NE(synthPanel, nullptr);
    // Between FILTER EG RATE1 and RATE2, on the panel itself.
    QTest::mouseMove(synthPanel, inPixels(QPoint(4860, 690)));
    // The model's flag and the widget on screen are checked apart, since the widget has to follow
    // the model.
    EXPECT_TRUE(panel.filterEnvelope.visible());
    EXPECT_TRUE(widget("FEG")->isVisible());
    // Onto an AMPLIFIER EG knob: a move over a control leaves both pictures as they are.
    ui::KnobWidget* attack = knob(KnobId::AmpEgAttack);
    // The knob's centre in the panel's coordinates, a point where the knob covers the panel.
    QTest::mouseMove(synthPanel, attack->geometry().center());
    EXPECT_TRUE(panel.filterEnvelope.visible());
    EXPECT_FALSE(panel.ampEnvelope.visible());
    // Straight down out of the band, on the bare panel: filterEnvelope hides.
    QTest::mouseMove(synthPanel, inPixels(QPoint(4860, 1320)));
    EXPECT_FALSE(panel.filterEnvelope.visible());
    EXPECT_FALSE(widget("FEG")->isVisible());
}

TEST_F(PanelViewTest, AnEnvelopePictureShowsItsDrawingInRedOnGrey) {
    // Shown through the model, without a pointer, so the test depends on the drawing alone.
    panel.filterEnvelope.setVisible(true);
    QWidget* feg = widget("FEG");
    ASSERT_NE(feg, nullptr);
    const QImage image = feg->grab().toImage();
    int red = 0, grey = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each comparison adds 0 or 1. The limits are loose because smoothing blends the line
            // with the grey behind it.
            red += c.red() > 200 && c.green() < 100 && c.blue() < 100;  // the line, smoothed at its edges
            grey += c == QColor(128, 128, 128);
        }
    // A line crossing more than half of the picture gives at least this many red pixels, and the
    // grey has to fill more than half of the area.
    EXPECT_GT(red, image.width() / 2);
    EXPECT_GT(grey, image.width() * image.height() / 2);
}

// Adds an open scaling frame to the panel fixture. The base SetUp() has to run first, since it
// starts the form and selects the element whose edits are sent.
class ScalingViewTest : public PanelViewTest {
protected:
    QWidget* picture = nullptr;

    void SetUp() override {
        PanelViewTest::SetUp();
        form.voicePanel.scalingMenu.click();
        // The frame gets its final geometry while events are handled, and at() below computes from
        // the picture's width.
        QApplication::processEvents();
        picture = widget("Scaling");
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(picture->isVisible());
    }
    // A point of the picture, in its units (54 twips across, 4.821429 down, inside a two-pixel border).
    QPoint at(double x, double y) const {
        const double pixelsPerTwip = picture->width() / double(panel.scalingPicture.width());
        // The 30 is the border in twips, two pixels of 15. The point (52, 60) lies 30 + 52 * 54 =
        // 2838 twips across and about 30 + 289 = 319 down, before the change to pixels.
        return QPointF((30 + x * 54) * pixelsPerTwip, (30 + y * 4.821429) * pixelsPerTwip).toPoint();
    }
    // The middle of marker k (1-4), a square of 100 twips.
    QPoint marker(int k) const {
        const MarkerPosition& m = panel.scalingMarkers.markers()[k - 1];
        // Half of the 100-twip square, turned into the picture's units: about 0.93 across and 10.4
        // down. The units differ in the two directions, so the two offsets do too.
        return at(m.left + 50 / 54.0, m.top + 50 / 4.821429);
    }
    int voiceByte(int address) const { return form.voice.currentVoice[address]; }
};

TEST_F(ScalingViewTest, DraggingAMarkerAndDroppingItOnThePictureStoresTheCurveAndSendsIt) {
    ASSERT_EQ(voiceByte(0x62), 48);
    drag(picture, marker(2), {at(52, 60), at(58, 60)});
    EXPECT_NEAR(voiceByte(0x62), 60, 1);  // the marker stands 2 units right of the pointer
    EXPECT_EQ(voiceByte(0x62), int(panel.scalingMarkers.markers()[1].left));
    // The level byte is 130 less the marker's top, so it grows as the marker rises. The marker
    // comes to rest with its top at 58, 2 units above the pointer at 60, which gives 72.
    EXPECT_NEAR(voiceByte(0x66), 130 - 58, 1);
    EXPECT_EQ(std::vector<int>({voiceByte(0x61), voiceByte(0x63), voiceByte(0x64)}), std::vector<int>({24, 72, 96}));
    EXPECT_EQ(lastEditEnd(), 0x69);
    // One message for the whole drag: the moves send nothing, and the drop sends the curve once.
    EXPECT_EQ(host.out.sent.size(), 1u);
    // The caption shows the byte at 0x68, not one of the dragged marker's own bytes, 0x62 and
    // 0x66.
    EXPECT_EQ(form.knobValue.caption(), std::to_string(voiceByte(0x68)));
}

TEST_F(ScalingViewTest, PassingOverAnotherMarkerMakesThatOneFollowThePointer) {
    // All points are worked out before the button goes down, so marker(3) is where marker 3
    // starts, at 72. Marker 1 stops at 52 and pushes only marker 2, to 53, so marker 3 is still
    // there when the pointer arrives.
    drag(picture, marker(1), {at(50, 60), marker(3), at(100, 60)});
    EXPECT_NEAR(voiceByte(0x61), 52, 1);              // marker 1 stays where it was left
    EXPECT_EQ(voiceByte(0x62), voiceByte(0x61) + 1);  // pushed along by marker 1
    EXPECT_NEAR(voiceByte(0x63), 102, 1);             // marker 3 followed from then on
    EXPECT_EQ(voiceByte(0x64), voiceByte(0x63) + 1);  // pushed along by marker 3
    EXPECT_EQ(lastEditEnd(), 0x69);
}

TEST_F(ScalingViewTest, DroppingOnAMarkerSendsTheEditEndingAtTheMarkerDropAddress) {
    form.voicePanel.scalingBlockButton.click();  // AMP
    drag(picture, marker(1), {at(30, 60), marker(2)});
    // With AMP chosen, marker 1's position is stored at 0x77 instead of 0x61. The pointer's 30
    // plus the usual 2 units gives 32.
    EXPECT_NEAR(voiceByte(0x77), 32, 1);
    // Nine past 0x77, whereas the drops on the bare picture above end eight past 0x61: the two
    // kinds of drop do not end at matching addresses.
    EXPECT_EQ(lastEditEnd(), 0x80);
}

TEST_F(ScalingViewTest, AReleaseOffThePictureDropsNothing) {
    // The marker is first moved inside the picture, then the button is let go 40 pixels beyond its
    // corner. That the byte stays at 96 shows that moving alone writes nothing to the voice.
    drag(picture, marker(4), {at(110, 60), QPoint(picture->width() + 40, picture->height() + 40)});
    EXPECT_EQ(voiceByte(0x64), 96);
    EXPECT_TRUE(host.out.sent.empty());
}

TEST_F(ScalingViewTest, TheSwitchNamesTheBlockAndTheFrameClosesByItsButtonOrADoubleClick) {
    auto* type = widget<QPushButton>("ScaleType");
    ASSERT_NE(type, nullptr);
    QTest::mouseClick(type, Qt::LeftButton);
    EXPECT_EQ(type->text(), "AMP");
    // A level byte of 64 puts the marker's top at 130 - 64 = 66, so the markers have been redrawn
    // from the other block.
    EXPECT_DOUBLE_EQ(panel.scalingMarkers.markers()[0].top, 130 - 64);

    QTest::mouseClick(widget("HideScale"), Qt::LeftButton);
    EXPECT_FALSE(widget("ScaleFrame")->isVisible());
    // HideScale has just closed the frame, so it is opened again for the second way of closing it.
    form.voicePanel.scalingMenu.click();
    QWidget* frame = widget("ScaleFrame");
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, frame->height() - 4));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(frame->toolTip(), "DblClick to hide");
}

TEST_F(PanelViewTest, KnobStyleReachesTheKnobsOfHiddenPanels) {
    ui::KnobWidget* pitchRate = knob(KnobId::PitchEgRate1);
    ui::KnobWidget* scalingKnob = knob(KnobId::AegVelocityCurve);
    // Makes sure the test really covers a hidden knob, since a style could reach only the visible
    // ones.
    ASSERT_FALSE(pitchRate->isVisible());
    form.chrome.knobStyleItems[3].click();
    EXPECT_EQ(pitchRate->model().style(), KnobControl::Textured);
    EXPECT_EQ(scalingKnob->model().style(), KnobControl::Textured);
    form.chrome.knobStyleItems[0].click();
    EXPECT_EQ(pitchRate->model().style(), KnobControl::Normal);
    // Tempo is not looked up by a KnobId like the voice knobs, yet it follows the same menu.
    EXPECT_EQ(widget<ui::KnobWidget>("Tempo")->model().style(), KnobControl::Normal);
}

TEST_F(PanelViewTest, TheAboutPanelHidesOnAClick) {
    form.chrome.aboutItem.click();
    QWidget* about = widget("About");
    ASSERT_TRUE(about->isVisible());
    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(10, 10));
    // The click has to clear the model's flag as well as hide the widget, or the two would
    // disagree the next time the panel is opened.
    EXPECT_FALSE(form.chrome.aboutPanel.visible());
    EXPECT_FALSE(about->isVisible());
}

}  // namespace
}  // namespace velto
