#pragma once

#include <QWidget>

#include "shell/midi_monitor.h"

class QCloseEvent;
class QLabel;
class QPlainTextEdit;
class QShowEvent;
class QTableView;

namespace velto::ui {

class MonitorModel;

// Where a window of `size` goes beside `panel` (its frame) on a screen whose
// free area is `room`: on its right where it fits, else on its left, and on
// the screen, as far as it goes, either way.
QPoint placeBeside(const QRect& panel, const QSize& size, const QRect& room);

// The MIDI monitor's window: the record as a list, newest last, with Pause,
// Clear and Copy, and the selected message's whole bytes below the list. It
// reads the record in batches on a timer, so a fast drag costs one update a
// batch, and follows the newest row while the list is scrolled to its end.
class MidiMonitorView : public QWidget {
public:
    static constexpr int BatchPeriodMs = 50;

    // A window of its own, beside `panel`, shown and hidden with the monitor's window model.
    MidiMonitorView(MidiMonitor& monitor, QWidget* panel);

    // Reads what the record gained since the last batch; the timer runs it.
    void readBatch();
    QTableView* list() const { return list_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void copyRows();
    void showDetail();
    void showCount();

    MidiMonitor& monitor_;
    QWidget* panel_;
    MonitorModel* model_;
    QTableView* list_;
    QPlainTextEdit* detail_;
    QLabel* count_;
    bool placed_ = false;
};

}  // namespace velto::ui
