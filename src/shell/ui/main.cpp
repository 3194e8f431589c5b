#include <QApplication>
#include <QDir>

#include "midi/rtmidi/rtmidi_ports.h"
#include "midi/ui/window_thread.h"
#include "shell/frm_velto.h"
#include "shell/ui/main_window.h"
#include "shell/ui/qt_host.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velto");
    QApplication::setApplicationVersion(VELTO_VERSION);

    velto::RtMidiOutputPort out(velto::windowThreadPoster(&app));
    velto::RtMidiInputPort in(velto::windowThreadPoster(&app));
    velto::ui::QtSettingsStore settings;
    velto::ui::QtDialogs dialogs;
    velto::frmVelto form({out, in, settings, dialogs, QDir(QApplication::applicationDirPath()).absolutePath().toStdString()});

    velto::ui::MainWindow window(form);
    dialogs.setWindow(&window);
    form.Main();
    return app.exec();
}
