/*
 * Tells the registered observers where each outermost handler begins and ends. One depth counter
 * is shared by all controls: a handler started inside another runs directly, and gestures are not
 * announced meanwhile. Nested lowers the counter even when a handler throws.
 */
#include "controls/actions.h"

#include <algorithm>
#include <vector>

namespace velto {

namespace {

std::vector<ActionObserver*>& observers() {
    static std::vector<ActionObserver*> all;
    return all;
}

int depth = 0;  // handlers running, one inside the other

struct Nested {
    Nested() { ++depth; }
    ~Nested() { --depth; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;
};

}  // namespace

void watchActions(ActionObserver& observer) { observers().push_back(&observer); }

void unwatchActions(ActionObserver& observer) { std::erase(observers(), &observer); }

bool inAction() { return depth > 0; }

void runAction(Observed& source, const std::function<void()>& handler) {
    const bool outermost = depth == 0;
    const Nested nested;
    if (!outermost) {
        handler();
        return;
    }
    // A copy, so an observer may register or leave during the action; those told of the beginning
    // are also told of the end.
    const std::vector<ActionObserver*> watching = observers();
    bool run = true;
    // The call stands before `&& run`, so a false from one observer does not keep later ones from
    // hearing.
    for (ActionObserver* observer : watching) run = observer->actionBegins(source) && run;
    if (run) handler();
    for (ActionObserver* observer : watching) observer->actionEnds(source);
}

void announceGesture(KnobControl& knob, bool begins) {
    if (depth > 0) return;  // a gesture is the user's, never a handler's
    for (ActionObserver* observer : std::vector<ActionObserver*>(observers())) {
        if (begins) observer->gestureBegins(knob);
        else observer->gestureEnds(knob);
    }
}

}  // namespace velto
