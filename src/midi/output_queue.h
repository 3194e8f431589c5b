#pragma once

// The output port the editor sends through: a queue in front of the real port
// that paces messages by the wire, merges edits that wait, and releases timed
// notes at their deadlines.
//
// Two lanes, each in its own order:
// - Play messages (note on and off, All Notes Off, All Sound Off, real-time) wait by deadline:
//   sendAt() gives one, send() means "now". Equal deadlines keep their order.
// - Everything else (dumps, XG parameter changes, program and control changes)
//   waits first in, first out, so a program change stays after the dump of its
//   voice and bank select stays before the program change.
//
// Paced, the queue hands the port one whole message at a time, never more
// bytes than the wire carries (bytesPerSecond), and models when each message
// ends on the wire. After a bulk dump the next message of the second lane waits
// bulkGap; after XG System On everything waits systemOnGap.
//
// Sharing the wire: a note cannot overtake a message already on it, so a play
// message that is due goes first, and a message of the second lane starts only
// where it ends before the next waiting play message is due. An edit is held
// at most longestHold from when it was queued; then it goes, and the notes due
// meanwhile follow it. Notes are only seen once queued, so a sequence that
// queues its notes a step ahead lets dumps fit between them.
//
// Merging: while a QS300 voice dump (F0 43 0n 4B 02 7D 11 vv 00 .. F7) for user
// voice vv waits, a newer one for the same voice replaces it in place with one
// dump covering both: the longer of the two, its first bytes those of the newer
// one. The module ends the same as if it had received both. An XG effect
// parameter change (F0 43 1n 4C 02 01 ll .. F7), Multi Part parameter change
// (08 pp aa) or Drum Setup parameter change (3n rr aa) waiting for the same
// address is replaced the same way. A newer message moves forward only past messages that
// cannot change what it means: a dump passes short messages, other voices'
// dumps and parameters; an effect parameter passes short messages and dumps;
// a part or drum parameter passes dumps only. Anything else (XG System On,
// another parameter) keeps the two apart, so then two messages for one target
// may wait.
//
// A port that places messages at their moment itself (OutputPort::leadTime)
// is handed each play message up to that much before it leaves, with the
// moment it is due (also when the hand-over comes late); the wire is
// modelled from that moment on.
//
// Unpaced, nothing waits for the wire: what is due goes at once on the
// caller's thread, and only timed messages wait for their deadline.
//
// A message given while the port is closed is discarded, as the port would.
// close() discards what waits and counts it in status().dropped. flush() drops
// the waiting notes only: the edits that wait still reach the module, so it
// stays equal to the panel, and an All Notes Off or All Sound Off queued
// before the flush still ends what sounds.
//
// Every call may come from the window thread while the sending thread (start())
// sends. The port is called by one thread at a time, never under the queue's
// lock, so a port that blocks holds up only the calls that need the port:
// paced, with the sending thread running, that thread alone sends, and
// queueing and status() never wait for it. Unpaced, what is due goes on the
// caller's thread, after a send in progress. isOpen(), device() and the
// port's leadTime() are asked at once (a port changes them only in open(),
// close() and setDevice(), on the window thread).
//
// A tap sees each message just after the port took it, with the time it
// leaves, on whichever thread sends it, in the order sent: it must return at
// once and never call the queue.

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "midi/clock.h"
#include "midi/ports.h"

namespace velto {

struct Pacing {
    bool paced = true;                       // false: for virtual ports and software synths
    int bytesPerSecond = 3125;               // the DIN rate; 0 or less: no byte budget
    std::chrono::milliseconds bulkGap{120};  // after each bulk dump
    std::chrono::milliseconds systemOnGap{50};
    std::chrono::milliseconds longestHold{150};  // the longest an edit waits for notes
};

// How long `bytes` hold the wire.
Duration wireTime(std::size_t bytes, const Pacing& pacing);
// How long the module wants to rest after `message` has crossed the wire
// before the next one: bulkGap after a bulk dump, systemOnGap after XG System On.
Duration restAfter(const Bytes& message, const Pacing& pacing);

struct QueueStatus {
    int waiting = 0;          // messages not yet handed to the port
    int waitingDumps = 0;     // of those, bulk dumps
    long long merged = 0;     // messages merged into one that waited
    long long dropped = 0;    // messages discarded by close()
    long long sentDumps = 0;  // bulk dumps handed to the port so far
    bool wireFree = true;     // the last message handed has left the wire
};

class OutputQueue : public OutputPort {
public:
    explicit OutputQueue(OutputPort& port, Pacing pacing = {}, Clock clock = steadyNow);
    ~OutputQueue() override;  // stops the sending thread; what still waits is lost
    OutputQueue(const OutputQueue&) = delete;
    OutputQueue& operator=(const OutputQueue&) = delete;

