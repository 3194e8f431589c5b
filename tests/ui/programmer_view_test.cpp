// The programmer's controls on the panel and the File menu's voice commands
// through the toolkit's own dialogs, on the offscreen platform.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "shell/ui/main_window.h"
#include "shell/ui/qt_host.h"
#include "support/dump_fixtures.h"
#include "support/memory_platform.h"
#include "support/temp_folder.h"

namespace velto {
namespace {

using Answer = Dialogs::Answer;

// Runs `act` on the next modal window once it is up. A modal window still up
// five seconds on (a dialog that did not take the answer, a box nobody
// expected) is rejected, so that a fault fails the test instead of hanging it.
// The timer goes with `owner` at the latest.
void onNextModal(QObject* owner, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer(owner);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    auto actedOn = std::make_shared<QPointer<QWidget>>();
    auto acted = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, [timer, act, started, acted, actedOn] {
        QWidget* modal = QApplication::activeModalWidget();
        if (*acted) {
            // Done once the window acted on has gone; a later one belongs to another call.
            if (!*actedOn || modal != actedOn->data()) {
                timer->deleteLater();
            } else if (started->elapsed() > 5000) {
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
                ADD_FAILURE() << "a modal window was still up after five seconds";
                timer->deleteLater();
            }
            return;
        }
        if (!modal) return;
        *acted = true;
        *actedOn = modal;
        act(modal);
    });
    timer->start(10);
}

// Captions are read past their mnemonics.
QAction* fileAction(QMainWindow& window, const QString& caption) {
    for (QAction* menu : window.menuBar()->actions())
        if (QString(menu->text()).remove('&') == "File")
            for (QAction* item : menu->menu()->actions())
                if (QString(item->text()).remove('&') == caption) return item;
    return nullptr;
}

struct Shown {
    QString title;
    QStringList filters;
    bool saving = false;
};

class ToolkitDialogTest : public ::testing::Test {
protected:
    test::MemoryPlatform host;
    ui::QtDialogs dialogs;
    VeltoWindow form{Platform{host.out, host.in, host.settings, dialogs, ".", ""}};
    ui::MainWindow window{form};
    std::filesystem::path folder;

    void SetUp() override {
        dialogs.setWindow(&window);
        form.startUp();
        host.out.sent.clear();
        std::string name = (std::filesystem::temp_directory_path() / "velto-view-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Triggers the File menu item; the file dialog it opens is read, then
    // given `path` or, with none, cancelled.
    Shown runFileItem(const QString& caption, const std::string& path = {}) {
        Shown shown;
        QAction* item = fileAction(window, caption);
        EXPECT_NE(item, nullptr) << caption.toStdString();
        if (!item) return shown;
        onNextModal(&window, [&shown, path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            shown = {dialog->windowTitle(), dialog->nameFilters(), dialog->acceptMode() == QFileDialog::AcceptSave};
            if (path.empty()) {
                dialog->reject();
                return;
            }
            // Typed into the file name box, as a user would: selectFile leaves the box
            // alone once it has the focus, which comes at a moment of its own.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (!name) {
                ADD_FAILURE() << "the file dialog has no file name box";
                dialog->reject();
                return;
            }
            name->setText(QString::fromStdString(path));
            static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept, as Open does
        });
        item->trigger();
        return shown;
    }
};

TEST_F(ToolkitDialogTest, BankLoadsThroughTheMenuAndItsDialog) {
    const std::string path = (folder / "Pads.mid").string();
    const Bytes bank = test::bankMid(32);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bank.data()), std::streamsize(bank.size()));
    const Shown shown = runFileItem("Load QS300 Bank", path);
    EXPECT_EQ(shown.title, "Load QS300/Velto Bank");
    EXPECT_EQ(shown.filters, (QStringList{"MIDI Files (*.mid)", "SYX Files (*.syx)"}));
    EXPECT_FALSE(shown.saving);
    EXPECT_EQ(window.windowTitle(), "Velto - Pads");
    EXPECT_EQ(window.findChild<QLineEdit*>("Rename")->text(), "Voice 00  ");
    EXPECT_EQ(window.findChild<QLabel*>("lblVoxName")->text(), "PRESET 1");
    EXPECT_EQ(window.findChild<QScrollBar*>("Voice")->value(), 0);
    int dumps = 0;
    for (const Bytes& m : host.out.sent) dumps += m.front() == 0xF0 && m.size() == 392;
    EXPECT_EQ(dumps, 32);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy pointer is gone";
}

