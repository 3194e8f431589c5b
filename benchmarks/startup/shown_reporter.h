#pragma once

// The moment a window first shows: at its first expose, the program prints
// "shown" and its peak resident memory in kB to stdout, and quits as it
// would (a JACK client killed instead holds up the server's next clients).

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWindow>
#include <cstdio>
#include <sys/resource.h>

class ShownReporter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!shown_ && event->type() == QEvent::Expose && window && window->isExposed()) {
            shown_ = true;
            rusage use{};
            getrusage(RUSAGE_SELF, &use);
            std::printf("shown %ld\n", use.ru_maxrss);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
        return false;
    }

private:
    bool shown_ = false;
};
