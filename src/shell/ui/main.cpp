#include <QApplication>
#include <QDir>
#include <iostream>

#include "midi/jack/system_ports.h"
#include "midi/ui/window_thread.h"
#include "shell/command_line.h"
#include "sequencer/ui/qt_timer.h"
#include "shell/ui/main_window.h"
#include "shell/ui/qt_host.h"
#include "shell/velto_window.h"

int main(int argc, char** argv) {
    if (const auto status = velto::runCommandLine({argv + 1, argv + argc}, VELTO_VERSION, std::cout, std::cerr))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velto");
    QApplication::setApplicationVersion(VELTO_VERSION);

    velto::SystemMidiPorts ports(velto::windowThreadPoster(&app));
    velto::ui::QtSettingsStore settings;
    velto::ui::QtDialogs dialogs;
    velto::ui::QtPeriodicTimer stepTimer(velto::TickLead), inputWatch;
    velto::VeltoWindow form({ports.output(), ports.input(), settings, dialogs, QDir(QApplication::applicationDirPath()).absolutePath().toStdString()},
                            {&stepTimer, &inputWatch, nullptr, velto::windowThreadPoster(&app)});

    velto::ui::MainWindow window(form);
    dialogs.setWindow(&window);
    form.startUp();
    return app.exec();
}
