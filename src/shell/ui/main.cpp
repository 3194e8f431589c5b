#include <QApplication>
#include <QDir>

#include "midi/rtmidi/rtmidi_ports.h"
#include "midi/ui/window_thread.h"
#include "shell/frm_velto.h"
#include "shell/ui/main_window.h"
#include "shell/ui/qt_host.h"
#include "midi/output_queue.h"
#include "sequencer/queue_sender.h"
#include "sequencer/ui/qt_timer.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velto");
    QApplication::setApplicationVersion(VELTO_VERSION);

    velto::RtMidiOutputPort port;
    velto::OutputQueue out(port);  // notes released at their deadlines by its thread
    out.start();
    velto::QueueSender timedNotes(out);
    velto::RtMidiInputPort in(velto::windowThreadPoster(&app));
    velto::ui::QtSettingsStore settings;
    velto::ui::QtDialogs dialogs;
    velto::ui::QtPeriodicTimer stepTimer(velto::TickLead), inputWatch;
    velto::frmVelto form({out, in, settings, dialogs, QDir(QApplication::applicationDirPath()).absolutePath().toStdString()},
                         {&stepTimer, &inputWatch, &timedNotes, velto::windowThreadPoster(&app)});

    velto::ui::MainWindow window(form);
    dialogs.setWindow(&window);
    form.Main();
    return app.exec();
}
