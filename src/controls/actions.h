#pragma once

// A user's action is the outermost handler a control runs: a turn, a click,
// a menu command, with everything its handler sets off nested inside it.
// Every control runs its handlers through runAction, so an observer (the edit
// history) hears where each action begins and ends without knowing the
// controls, and a control added later is seen like every other. A knob's
// gesture, press to release, groups the actions it makes.

#include <functional>

namespace velto {

class Observed;
class KnobControl;

class ActionObserver {
public:
    virtual ~ActionObserver() = default;
    // Before the outermost handler of an action runs. False when the observer
    // ran the action itself, so the handler is not to run again.
    virtual bool actionBegins(Observed& source) = 0;
    virtual void actionEnds(Observed& source) = 0;
    virtual void gestureBegins(KnobControl& knob) = 0;
    virtual void gestureEnds(KnobControl& knob) = 0;
};

// Observers are heard on the window thread, in the order they were added.
void watchActions(ActionObserver& observer);
void unwatchActions(ActionObserver& observer);

// True while a control's handler runs.
bool inAction();
// Runs a control's handler: the outermost one as an action the observers hear.
void runAction(Observed& source, const std::function<void()>& handler);
void announceGesture(KnobControl& knob, bool begins);

}  // namespace velto
