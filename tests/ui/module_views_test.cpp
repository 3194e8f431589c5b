// The Multi Part and Drum Setup windows on the offscreen platform, opened
// from the View menu and worked with the mouse and through accessibility.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "module/ui/module_views.h"
#include "support/window_fixture.h"
#include "widgets/knob_widget.h"

namespace velto {
namespace {

// Works the two windows' controls and compares the exact bytes that reach the recorded MIDI
// output. Each test opens a window with `open`, finds its controls by object name and reads the
// messages with `take`. Taking empties the record, so a later check sees only what was sent since.
// Part selection and window visibility are checked on `form` instead, the state that lies behind
// the widgets.
class ModuleViewsTest : public test::WindowFixture {
protected:
    // The ASSERT leaves only this helper, not the calling test, and a caption that matches no item
    // triggers nothing.
    void open(const QString& caption) {
        QMenu* view = test::submenu(window.menuBar()->actions(), "View");
        ASSERT_NE(view, nullptr);
        for (QAction* action : view->actions())
            if (action->text().remove('&') == caption) action->trigger();
    }
    QWidget* windowNamed(const char* name) { return window.findChild<QWidget*>(name); }
};

TEST_F(ModuleViewsTest, MultiPartOpensFromTheViewMenuAndAKnobSendsItsPartParameter) {
    open("Multi Part");
    QWidget* parts = windowNamed("MultiPart");
    ASSERT_NE(parts, nullptr);
    EXPECT_TRUE(parts->isVisible());
    auto* volume = parts->findChild<ui::KnobWidget*>("Part3_0b");
    ASSERT_NE(volume, nullptr);
    volume->setFocus();
    QTest::keyClick(volume, Qt::Key_Up);
    ASSERT_FALSE(host.out.sent.empty());
    // The address bytes 08 02 0B follow the knob's name: part 3 is 02, counted from 0, and 0b is
    // the parameter. The value 65 is hex for 101.
    EXPECT_EQ(host.out.take().back(), "F0 43 10 4C 08 02 0B 65 F7");

    // The screen reader's value interface does what a turn does, and reads the value in its unit.
    auto* pan = parts->findChild<ui::KnobWidget*>("Part3_0e");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(pan);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), "Part 3 PAN");
    iface->valueInterface()->setCurrentValue(0);
    EXPECT_EQ(host.out.take().back(), "F0 43 10 4C 08 02 0E 00 F7");
    EXPECT_EQ(iface->text(QAccessible::Value), "RND");

    parts->close();
    EXPECT_FALSE(form.module.multiPartView.visible());
}

TEST_F(ModuleViewsTest, SelectingAPartThereSelectsItInTheProgrammerAndBack) {
    open("Multi Part");
    // The buttons are picked by their order among the window's children, so index 4 is the fifth
    // part, and the selector also counts from 0.
    auto* fifth = windowNamed("MultiPart")->findChildren<QRadioButton*>()[4];
    QTest::mouseClick(fifth, Qt::LeftButton);
    EXPECT_EQ(form.programmer.partSelect.value(), 4);
    form.programmer.partSelect.setValue(7);
    EXPECT_TRUE(windowNamed("MultiPart")->findChildren<QRadioButton*>()[7]->isChecked());
}

TEST_F(ModuleViewsTest, DrumSetupShowsTheNoteByNumberAndNameAndSendsItsDrumParameter) {
    open("Drum Setup");
    QWidget* drums = windowNamed("DrumSetup");
    ASSERT_NE(drums, nullptr);
    auto* note = drums->findChild<QScrollBar*>("DrumNoteSelect");
    note->setValue(42);
    EXPECT_EQ(drums->findChild<QLabel*>("DrumNoteCaption")->text(), "42 F#1 Hi-Hat Closed");
    auto* level = drums->findChild<ui::KnobWidget*>("Drum_02");
    level->setFocus();
    QTest::keyClick(level, Qt::Key_Down);
    // Note 42 is 2A in hex, 02 comes from the knob's name, and 7E is 126.
    EXPECT_EQ(host.out.take().back(), "F0 43 10 4C 30 2A 02 7E F7");

    auto* send = drums->findChild<QPushButton*>("DrumSetupSendtoModule");
    ASSERT_NE(send, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(send);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press may return before the click has happened, so the event loop is run in 20 ms turns
    // for up to three seconds. This relies on the record having been emptied by the `take` above.
    for (int waited = 0; host.out.sent.empty() && waited < 3000; waited += 20) QTest::qWait(20);  // an animated click
    const std::vector<std::string> sent = host.out.take();
    ASSERT_EQ(sent.size(), PartCount * MultiPartParameters.size() + 3);
    EXPECT_EQ(sent[sent.size() - 2], "F0 43 10 4C 30 2A 02 7E F7");
}

}  // namespace
}  // namespace velto