    void setPacing(const Pacing& pacing);
    Pacing pacing() const;

    // Starts the sending thread, which sleeps until the next message is due on
    // the steady clock. Without it, only send(), sendAt() and pump() send.
    void start();

    int deviceCount() override;
    std::string deviceName(int device) override;
    void setDevice(int device) override;
    int device() const override;
    bool open() override;
    void close() override;
    bool isOpen() const override;
    void reset() override;
    void stop() override;
    void refresh() override;
    std::string lastError() const override;

    void send(const Bytes& message) override;
    // `message` leaves at `deadline`, or as soon after as the wire allows.
    void sendAt(const Bytes& message, TimePoint deadline) override;
    // Drops every waiting note on and note off (stop, panic, mode switches);
    // the other play messages keep their place. Returns how many.
    int flush();
    // Drops the waiting messages of the second lane that `match` (dumps no
    // longer wanted once a send is cancelled); returns how many.
    int withdraw(const std::function<bool(const Bytes&)>& match);

    // Waits at most `limit` (steady clock) until no edit waits any more, so the
    // module has the last of them before the port closes; false if some still wait.
    bool waitUntilSent(Duration limit);

    // Sends what may go at `now`; returns when it next has work, or
    // TimePoint::max() when nothing waits.
    TimePoint pump(TimePoint now);

    QueueStatus status() const;

    using Tap = std::function<void(const Bytes& message, TimePoint leaves)>;
    // Once this returns, the tap it replaces is no longer called.
    void setTap(Tap tap);

private:
    struct Waiting {
        Bytes message;
        TimePoint queuedAt;
    };

    void queueOrdered(const Bytes& message, TimePoint now);
    void release(std::unique_lock<std::mutex>& guard);
    TimePoint pumpLocked(std::unique_lock<std::mutex>& guard, TimePoint now);
    bool takeOne(TimePoint now, TimePoint& wake, Bytes& message, TimePoint& leaves);
    void account(const Bytes& message, TimePoint leaves);
    Duration wireTime(std::size_t bytes) const { return velto::wireTime(bytes, pacing_); }
    void run();

    OutputPort& port_;
    Pacing pacing_;
    Clock clock_;

    // The port for one thread at a time, which calls it without lock_.
    class PortHold {
    public:
        explicit PortHold(const OutputQueue& queue);
        ~PortHold();
        PortHold(const PortHold&) = delete;
        PortHold& operator=(const PortHold&) = delete;

    private:
        const OutputQueue& queue_;
    };

    mutable std::mutex lock_;  // guards everything below but the tap
    std::condition_variable wake_;
    mutable std::condition_variable portFree_;
    mutable bool portBusy_ = false;         // a thread is between calls to port_
    Tap tap_;                               // called, and replaced, only by the thread that holds the port
    std::multimap<TimePoint, Bytes> play_;  // by deadline; equal ones in arrival order
    std::deque<Waiting> ordered_;
    TimePoint wireFree_{};     // the last message handed ends on the wire
    TimePoint orderedHold_{};  // the second lane waits until then (bulk gap)
    TimePoint allHold_{};      // everything waits until then (XG System On)
    long long merged_ = 0;
    long long dropped_ = 0;
    long long sentDumps_ = 0;
    int inHand_ = 0;  // taken from the queue, not yet back from the port
    // While the sending thread waits for a moment: that moment (max: for a message).
    TimePoint senderAsleepUntil_ = TimePoint::min();
    bool stopping_ = false;
    std::thread sender_;
};

}  // namespace velto
