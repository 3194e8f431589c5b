#pragma once

// Hands work from the MIDI system's thread to the Qt window thread.

#include <functional>

class QObject;

namespace velto {

// A poster that runs each function it is given on `context`'s thread, from
// that thread's event loop. `context` must outlive every port that posts.
std::function<void(std::function<void()>)> windowThreadPoster(QObject* context);

}  // namespace velto
