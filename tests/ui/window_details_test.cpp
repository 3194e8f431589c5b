// The window as a new user tries it: keys, the status bar, sizes.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include "editor/ui/knob_name.h"
#include "shell/ui/main_window.h"
#include "support/window_fixture.h"
#include "widgets/knob_widget.h"

namespace velto {
namespace {

class WindowDetails : public test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        window.activateWindow();
        // Shortcuts and keyboard focus work only in the active window, and activation arrives as
        // an event, so the tests wait for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget* panel() { return window.findChild<QWidget*>("SynthPanel"); }
    void resizeTo(QSize size) {
        window.resize(size);
        // Handles the pending resize and layout events, so that geometry read after this call is
        // the new one.
        QApplication::processEvents();
    }
};

TEST_F(WindowDetails, AltWithAMnemonicOpensItsMenu) {
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    // Polls while events are handled, because the menu may not be open yet when keyClick()
    // returns.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->title(), "&File");
    // Closes the popup, which would otherwise go on taking the keyboard and mouse input.
    QTest::keyClick(open, Qt::Key_Escape);
}

TEST_F(WindowDetails, F1OpensTheHelpContentsAndCtrlQExits) {
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_FALSE(host.dialogs.shown.empty());
    // rfind() with position 0 can match only at the start, so this asks whether the entry begins
    // with "help ".
    EXPECT_EQ(host.dialogs.shown.back().rfind("help ", 0), 0u);

    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
    // Leaving by the shortcut has to close the MIDI output too, not just hide the window.
    EXPECT_FALSE(host.out.isOpen());
}

TEST_F(WindowDetails, ALongStatusMessageIsCutAtTheWindowsEdgeAndReadWholeInItsTooltip) {
    const std::string message(400, 'x');
    auto* status = window.statusBar()->findChild<QLabel*>("StatusText");
    ASSERT_NE(status, nullptr);
    // Taken before the caption is set: a label that asked for room for over 400 characters would
    // widen the window or raise its minimum width.
    const int width = window.width();
    form.statusText.setCaption("Output closed: " + message);
    QApplication::processEvents();
    EXPECT_EQ(window.width(), width);
    EXPECT_LE(window.minimumSizeHint().width(), width);
    EXPECT_TRUE(status->text().startsWith("Output closed: xxx"));
    EXPECT_TRUE(status->text().endsWith(QChar(0x2026)));  // the ellipsis
    // Measures the shortened text, ellipsis included, against the room inside the label, so
    // cutting it a few characters too late would show.
    EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->contentsRect().width());
    EXPECT_EQ(status->toolTip().toStdString(), "Output closed: " + message);

    form.statusText.setCaption("short");
    QApplication::processEvents();
    EXPECT_EQ(status->text(), "short");
}

// The panel at twice its size in a window whose bars do not grow: the panel
// stands in the middle, and the room left over is metal, never black.
TEST_F(WindowDetails, AtTwiceTheSizeThePanelKeepsItsAspectWithNoBlackBand) {
    auto* attack = window.findChild<ui::KnobWidget*>(ui::knobObjectName(KnobId::AmpEgAttack));
    ASSERT_NE(attack, nullptr);
    // The size hint stands for 100 %, and the knob's size there is the measure for the doubled
    // window.
    resizeTo(window.sizeHint());  // the panel at 100 %
    const QSize atFirst = attack->size();
    resizeTo(window.sizeHint() * 2);
    QWidget* canvas = panel();
    const QImage image = canvas->grab().toImage();
    // A row counts as black only if all its pixels are, so one pixel of another colour ends the
    // search.
    auto blackRow = [&image](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::black)) return false;
        return true;
    };
    // The two outermost rows at top and bottom are where a band would show, and the middle row
    // guards against an image that is black throughout.
    for (int y : {0, 1, image.height() / 2, image.height() - 2, image.height() - 1}) EXPECT_FALSE(blackRow(y)) << y;

    // The knobs keep their shape and the panel its proportions, centred.
    EXPECT_NEAR(attack->width(), 2 * atFirst.width(), 1);
    EXPECT_NEAR(attack->height(), 2 * atFirst.height(), 1);
    const QRect first = window.findChild<QWidget*>(ui::knobObjectName(KnobId::OscFrequency))->geometry();
    const QRect last = window.findChild<QWidget*>("RevPanel")->geometry();
    // QRect::bottom() is the last row inside the rectangle, so one more is taken off to count the
    // free rows below it.
    const int above = first.top(), below = canvas->height() - last.bottom() - 1;
    // The subtracted terms are the panel's own margins at twice the size, with 15 twips to a pixel
    // at 100 %: 54 pixels above the knob and 8 below RevPanel. What remains on each side is spare
    // room, which has to be equal within 2 pixels for the panel to be centred.
    EXPECT_NEAR(above - 2 * 405 / 15, below - 2 * (8190 - 5970 - 2160) / 15, 2);
}

