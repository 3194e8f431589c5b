#pragma once

// What the JACK tests share: ports on JACK alone, so that the tests also pass
// beside an ALSA sequencer, and waiting on the window thread's event loop.

#include <chrono>
#include <functional>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "midi/rtmidi/rtmidi_ports.h"
#include "midi/ui/window_thread.h"

namespace velto::test {

inline const MidiSystems JackOnly{RtMidi::UNIX_JACK};

inline Poster windowPoster() { return windowThreadPoster(QCoreApplication::instance()); }

// Runs the event loop until `done` holds or the time is up; says whether it holds.
inline bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    check.start(5);
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    if (!done()) loop.exec();
    return done();
}

}  // namespace velto::test
