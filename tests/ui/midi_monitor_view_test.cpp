// The MIDI monitor's window on the offscreen platform, opened from the menu
// bar, fed by a knob turned with the mouse.
#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "editor/ui/knob_name.h"
#include "shell/message_text.h"
#include "shell/ui/midi_monitor_view.h"
#include "support/window_fixture.h"
#include "widgets/knob_widget.h"

namespace velto {
namespace {

class MonitorViewTest : public test::WindowFixture {
protected:
    ui::MidiMonitorView* monitor() { return window.findChild<ui::MidiMonitorView*>("MidiMonitor"); }
    QTableView* list() { return monitor()->list(); }
    int rows() { return list()->model()->rowCount(); }
    QString cell(int row, int column) { return list()->model()->index(row, column).data().toString(); }
    QPushButton* button(const char* name) { return monitor()->findChild<QPushButton*>(name); }

    void openFromTheMenu() {
        QMenu* view = test::submenu(window.menuBar()->actions(), "View");
        ASSERT_NE(view, nullptr);
        ASSERT_FALSE(view->actions().isEmpty());
        EXPECT_EQ(view->actions()[0]->text().remove('&'), "MIDI Monitor");
        view->actions()[0]->trigger();
    }
    // FILTER CUTOFF turned up with a mouse drag: one dump for each step it moves.
    void turnAKnob() {
        auto* cutoff = window.findChild<ui::KnobWidget*>(ui::knobObjectName(KnobId::FilterCutoff));
        ASSERT_NE(cutoff, nullptr);
        const QPoint centre = cutoff->rect().center();
        QTest::mousePress(cutoff, Qt::LeftButton, {}, centre);
        QTest::mouseMove(cutoff, centre - QPoint(0, 20));
        QTest::mouseRelease(cutoff, Qt::LeftButton, {}, centre - QPoint(0, 20));
    }
    // What the timer would read at its next batch.
    // A batch, then the event loop's turn, as between the timer's batches:
    // the list lays out the rows it was given before anything else happens.
    void nextBatch() {
        monitor()->readBatch();
        QApplication::processEvents();
    }
};

TEST_F(MonitorViewTest, OpensFromTheViewMenuBesideThePanelAndClosesToItsMenu) {
    EXPECT_EQ(monitor(), nullptr);  // built as it first opens
    openFromTheMenu();
    ASSERT_NE(monitor(), nullptr);
    EXPECT_TRUE(monitor()->isVisible());
    EXPECT_TRUE(monitor()->isWindow());
    monitor()->close();
    EXPECT_FALSE(form.monitor.window.visible());
    openFromTheMenu();
    EXPECT_TRUE(monitor()->isVisible());
}

TEST(MonitorPlace, BesideThePanelOnItsRightElseOnItsLeftAndOnTheScreen) {
    const QRect panel(100, 50, 800, 600);
    const QSize size(820, 520);
    EXPECT_EQ(ui::placeBeside(panel, size, QRect(0, 0, 2560, 1440)), QPoint(900, 50));
    EXPECT_EQ(ui::placeBeside(QRect(1000, 50, 800, 600), size, QRect(0, 0, 1920, 1080)), QPoint(180, 50));
    EXPECT_EQ(ui::placeBeside(panel, size, QRect(0, 0, 1280, 800)), QPoint(0, 50));  // room on neither side
    EXPECT_EQ(ui::placeBeside(QRect(100, 700, 800, 600), size, QRect(0, 0, 2560, 1000)), QPoint(900, 480));
}

TEST_F(MonitorViewTest, AKnobTurnAppearsAsARowAtTheEndAfterTheStartUpMessages) {
    openFromTheMenu();
    nextBatch();
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(cell(0, 3), "XG System On");
    turnAKnob();
    ASSERT_FALSE(host.out.sent.empty());
    EXPECT_EQ(rows(), 3);  // not before the next batch
    nextBatch();
    ASSERT_EQ(rows(), 3 + int(host.out.sent.size()));
    const Bytes& last = host.out.sent.back();
    EXPECT_EQ(cell(rows() - 1, 1), "Sent");
    EXPECT_EQ(cell(rows() - 1, 2), QString::fromStdString(shortHexText(last)));
    EXPECT_EQ(cell(rows() - 1, 3), QString::fromStdString(messageMeaning(last)));
    // The whole hex on demand: in the cell's tooltip, and below the list for the current row.
    const QModelIndex hex = list()->model()->index(rows() - 1, 2);
    EXPECT_EQ(hex.data(Qt::ToolTipRole).toString().replace('\n', ' '), QString::fromStdString(hexText(last)));
    list()->setCurrentIndex(hex);
    auto* detail = monitor()->findChild<QPlainTextEdit*>("MonitorDetail");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->toPlainText().replace('\n', ' ').endsWith(QString::fromStdString(hexText(last))));
}

TEST_F(MonitorViewTest, PauseStopsNewRowsAndClearEmptiesTheList) {
    openFromTheMenu();
    nextBatch();
    QTest::mouseClick(button("MonitorPause"), Qt::LeftButton);
    EXPECT_TRUE(form.monitor.pauseBox.checked());
    turnAKnob();
    nextBatch();
    EXPECT_EQ(rows(), 3);
    QTest::mouseClick(button("MonitorPause"), Qt::LeftButton);
    turnAKnob();
    nextBatch();
    EXPECT_GT(rows(), 3);
    QTest::mouseClick(button("MonitorClear"), Qt::LeftButton);
    EXPECT_EQ(rows(), 0);
    form.systemCommands.systemItems[0].click();
    nextBatch();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, 3), "XG System On");
}

