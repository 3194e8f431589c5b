// The explore panel and the padlocks in the window: drags on the pad and the
// slider are one step each, the padlocks toggle their locks, the candidate
// keys audition; a grab of the panel shows the locks as they stand.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QSlider>
#include <QTest>
#include <cstdlib>

#include "explore/breeding.h"
#include "explore/good_voice.h"
#include "explore/ui/morph_pad_view.h"
#include "explore/ui/padlock.h"
#include "support/window_fixture.h"
#include "widgets/panel_key.h"

namespace velto {
namespace {

using explore::Lock;

class ExploreViewTest : public test::WindowFixture {
protected:
    Explore& explore = form.explore;

    void SetUp() override {
        WindowFixture::SetUp();
        window.show();
        explore.setSeed(5);
        explore::RandomSource random(3);
        for (int slot = 0; slot < 32; ++slot) {
            const Bytes image = *explore::makeGood(explore::randomise(form.voice.currentVoice, {}, random), {});
            for (int a = 0; a < VoiceSize; ++a) form.bank.writeBankByte(slot, a, image[std::size_t(a)]);
            form.bank.updateVoiceName(slot);
        }
        form.session.bankLoaded = true;
        explore.showPanel();
    }
    template <typename W>
    W* find(const QString& name) {
        W* found = window.findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    std::string undoText() const { return form.editHistory.undoItem.caption(); }
};

TEST_F(ExploreViewTest, EveryLockHasAPadlockThatTogglesItAndSaysSo) {
    for (Lock lock : explore::AllLocks) {
        const QString name = "Lock " + QString::fromStdString(std::string(explore::lockName(lock)));
        auto* padlock = find<ui::Padlock>(name);
        ASSERT_NE(padlock, nullptr);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(padlock);
        EXPECT_EQ(face->text(QAccessible::Name), name);
        EXPECT_EQ(face->role(), QAccessible::CheckBox);
    }
    auto* filter = find<ui::Padlock>("Lock FILTER EG");
    QTest::mouseClick(filter, Qt::LeftButton);
    EXPECT_TRUE(explore.locks().closed(Lock::FilterEg));
    EXPECT_TRUE(explore.lockItems[std::size_t(Lock::FilterEg)].checked());
    EXPECT_TRUE(filter->isChecked());
    explore.lockItems[std::size_t(Lock::FilterEg)].click();  // the menu's item opens it again
    EXPECT_FALSE(filter->isChecked());
}

TEST_F(ExploreViewTest, APadDragIsOneStepAndItsAxesMoveThroughAssistiveTechnology) {
    auto* pad = find<ui::MorphPadView>("MorphPad");
    ASSERT_NE(pad, nullptr);
    const Bytes before = form.voice.currentVoice;
    const QPoint from(pad->width() / 10, pad->height() / 10), to(pad->width() * 8 / 10, pad->height() * 7 / 10);
    QTest::mousePress(pad, Qt::LeftButton, {}, from);
    for (int k = 1; k <= 5; ++k) QTest::mouseMove(pad, from + (to - from) * k / 5);
    QTest::mouseRelease(pad, Qt::LeftButton, {}, to);
    EXPECT_NE(form.voice.currentVoice, before);
    EXPECT_EQ(undoText(), "Undo Morph");
    form.editHistory.undo();
    EXPECT_EQ(form.voice.currentVoice, before);
    EXPECT_EQ(undoText(), "Undo");

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(pad);
    ASSERT_EQ(face->childCount(), 2);
    const double x = explore.pad.x();
    face->child(0)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_DOUBLE_EQ(explore.pad.x(), x + ui::MorphPadView::KeyStep);
    EXPECT_TRUE(face->child(0)->text(QAccessible::Name).startsWith("Morph pad across"));
}

TEST_F(ExploreViewTest, ASliderDragIsOneStep) {
    auto* slider = find<QSlider>("MorphSlider");
    ASSERT_NE(slider, nullptr);
    const Bytes before = form.voice.currentVoice;
    const int y = slider->height() / 2;
    QTest::mousePress(slider, Qt::LeftButton, {}, {4, y});
    for (int x = 10; x < slider->width(); x += 10) QTest::mouseMove(slider, {x, y});
    QTest::mouseRelease(slider, Qt::LeftButton, {}, {slider->width() - 2, y});
    EXPECT_GT(explore.morphSlider.value(), 50);
    EXPECT_NE(form.voice.currentVoice, before);
    EXPECT_EQ(undoText(), "Undo Morph");
    form.editHistory.undo();
    EXPECT_EQ(form.voice.currentVoice, before);
}

TEST_F(ExploreViewTest, ACandidateKeyAuditionsAndLightsAndTheGrabShowsThePanel) {
    find<ui::PanelKey>("Evolve")->press(1);
    ASSERT_TRUE(explore.evolution().started());
    auto* second = find<ui::PanelKey>("Candidate 2");
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(explore.auditioned(), 1);
    EXPECT_TRUE(second->lit());
    EXPECT_EQ(explore.playingReadout.caption(), "CANDIDATE 2");

    explore.toggleLock(Lock::Oscillator);
    explore.toggleLock(Lock::AmplifierEg);
    explore.pad.moveTo(0.35, 0.6);
    QApplication::processEvents();
    const QImage shot = window.grab().toImage();
    if (const char* path = std::getenv("VELTO_EXPLORE_SHOT")) shot.save(path);
    // A closed padlock is amber, an open one grey.
    auto amberIn = [&](const QString& name) {
        auto* padlock = find<ui::Padlock>(name);
        const QImage image = padlock->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 120 && c.green() < 190 && c.blue() < 90) return true;
            }
        return false;
    };
    EXPECT_TRUE(amberIn("Lock OSCILLATOR"));
    EXPECT_FALSE(amberIn("Lock LFO"));
}

}  // namespace
}  // namespace velto