TEST_F(ToolkitDialogTest, EveryVoiceFileDialogHasItsTitleAndFilters) {
    form.session.bankLoaded = true;                                  // Load Preset and Load SysEx open their dialogs
    for (int a = 0; a < 381; ++a) form.bank.writeBankByte(0, a, 0);  // and the bank has a voice to save
    const struct {
        QString item;
        Shown expected;
    } items[] = {
        {"Load Preset", {"Load Preset", {"MIDI Files (*.mid)"}, false}},
        {"Load SysEx", {"Load SysEx", {"SYX Files (*.syx)"}, false}},
        {"Save Voice as SysEx\u2026", {"Save Voice as SysEx", {"SYX Files (*.syx)"}, true}},
        {"Save Bank\u2026", {"Save Bank", {"MIDI Files (*.mid)", "SYX Files (*.syx)"}, true}},
    };
    for (const auto& item : items) {
        const Shown shown = runFileItem(item.item);
        EXPECT_EQ(shown.title, item.expected.title) << item.item.toStdString();
        EXPECT_EQ(shown.filters, item.expected.filters) << item.item.toStdString();
        EXPECT_EQ(shown.saving, item.expected.saving) << item.item.toStdString();
    }
    EXPECT_EQ(window.windowTitle(), "Velto Editor");
}

class ProgrammerViewTest : public ::testing::Test {
protected:
    test::MemoryPlatform host;
    VeltoWindow form{host.platform()};
    ui::MainWindow window{form};

    void SetUp() override {
        form.startUp();
        for (int slot = 0; slot < 32; ++slot) {
            const Bytes image = test::fixtureImage(slot);
            for (int a = 0; a < 381; ++a) form.bank.writeBankByte(slot, a, image[std::size_t(a)]);
            form.bank.updateVoiceName(slot);
        }
        form.session.bankLoaded = true;
        host.out.sent.clear();
    }
};

TEST_F(ProgrammerViewTest, VoiceBarSelectsAndStoreKeepsTheTypedName) {
    auto* voice = window.findChild<QScrollBar*>("Voice");
    auto* rename = window.findChild<QLineEdit*>("Rename");
    auto* store = window.findChild<QPushButton*>("StoreLED");
    ASSERT_TRUE(voice && rename && store);
    EXPECT_EQ(store->text(), "STORE");
    EXPECT_EQ(voice->maximum(), 31);
    voice->setValue(4);
    EXPECT_EQ(form.session.programNumber, 4);
    EXPECT_EQ(window.findChild<QLabel*>("lblVoxName")->text(), "PRESET 5");
    EXPECT_EQ(rename->text(), "Voice 04  ");

    rename->clear();
    QTest::keyClicks(rename, "Strings");
    host.dialogs.answers = {Answer::Yes};
    QTest::mouseClick(store, Qt::LeftButton);
    EXPECT_EQ(host.dialogs.shown.back(), "ask Store Preset: Store Voice?");
    EXPECT_EQ(form.bank.voiceNames[4], "Strings");
    EXPECT_EQ(std::string(form.voice.currentVoice.begin(), form.voice.currentVoice.begin() + 10), "Strings   ");
    EXPECT_TRUE(window.windowTitle().endsWith(" *"));

    // Closing asks first: Cancel keeps the window and its port.
    host.dialogs.answers = {Answer::Cancel};
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(host.out.isOpen());
    host.dialogs.answers = {Answer::No};
    window.close();
    EXPECT_FALSE(window.isVisible());
}

// The voice list on the VOICE display, over a bank loaded as File loads one.
class VoiceListTest : public ::testing::Test {
protected:
    struct Window {
        test::MemoryPlatform host;
        VeltoWindow form{host.platform()};
        ui::MainWindow window{form};

        explicit Window(const std::string& bankFile) {
            form.startUp();
            host.dialogs.paths = {bankFile};
            form.voiceFiles.loadBankItem.click();
            host.out.sent.clear();
        }
        QComboBox* list() { return window.findChild<QComboBox*>("VoiceList"); }
        QString preset() { return window.findChild<QLabel*>("lblVoxName")->text(); }
    };
    test::TempFolder folder;
    const std::string bankFile = folder.write("Pads.mid", test::bankMid(32));
};

