#include "midi/queue_progress.h"

#include <algorithm>

namespace velto {

void QueueProgress::follow(SendBatch batch) {
    const QueueStatus status = queue_.status();
    // Dumps handed and dumps waiting only move from one to the other, so
    // those ahead of the batch are told apart by their count.
    before_ = status.sentDumps + status.waitingDumps - batch.dumps;
    batch_ = std::move(batch);
    progress_.start({batch_.caption(1), batch_.dumps, batch_.unit, [this] { look(); }, batch_.cancel});
    look();
}

// A dump counts as sent once its last byte has left. The work ends when no
// dump waits any more and the wire is free: the batch and what came after it
// (the voice the load leaves edited) have reached the module, or a closed
// port dropped them.
void QueueProgress::look() {
    const QueueStatus status = queue_.status();
    if (status.waitingDumps == 0 && status.wireFree) {
        progress_.end();
        return;
    }
    const long long handed = std::max(status.sentDumps - before_, 0LL);
    const bool lastOnWire = !status.wireFree && handed > 0 && handed <= batch_.dumps;
    const int sent = int(std::min<long long>(handed - (lastOnWire ? 1 : 0), batch_.dumps));
    progress_.advance(sent, batch_.caption(std::min(sent + 1, batch_.dumps)));
}

}  // namespace velto
