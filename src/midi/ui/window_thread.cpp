#include "midi/ui/window_thread.h"

#include <QMetaObject>
#include <QObject>

namespace velto {

std::function<void(std::function<void()>)> windowThreadPoster(QObject* context) {
    return [context](std::function<void()> work) {
        QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
    };
}

}  // namespace velto