// At the smallest size the window takes, every effect caption, under every
// type, still fits its own column.
TEST_F(WindowDetails, TheWindowStopsShrinkingWhereTheEffectCaptionsStillFit) {
    // Asks for less than the window allows, so it stops at its minimum, where the panel is at 75 %
    // of its preferred width.
    resizeTo({400, 300});
    EXPECT_GT(window.width(), 400);
    EXPECT_GT(window.height(), 300);
    EXPECT_NEAR(panel()->width() / double(panel()->sizeHint().width()), 0.75, 0.01);

    auto captionsFit = [this](ListControl& list, const QString& labels) {
        for (int type = 0; type < int(list.items().size()); ++type) {
            list.select(type);
            for (QLabel* caption : window.findChildren<QLabel*>()) {
                if (!caption->objectName().startsWith(labels)) continue;
                // The width is fixed and the text wraps, so a long caption needs more height,
                // while a single word that is too wide sticks out at the side. The containment
                // test below catches both.
                const QRect needed = caption->fontMetrics().boundingRect(
                    caption->contentsRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption->text());
                EXPECT_TRUE(caption->contentsRect().contains(needed))
                    << list.text() << ": " << caption->text().toStdString();
            }
        }
    };
    // Selects each of the three blocks once and lets the window lay it out before any caption is
    // measured.
    for (int block = 0; block < 3; ++block) {
        form.effects.blockSelect.select(block);
        QApplication::processEvents();
    }
    captionsFit(form.effects.reverbList, "RevLab(");
    captionsFit(form.effects.chorusList, "ChorLab(");
    // The variation list is checked against the RevLab( captions, the same ones the reverb list
    // uses.
    captionsFit(form.effects.variationList, "RevLab(");
}

TEST_F(WindowDetails, HomeAndEndTurnAKnobToItsEnds) {
    form.voicePanel.onElementSelected(0);  // every edit is sent from now on
    host.out.sent.clear();
    auto* cutoff = window.findChild<ui::KnobWidget*>(ui::knobObjectName(KnobId::FilterCutoff));  // 0 to 127
    auto* rate = window.findChild<ui::KnobWidget*>(
        ui::knobObjectName(KnobId::FilterEgRate1));  // reversed: 63 counter-clockwise, 0 clockwise
    ASSERT_TRUE(cutoff && rate);
    rate->model().setValue(30);
    // Drops what setting the model to 30 may have sent, so that the count at the end covers the
    // key presses alone. The 30 itself lies between the ends, so both keys have to move the knob.
    host.out.sent.clear();
    cutoff->setFocus();
    QTest::keyClick(cutoff, Qt::Key_End);
    EXPECT_EQ(cutoff->model().value(), 127);
    QTest::keyClick(cutoff, Qt::Key_Home);
    EXPECT_EQ(cutoff->model().value(), 0);
    EXPECT_EQ(form.voice.currentVoice[0x60], 0);
    rate->setFocus();
    QTest::keyClick(rate, Qt::Key_End);
    // End means fully clockwise, not the highest number, and on this reversed knob that is 0.
    EXPECT_EQ(rate->model().value(), 0);
    QTest::keyClick(rate, Qt::Key_Home);
    EXPECT_EQ(rate->model().value(), 63);
    // Four key presses, four messages: each turn to an end is sent once.
    EXPECT_EQ(host.out.sent.size(), 4u);
}

}  // namespace
}  // namespace velto