QStringList entries(QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    return texts;
}

// Chosen by assistive technology, an entry does what a click on it does.
void choose(QComboBox* list, int index) {
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(list)->child(index);
    ASSERT_NE(entry, nullptr);
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

TEST_F(VoiceListTest, ChoosingANameSelectsTheVoiceAsTheVoiceBarDoes) {
    Window byBar(bankFile), byList(bankFile);
    QComboBox* list = byList.list();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 32);
    EXPECT_EQ(list->itemText(0), "1 Voice 00");
    EXPECT_EQ(list->itemText(31), "32 Voice 31");
    EXPECT_EQ(list->currentIndex(), 0);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    EXPECT_EQ(face->role(), QAccessible::ComboBox);
    EXPECT_EQ(face->text(QAccessible::Value), "1 Voice 00");
    EXPECT_EQ(face->relations(QAccessible::Label).front().first->text(QAccessible::Name), "Voice list");

    byBar.window.findChild<QScrollBar*>("Voice")->setValue(4);
    choose(list, 4);
    for (Window* w : {&byBar, &byList}) {
        EXPECT_EQ(w->form.session.programNumber, 4);
        EXPECT_EQ(w->preset(), "PRESET 5");
        EXPECT_EQ(w->window.findChild<QLineEdit*>("Rename")->text(), "Voice 04  ");
        EXPECT_EQ(w->list()->currentIndex(), 4);
    }
    EXPECT_EQ(byList.window.findChild<QScrollBar*>("Voice")->value(), 4);
    EXPECT_FALSE(byList.host.out.sent.empty());
    EXPECT_EQ(byList.host.out.sent, byBar.host.out.sent);
    EXPECT_EQ(byList.form.editHistory.undoItem.caption(), byBar.form.editHistory.undoItem.caption());

    // With edits not stored and COMPARE down, the same again: COMPARE lets go and the edits stay behind.
    for (Window* w : {&byBar, &byList}) {
        w->form.voicePanel.boundKnobs.at(KnobId::FilterCutoff).setValue(10);
        w->form.editHistory.compare.button.click();
        ASSERT_TRUE(w->form.editHistory.compare.down());
        w->host.out.sent.clear();
    }
    byBar.window.findChild<QScrollBar*>("Voice")->setValue(7);
    choose(list, 7);
    for (Window* w : {&byBar, &byList}) {
        EXPECT_FALSE(w->form.editHistory.compare.down());
        EXPECT_EQ(w->form.session.programNumber, 7);
        EXPECT_EQ(w->list()->itemText(4), "5 Voice 04 *");
    }
    EXPECT_EQ(byList.host.out.sent, byBar.host.out.sent);
    EXPECT_EQ(byList.form.statusText.caption(), byBar.form.statusText.caption());
}

TEST_F(VoiceListTest, AVoiceWithEditsNotStoredIsMarkedUntilItIsStored) {
    Window w(bankFile);
    QComboBox* list = w.list();
    ASSERT_NE(list, nullptr);
    choose(list, 4);
    w.form.voicePanel.boundKnobs.at(KnobId::FilterCutoff).setValue(10);
    EXPECT_EQ(w.preset(), "PRESET 5 *");
    EXPECT_EQ(list->itemText(4), "5 Voice 04 *");

    // Leaving it keeps the edits in its history, and the mark with them.
    choose(list, 1);
    EXPECT_EQ(w.form.session.programNumber, 1);
    EXPECT_EQ(w.preset(), "PRESET 2");
    EXPECT_EQ(entries(list).filter(" *"), QStringList{"5 Voice 04 *"});
    EXPECT_NE(w.form.statusText.caption().find("PRESET 5"), std::string::npos) << w.form.statusText.caption();

    // Back on it, Undo brings the edits into view; STORE puts them into the bank.
    choose(list, 4);
    w.form.editHistory.undoItem.click();
    EXPECT_EQ(w.preset(), "PRESET 5 *");
    w.host.dialogs.answers = {Dialogs::Answer::Yes};
    w.form.programmer.storeButton.click();
    EXPECT_EQ(w.preset(), "PRESET 5");
    EXPECT_TRUE(entries(list).filter(" *").isEmpty()) << entries(list).join(", ").toStdString();
}

}  // namespace
}  // namespace velto
