// The explore panel and the padlocks in the window: drags on the pad and the
// slider are one step each, the padlocks toggle their locks, the candidate
// keys audition; a grab of the panel shows the locks as they stand. A voice
// list's "From Library…" opens the library's chooser, which gives the list
// a voice of a real library file.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <cstdlib>

#include "explore/breeding.h"
#include "explore/good_voice.h"
#include "explore/ui/morph_pad_view.h"
#include "explore/ui/padlock.h"
#include "library/voice_library.h"
#include "support/temp_folder.h"
#include "support/window_fixture.h"
#include "widgets/panel_key.h"

namespace velto {
namespace {

using explore::Lock;

// A bank of 32 audible voices, as a bank load leaves it.
void putGoodBank(VeltoWindow& form) {
    // A fixed seed, so the bank holds the same voices on each run.
    explore::RandomSource random(3);
    for (int slot = 0; slot < 32; ++slot) {
        // Each slot starts from the current voice, is randomised with no locks given, and is then
        // made good; the result is dereferenced at once, so makeGood has to give a voice here.
        const Bytes image = *explore::makeGood(explore::randomise(form.voice.currentVoice, {}, random), {});
        for (int a = 0; a < VoiceSize; ++a) form.bank.writeBankByte(slot, a, image[std::size_t(a)]);
        // Refreshed after the slot's bytes are written, because the name is part of them.
        form.bank.updateVoiceName(slot);
    }
    form.session.bankLoaded = true;
}

// Presses through the accessibility interface, the way a screen reader would, without a mouse
// position.
void press(QWidget* widget) {
    QAccessible::queryAccessibleInterface(widget)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
}

class ExploreViewTest : public test::WindowFixture {
protected:
    Explore& explore = form.explore;

