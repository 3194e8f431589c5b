#pragma once

// The whole editor as the program runs it: the host's services (MIDI ports,
// settings, dialogs, timers), the core window and its Qt window, started up:
// the window shows first, and the MIDI system opens once it is on screen.

#include <QApplication>

#include "midi/jack/system_ports.h"
#include "sequencer/ui/qt_coarse_timer.h"
#include "sequencer/ui/qt_timer.h"
#include "shell/ui/main_window.h"
#include "shell/ui/qt_host.h"
#include "shell/velto_window.h"

namespace velto::ui {

class Editor {
public:
    explicit Editor(QApplication& app);

private:
    SystemMidiPorts ports_;
    QtSettingsStore settings_;
    QtDialogs dialogs_;
    QtPeriodicTimer stepTimer_;
    QtCoarseTimer inputWatch_;  // a look at the input's device once a second needs no thread
    VeltoWindow form_;
    MainWindow window_;
};

}  // namespace velto::ui
