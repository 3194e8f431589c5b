#include "midi/ui/window_thread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace velto {

namespace {

// Each piece of work travels in an event of its own, which the window thread
// runs and deletes: the posting thread never touches it again, so nothing
// of it is shared but through the event queue.
class PostedWork : public QEvent {
public:
    static inline const QEvent::Type Kind = QEvent::Type(QEvent::registerEventType());
    explicit PostedWork(std::function<void()> work) : QEvent(Kind), work(std::move(work)) {}
    std::function<void()> work;
};

class WorkRunner : public QObject {
public:
    using QObject::QObject;
    bool event(QEvent* event) override {
        if (event->type() != PostedWork::Kind) return QObject::event(event);
        static_cast<PostedWork*>(event)->work();
        return true;
    }
};

}  // namespace

std::function<void(std::function<void()>)> windowThreadPoster(QObject* context) {
    auto* runner = new WorkRunner(context);  // goes with `context`, and what is posted to it with it
    return
        [runner](std::function<void()> work) { QCoreApplication::postEvent(runner, new PostedWork(std::move(work))); };
}

}  // namespace velto