    void SetUp() override {
        WindowFixture::SetUp();
        window.show();
        // Seed and bank are both set before the panel is shown, so it opens with reproducible
        // randomness and a loaded bank to draw on.
        explore.setSeed(5);
        putGoodBank(form);
        explore.showPanel();
    }
    template <typename W>
    W* find(const QString& name) {
        W* found = window.findChild<W*>(name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return one. A missing widget is reported here but still comes back null, so a caller
        // that goes on to use it should stop first.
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
        // The check box role lets assistive technology announce a padlock as something with a
        // closed and an open state.
        EXPECT_EQ(face->role(), QAccessible::CheckBox);
    }
    auto* filter = find<ui::Padlock>("Lock FILTER EG");
    QTest::mouseClick(filter, Qt::LeftButton);
    // One click has to show in three places: the lock set, the menu item and the padlock itself.
    // The item then opens the lock again, which tests the way back to the padlock.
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
    // The ends are fractions of the pad's size, so the drag stays inside it however the window
    // lays it out.
    const QPoint from(pad->width() / 10, pad->height() / 10), to(pad->width() * 8 / 10, pad->height() * 7 / 10);
    QTest::mousePress(pad, Qt::LeftButton, {}, from);
    // Multiplies before dividing, so the five points are evenly spread and k = 5 lands on the end
    // point.
    for (int k = 1; k <= 5; ++k) QTest::mouseMove(pad, from + (to - from) * k / 5);
    QTest::mouseRelease(pad, Qt::LeftButton, {}, to);
    EXPECT_NE(form.voice.currentVoice, before);
    EXPECT_EQ(undoText(), "Undo Morph");
    form.editHistory.undo();
    // The whole voice is compared, so one undo must take back what each of the five moves changed,
    // and the bare caption after it shows that no step remains.
    EXPECT_EQ(form.voice.currentVoice, before);
    EXPECT_EQ(undoText(), "Undo");

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(pad);
    // The pad has two values, so it offers one accessible child for each axis; the first is the
    // one across, and its increase action moves x by a single KeyStep.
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
    // Moves in steps of 10 pixels from near the left end, so the morph passes through many values
    // that must merge into one step.
    for (int x = 10; x < slider->width(); x += 10) QTest::mouseMove(slider, {x, y});
    QTest::mouseRelease(slider, Qt::LeftButton, {}, {slider->width() - 2, y});
    // The release is 2 pixels short of the right end; asking for more than 50 avoids depending on
    // the style's handle size.
    EXPECT_GT(explore.morphSlider.value(), 50);
    EXPECT_NE(form.voice.currentVoice, before);
    EXPECT_EQ(undoText(), "Undo Morph");
    form.editHistory.undo();
    EXPECT_EQ(form.voice.currentVoice, before);
}

TEST_F(ExploreViewTest, ACandidateKeyAuditionsAndLightsAndTheGrabShowsThePanel) {
    find<ui::PanelKey>("Evolve")->press(1);
    // Candidates come from a started evolution, so there is nothing to audition unless this holds.
    ASSERT_TRUE(explore.evolution().started());
    auto* second = find<ui::PanelKey>("Candidate 2");
    QTest::mouseClick(second, Qt::LeftButton);
    // Counted from 0, so the key labelled Candidate 2 is number 1.
    EXPECT_EQ(explore.auditioned(), 1);
    EXPECT_TRUE(second->lit());
    EXPECT_EQ(explore.playingReadout.caption(), "CANDIDATE 2");

    // Two locks are closed and the others left open, which gives the colour check below both kinds
    // to look at.
    explore.toggleLock(Lock::Oscillator);
    explore.toggleLock(Lock::AmplifierEg);
    explore.pad.moveTo(0.35, 0.6);
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    const QImage shot = window.grab().toImage();
    // The picture is saved only when the variable names a path; an ordinary run writes nothing.
    if (const char* path = std::getenv("VELTO_EXPLORE_SHOT")) shot.save(path);
    // A closed padlock is amber, an open one grey.
    auto amberIn = [&](const QString& name) {
        auto* padlock = find<ui::Padlock>(name);
        const QImage image = padlock->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // High red, middling green and low blue: 230, 160, 40 counts as amber, while a
                // grey such as 150, 150, 150 already fails on red. One such pixel is enough.
                if (c.red() > 200 && c.green() > 120 && c.green() < 190 && c.blue() < 90) return true;
            }
        return false;
    };
    EXPECT_TRUE(amberIn("Lock OSCILLATOR"));
    EXPECT_FALSE(amberIn("Lock LFO"));
}

TEST(ExploreLibraryView, FromLibraryInAVoiceListOpensTheChooserWhoseVoiceTheListThenMergesWith) {
    // Declared first and so destroyed last, after the window and form that use the library file in
    // it.
    test::TempFolder folder;
    const std::string path = folder.file("library.sqlite");
    test::MemoryPlatform host;
    // The library path has to be in the platform when the form is built, so this test makes its
    // own host, form and window instead of using the fixture.
    VeltoWindow form{test::withLibrary(host.platform(), path)};
    ui::MainWindow window{form};
    form.startUp();
    window.show();
    putGoodBank(form);
    {
        // The block closes this library handle before the panel is shown, so the chooser reads
        // voices already recorded in the file.
        LibraryState state;
        std::string reason;
        auto library = VoiceLibrary::open(path, state, reason);
        int slot = 0;
        // Each name is ten characters, with Warm Pad filled out by spaces, because the copy below
        // takes NameSize characters whatever the text's length.
        for (const char* name : {"Shared One", "Warm Pad  ", "Glass Bell"}) {
            Bytes image = form.bank.slotImage(slot++);
            std::copy(name, name + NameSize, image.begin());
            library->record(image, {}, {"received", "", 1, name, 0});
        }
    }
    form.explore.showPanel();
    QApplication::processEvents();

    auto* merge = window.findChild<QComboBox*>("MERGE WITH");
    ASSERT_NE(merge, nullptr);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(merge);
    // The bank's 32 voices are children 0 to 31, and the library entry follows them as child 32.
    ASSERT_EQ(list->childCount(), 33);
    QAccessibleInterface* fromLibrary = list->child(32);
    EXPECT_EQ(fromLibrary->text(QAccessible::Name), "From Library\u2026");
    fromLibrary->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    auto* chooser = window.findChild<QDialog*>("LibraryPicker");
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(merge->currentIndex(), 0);  // the list keeps its voice meanwhile
    auto* rows = chooser->findChild<QListWidget*>("LibraryPickerVoices");
    auto* search = chooser->findChild<QLineEdit*>("LibraryPickerSearch");
    auto* use = chooser->findChild<QPushButton*>("LibraryPickerUse");
    // A search field or list has no caption of its own for a screen reader to speak, so each
    // control needs an accessible name.
    for (QWidget* control : std::initializer_list<QWidget*>{rows, search, use})
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(rows)->role(), QAccessible::List);
    EXPECT_EQ(rows->count(), 3);
    // Typed in lower case to show that the search ignores case; it leaves one of the three voices.
    QTest::keyClicks(search, "shared");
    ASSERT_EQ(rows->count(), 1);
    EXPECT_TRUE(rows->item(0)->text().startsWith("Shared One"));
    // The match is already the current row, so Use can take it without a click in the list.
    EXPECT_EQ(rows->currentRow(), 0);
    if (const char* shot = std::getenv("VELTO_LIBRARY_CHOOSER_SHOT")) {
        // Six backspaces empty the search of its six letters, so the picture shows the full list.
        // The word is typed again afterwards, so the steps below run the same with or without a
        // picture.
        QTest::keyClicks(search, "\b\b\b\b\b\b");
        QApplication::processEvents();
        chooser->grab().save(shot);
        window.grab().save(QString(shot).replace(".png", "-window.png"));
        QTest::keyClicks(search, "shared");
    }

    press(use);  // a button's press action clicks it as a short animation does
    // The press finishes through a timer, so the chooser closes only once the event loop has run.
    EXPECT_TRUE(QTest::qWaitFor([chooser] { return !chooser->isVisible(); }, 5000));
    EXPECT_EQ(merge->currentText(), "Library: Shared One");
    // Sets the seed that the status text reports, so the whole caption can be compared.
    form.explore.setSeed(8);
    window.findChild<ui::PanelKey*>("Merge")->press(1);
    EXPECT_EQ(form.statusText.caption(), "Merge With Shared One, seed 8");

    // Escape closes the chooser as Cancel does; the list keeps the library voice.
    list->child(33)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The entry was child 32 before and is pressed as child 33 here, since the chosen library
    // voice now has a place of its own in the list.
    ASSERT_TRUE(chooser->isVisible());
    QTest::keyClick(chooser, Qt::Key_Escape);
    EXPECT_FALSE(chooser->isVisible());
    // Checks the model as well as the dialog: Escape acts on the widget, and the picker's own
    // window state must follow it.
    EXPECT_FALSE(form.explore.libraryPicker.window.visible());
    EXPECT_EQ(merge->currentText(), "Library: Shared One");
}

}  // namespace
}  // namespace velto
