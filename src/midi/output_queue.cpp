#include "midi/output_queue.h"

#include <algorithm>
#include <optional>

namespace velto {

namespace {

bool isNote(const Bytes& message) {
    const int kind = message.empty() ? 0 : message[0] & 0xF0;
    return kind == 0x80 || kind == 0x90;
}

// All Sound Off and All Notes Off: they end what sounds, so they do not wait behind dumps.
bool isSilencer(const Bytes& message) {
    return message.size() > 1 && (message[0] & 0xF0) == 0xB0 && (message[1] == 120 || message[1] == 123);
}

bool isPlay(const Bytes& message) {
    if (message.empty()) return false;
    if (message[0] >= 0xF8) return true;  // real-time
    return isNote(message) || isSilencer(message);
}

bool isSysEx(const Bytes& message) { return !message.empty() && message[0] == 0xF0; }

// Yamaha bulk dumps carry device byte 0n, parameter changes 1n.
bool isBulkDump(const Bytes& message) {
    return message.size() > 3 && message[0] == 0xF0 && message[1] == 0x43 && (message[2] & 0xF0) == 0x00;
}

bool isXgSystemOn(const Bytes& message) {
    static constexpr std::uint8_t Tail[] = {0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
    return message.size() == 9 && message[0] == 0xF0 && message[1] == 0x43 && (message[2] & 0xF0) == 0x10 &&
           std::equal(std::begin(Tail), std::end(Tail), message.begin() + 3);
}

// What a message sets on the module, for the messages that merge.
struct Target {
    enum Kind { Voice, Effect, Part } kind;  // Part: a Multi Part or Drum Setup parameter
    int device;
    int address;  // the user voice, or the parameter's high, mid and low address
    bool operator==(const Target&) const = default;
};

bool isDrumSetupBlock(int high) { return (high & 0xF0) == 0x30; }

std::optional<Target> targetOf(const Bytes& m) {
    if (m.size() < 9 || m[0] != 0xF0 || m[1] != 0x43 || m.back() != 0xF7) return std::nullopt;
    const int device = m[2] & 0x0F;
    if ((m[2] & 0xF0) == 0x00 && m.size() >= 10 && m[3] == 0x4B && m[4] == 0x02 && m[5] == 0x7D && m[6] == 0x11 &&
        m[8] == 0x00)
        return Target{Target::Voice, device, m[7]};
    if ((m[2] & 0xF0) != 0x10 || m[3] != 0x4C) return std::nullopt;
    const int address = m[4] << 14 | m[5] << 7 | m[6];
    if (m[4] == 0x02 && m[5] == 0x01) return Target{Target::Effect, device, address};
    if (m[4] == 0x08 || isDrumSetupBlock(m[4])) return Target{Target::Part, device, address};
    return std::nullopt;
}

// Whether a message for `target` may move forward past `between` without
// changing what the module ends with. A part parameter stays behind short
// messages: controllers and program changes set the same part's values.
bool passes(const Target& target, const Bytes& between) {
    if (!isSysEx(between)) return target.kind != Target::Part;
    const auto other = targetOf(between);
    if (!other) return false;
    return target.kind == Target::Voice || other->kind == Target::Voice;
}

// The newer message, then the bytes of the older one that reach further.
Bytes merge(const Bytes& newer, const Bytes& older) {
    if (older.size() <= newer.size()) return newer;
    Bytes merged(newer.begin(), newer.end() - 1);
    merged.insert(merged.end(), older.begin() + std::ptrdiff_t(newer.size() - 1), older.end());
    return merged;
}

}  // namespace

OutputQueue::OutputQueue(OutputPort& port, Pacing pacing, Clock clock)
    : port_(port), pacing_(pacing), clock_(std::move(clock)) {}

OutputQueue::~OutputQueue() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (sender_.joinable()) sender_.join();
}

void OutputQueue::setPacing(const Pacing& pacing) {
    std::unique_lock guard(lock_);
    pacing_ = pacing;
    if (!pacing_.paced) wireFree_ = orderedHold_ = allHold_ = TimePoint{};
    release(guard);
}

Pacing OutputQueue::pacing() const {
    std::lock_guard guard(lock_);
    return pacing_;
}

bool OutputQueue::waitUntilSent(Duration limit) {
    const TimePoint end = steadyNow() + limit;
    std::unique_lock guard(lock_);
    for (;;) {
        const TimePoint next = pumpLocked(guard, clock_());
        if (ordered_.empty()) return true;
        if (steadyNow() >= end) return false;
        guard.unlock();
        std::this_thread::sleep_until(std::min(next, end));
        guard.lock();
    }
}

void OutputQueue::start() {
    std::lock_guard guard(lock_);
    if (!sender_.joinable()) sender_ = std::thread([this] { run(); });
}

// Sleeps to the next deadline on the steady clock (an absolute time, so a
// late wake-up does not add up) or until a message arrives.
void OutputQueue::run() {
    std::unique_lock guard(lock_);
    while (!stopping_) {
        const TimePoint wake = pumpLocked(guard, clock_());
        if (stopping_) break;  // set while the port was being called
        senderAsleepUntil_ = wake;
        if (wake == TimePoint::max()) wake_.wait(guard);
        else wake_.wait_until(guard, wake);
        senderAsleepUntil_ = TimePoint::min();
    }
}

// ---- the port behind

int OutputQueue::deviceCount() {
    const PortHold hold(*this);
    return port_.deviceCount();
}

std::string OutputQueue::deviceName(int device) {
    const PortHold hold(*this);
    return port_.deviceName(device);
}

void OutputQueue::setDevice(int device) {
    const PortHold hold(*this);
    port_.setDevice(device);
}

int OutputQueue::device() const { return port_.device(); }

bool OutputQueue::open() {
    const PortHold hold(*this);
    return port_.open();
}

void OutputQueue::close() {
    const PortHold hold(*this);
    {
        std::lock_guard guard(lock_);
        dropped_ += (long long)(ordered_.size() + play_.size());
        ordered_.clear();
        play_.clear();
    }
    port_.close();
}

bool OutputQueue::isOpen() const { return port_.isOpen(); }

void OutputQueue::reset() {
    const PortHold hold(*this);
    port_.reset();
}

void OutputQueue::stop() {
    const PortHold hold(*this);
    port_.stop();
}

void OutputQueue::refresh() {
    const PortHold hold(*this);
    port_.refresh();
}

std::string OutputQueue::lastError() const {
    const PortHold hold(*this);
    return port_.lastError();
}

// ---- queueing

void OutputQueue::send(const Bytes& message) {
    if (!port_.isOpen()) return;
    std::unique_lock guard(lock_);
    const TimePoint now = clock_();
    if (isPlay(message)) play_.emplace(now, message);
    else queueOrdered(message, now);
    release(guard);
}

void OutputQueue::sendAt(const Bytes& message, TimePoint deadline) {
    if (!port_.isOpen()) return;
    std::unique_lock guard(lock_);
    play_.emplace(deadline, message);
    // A sequence queues its notes ahead: the sending thread, asleep until an
    // earlier one is due, takes this one then too.
    const TimePoint handOver = deadline - port_.leadTime();
    if (senderAsleepUntil_ != TimePoint::min() && handOver >= senderAsleepUntil_ && handOver > clock_()) return;
    release(guard);
}

// Paced, with the sending thread running, what is due is left to that thread;
// otherwise it goes now, on this thread.
void OutputQueue::release(std::unique_lock<std::mutex>& guard) {
    if (!pacing_.paced || !sender_.joinable()) pumpLocked(guard, clock_());
    guard.unlock();
    wake_.notify_all();
}

void OutputQueue::queueOrdered(const Bytes& message, TimePoint now) {
    if (const auto target = targetOf(message)) {
        for (auto waiting = ordered_.rbegin(); waiting != ordered_.rend(); ++waiting) {
            if (targetOf(waiting->message) == target) {
                waiting->message = merge(message, waiting->message);
                ++merged_;
                return;
            }
            if (!passes(*target, waiting->message)) break;
        }
    }
    ordered_.push_back({message, now});
}

int OutputQueue::flush() {
    std::lock_guard guard(lock_);
    return int(std::erase_if(play_, [](const auto& waiting) { return isNote(waiting.second); }));
}

int OutputQueue::withdraw(const std::function<bool(const Bytes&)>& match) {
    std::lock_guard guard(lock_);
    return int(std::erase_if(ordered_, [&match](const Waiting& waiting) { return match(waiting.message); }));
}

QueueStatus OutputQueue::status() const {
    std::lock_guard guard(lock_);
    QueueStatus status;
    status.waiting = int(ordered_.size() + play_.size()) + inHand_;
    status.waitingDumps =
        int(std::count_if(ordered_.begin(), ordered_.end(), [](const Waiting& w) { return isBulkDump(w.message); }));
    status.merged = merged_;
    status.dropped = dropped_;
    status.sentDumps = sentDumps_;
    status.wireFree = clock_() >= wireFree_;
    return status;
}

// ---- sending

TimePoint OutputQueue::pump(TimePoint now) {
    std::unique_lock guard(lock_);
    return pumpLocked(guard, now);
}

// Sends what may go at `now`, once no other thread is in the port, letting go
// of the queue's lock around each call to the port.
TimePoint OutputQueue::pumpLocked(std::unique_lock<std::mutex>& guard, TimePoint now) {
    portFree_.wait(guard, [this] { return !portBusy_; });
    portBusy_ = true;
    TimePoint wake;
    TimePoint leaves;
    Bytes message;
    while (takeOne(now, wake, message, leaves)) {
        inHand_ = 1;
        guard.unlock();
        port_.sendAt(message, leaves);
        if (tap_) tap_(message, leaves);
        guard.lock();
        inHand_ = 0;
    }
    portBusy_ = false;
    portFree_.notify_all();
    return wake;
}

OutputQueue::PortHold::PortHold(const OutputQueue& queue) : queue_(queue) {
    std::unique_lock guard(queue_.lock_);
    queue_.portFree_.wait(guard, [this] { return !queue_.portBusy_; });
    queue_.portBusy_ = true;
}

OutputQueue::PortHold::~PortHold() {
    std::lock_guard guard(queue_.lock_);
    queue_.portBusy_ = false;
    queue_.portFree_.notify_all();
}

// Takes the message that may be handed to the port at `now`, and when it
// leaves, if any; else sets `wake` to when to look again.
bool OutputQueue::takeOne(TimePoint now, TimePoint& wake, Bytes& message, TimePoint& leaves) {
    wake = TimePoint::max();
    const TimePoint wireReady = std::max(wireFree_, allHold_);
    if (!play_.empty()) {
        const auto first = play_.begin();
        const TimePoint ready = std::max(first->first, wireReady);
        const Duration lead = port_.leadTime();
        const TimePoint handOver = ready - lead;
        if (handOver <= now) {
            message = std::move(first->second);
            play_.erase(first);
            // A port that places messages itself keeps even a late one's moment.
            leaves = lead > Duration::zero() ? ready : now;
            account(message, leaves);
            return true;
        }
        wake = handOver;
    }
    if (ordered_.empty()) return false;
    const Waiting& head = ordered_.front();
    const TimePoint ready = std::max(wireReady, orderedHold_);
    if (ready > now) {
        wake = std::min(wake, ready);
        return false;
    }
    const TimePoint heldLongest = head.queuedAt + pacing_.longestHold;
    const bool fits = play_.empty() || now + wireTime(head.message.size()) <= play_.begin()->first;
    if (!fits && now < heldLongest) {
        wake = std::min(wake, heldLongest);
        return false;
    }
    message = std::move(ordered_.front().message);
    ordered_.pop_front();
    leaves = now;
    account(message, leaves);
    return true;
}

// The wire is busy with `message` from `leaves`.
void OutputQueue::account(const Bytes& message, TimePoint leaves) {
    wireFree_ = leaves + wireTime(message.size());
    if (isBulkDump(message)) ++sentDumps_;
    if (pacing_.paced && isBulkDump(message)) orderedHold_ = wireFree_ + pacing_.bulkGap;
    if (pacing_.paced && isXgSystemOn(message)) allHold_ = wireFree_ + pacing_.systemOnGap;
}

void OutputQueue::setTap(Tap tap) {
    const PortHold hold(*this);
    tap_ = std::move(tap);
}

Duration wireTime(std::size_t bytes, const Pacing& pacing) {
    if (!pacing.paced || pacing.bytesPerSecond <= 0) return Duration::zero();
    return std::chrono::duration_cast<Duration>(
        std::chrono::nanoseconds((long long)bytes * 1'000'000'000LL / pacing.bytesPerSecond));
}

Duration restAfter(const Bytes& message, const Pacing& pacing) {
    if (!pacing.paced) return Duration::zero();
    if (isBulkDump(message)) return pacing.bulkGap;
    if (isXgSystemOn(message)) return pacing.systemOnGap;
    return Duration::zero();
}

}  // namespace velto