TEST_F(MonitorViewTest, KeepsTheLastTenThousandRowsAsTheRecordDoes) {
    openFromTheMenu();
    KnobControl& send = form.effects.sendKnobs.at(0);  // reverb send: one control change a turn
    for (int turn = 1; turn <= 10'010; ++turn) {
        send.setValue(turn % 127);
        if (turn % 3000 == 0) nextBatch();
    }
    nextBatch();
    ASSERT_EQ(rows(), 10'000);
    const auto& record = form.monitor.record.messages();
    ASSERT_EQ(record.size(), 10'000u);
    for (int row : {0, 1, 4999, 9999})
        EXPECT_EQ(cell(row, 2), QString::fromStdString(hexText(record[std::size_t(row)].bytes))) << row;
}

TEST_F(MonitorViewTest, CopyTakesTheSelectedRowsElseAll) {
    openFromTheMenu();
    nextBatch();
    QTest::mouseClick(button("MonitorCopy"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text().count('\n'), 3);
    list()->selectRow(1);
    QTest::mouseClick(button("MonitorCopy"), Qt::LeftButton);
    EXPECT_TRUE(
        QApplication::clipboard()->text().endsWith("\tSent\tF0 43 10 4C 00 00 7F 00 F7\tXG All Parameter Reset\n"));
    EXPECT_EQ(QApplication::clipboard()->text().count('\n'), 1);
}

TEST_F(MonitorViewTest, FollowsTheNewestRowUnlessScrolledUp) {
    openFromTheMenu();
    // The pointer over the list, where a user's often is, whatever an
    // earlier test left it: a scroll then lays the list out at once.
    QTest::mouseMove(list()->viewport(), list()->viewport()->rect().center());
    for (int i = 0; i < 200; ++i) form.systemCommands.systemItems[1].click();
    nextBatch();
    QScrollBar* bar = list()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    bar->setValue(0);
    form.systemCommands.systemItems[1].click();
    nextBatch();
    EXPECT_EQ(bar->value(), 0);
    bar->setValue(bar->maximum());
    form.systemCommands.systemItems[1].click();
    nextBatch();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(cell(rows() - 1, 3), "XG All Parameter Reset");
}

TEST_F(MonitorViewTest, EveryControlHasAnAccessibleName) {
    openFromTheMenu();
    for (QWidget* w : monitor()->findChildren<QWidget*>()) {
        // A list's headers are read as part of the list.
        const bool control = qobject_cast<QPushButton*>(w) ||
                             (qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QHeaderView*>(w)) ||
                             w->objectName() == "MonitorDetail" || w->objectName() == "MonitorCount";
        if (!control) continue;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
}

}  // namespace
}  // namespace velto
