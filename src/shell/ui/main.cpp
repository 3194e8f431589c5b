/*
 * Runs the command line first, and builds the application, the editor and the event loop only when
 * that yields no exit status.
 */
#include <QApplication>
#include <iostream>

#include "shell/command_line.h"
#include "shell/ui/editor.h"

int main(int argc, char** argv) {
    if (const auto status = velto::runCommandLine({argv + 1, argv + argc}, VELTO_VERSION, std::cout, std::cerr))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velto");
    QApplication::setApplicationVersion(VELTO_VERSION);

    velto::ui::Editor editor(app);
    return app.exec();
}
