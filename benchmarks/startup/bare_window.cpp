// A bare Qt main window, for the start-up benchmark to measure Velto against.

#include <QApplication>
#include <QMainWindow>

#include "shown_reporter.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ShownReporter reporter;
    app.installEventFilter(&reporter);
    QMainWindow window;
    window.show();
    return app.exec();
}
