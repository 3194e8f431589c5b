#pragma once

// Long work shown while it goes on: what it is doing now (the caption), how
// much of it is done of how much, and for work that can stop, a Cancel.
// Whoever does the work starts it, advances it and ends it. Work whose
// progress is read from elsewhere (what the output queue still has to send)
// gives a look function instead, which the view runs while the progress
// shows, each time it repaints.

#include <functional>
#include <string>

#include "controls/controls.h"

namespace velto {

class Progress : public Observed {
public:
    struct Work {
        std::string caption;           // "Loading 1"
        int total = 0;                 // the count done reaches at the end
        std::string unit;              // what is counted: "voices sent"
        std::function<void()> look;    // reads how far the work is, advancing it
        std::function<void()> cancel;  // none: the work cannot stop
    };

    bool active() const { return active_; }
    const std::string& caption() const { return work_.caption; }
    int done() const { return done_; }
    int total() const { return work_.total; }
    bool cancellable() const { return static_cast<bool>(work_.cancel); }
    // "4 of 32 voices sent".
    std::string countText() const;

    void start(Work work);
    void advance(int done, std::string caption);
    void end();
    // The view's regular look while the progress shows.
    void look();
    // Cancel pressed: the work is told, and ends itself.
    void cancel();

private:
    Work work_;
    int done_ = 0;
    bool active_ = false;
};

}  // namespace velto
