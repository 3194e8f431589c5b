#include "midi/jack/jack_midi.h"

#include <jack/midiport.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "midi/rtmidi/jack_watch.h"

namespace velto {

namespace {

constexpr const char* ClientName = "Velto";

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// The names JACK gives, copied, and its list let go.
std::vector<std::string> names(const char** list) {
    std::vector<std::string> all;
    for (const char** name = list; name && *name; ++name) all.emplace_back(*name);
    if (list) jack_free(list);
    return all;
}

bool contains(const std::vector<std::string>& all, const std::string& name) {
    return std::find(all.begin(), all.end(), name) != all.end();
}

}  // namespace

JackMidi::JackMidi(Poster postToWindowThread) : post_(std::move(postToWindowThread)), input(*this, post_) {
    out_.raise = &output.onStatus;
    in_.raise = &input.onStatus;
    held_.reserve(64 * 1024);  // the process thread fills it within its room, never more
    // The client opens with the ports' first use, so the window need not wait for the server.
}

JackMidi::~JackMidi() {
    if (listening_ >= 0) JackServerWatch::shared().stopListening(listening_);
    if (client_ && !gone_) {
        jack_deactivate(client_);  // the process thread stops here, before anything goes
        jack_client_close(client_);
    } else if (client_) {
        JackServerWatch::shared().retire(
            std::shared_ptr<void>(client_.load(), [](void* c) { jack_client_close(static_cast<jack_client_t*>(c)); }));
    }
}

// ---- the client

bool JackMidi::connectClient() {
    if (client_) return true;
    // Chosen where the ALSA sequencer cannot be opened.
    const char* none = "No MIDI system found: neither the ALSA sequencer nor a JACK server is running.";
    if (!JackServerWatch::shared().up()) {
        out_.problem = in_.problem =
            lost_ ? "The JACK server has gone away; the editor connects again once it is back." : none;
        return false;
    }
    client_ = jack_client_open(ClientName, JackNoStartServer, nullptr);
    if (!client_) {
        out_.problem = in_.problem = none;
        return false;
    }
    gone_ = false;
    clock_.reset();  // before the process thread starts: a new server counts its frames afresh
    sampleRate_ = jack_get_sample_rate(client_);
    jack_set_process_callback(client_, process, this);
    // These come on JACK's own thread, never the process thread: they may post.
    jack_set_port_connect_callback(
        client_, [](jack_port_id_t, jack_port_id_t, int, void* self) { postWork(self, &JackMidi::connectionsChanged); },
        this);
    jack_set_port_registration_callback(
        client_,
        [](jack_port_id_t, int registered, void* self) {
            if (registered) postWork(self, &JackMidi::portsAppeared);
        },
        this);
    jack_on_info_shutdown(
        client_, [](jack_status_t, const char*, void* self) { static_cast<JackMidi*>(self)->gone_ = true; }, this);
    if (jack_activate(client_) != 0) {
        jack_client_close(client_);
        client_ = nullptr;
        out_.problem = in_.problem = "The JACK client \"Velto\" did not start.";
        return false;
    }
    if (listening_ < 0)
        listening_ =
            JackServerWatch::shared().listen([post = post_, alive = std::weak_ptr<int>(alive_), this](bool up) {
                if (!up) gone_ = true;
                post([this, alive, up] {
                    if (!alive.expired()) serverChanged(up);
                });
            });
    out_.problem.clear();
    in_.problem.clear();
    return true;
}

// Every MIDI port of another client that the side may connect to.
int JackMidi::list(Side& side) {
    side.listed.clear();
    if (!connectClient()) return 0;
    const std::string own = std::string(jack_get_client_name(client_)) + ":";
    const unsigned long otherEnd = side.flags == JackPortIsOutput ? JackPortIsInput : JackPortIsOutput;
    for (const std::string& name : names(jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, otherEnd)))
        if (name.compare(0, own.size(), own) != 0) side.listed.push_back(name);
    return int(side.listed.size());
}

std::string JackMidi::portWords(const Side& side) const {
    return std::string("the MIDI ") + side.kind + " " + quoted(side.target.empty() ? side.ownName : side.target);
}

// From one of JACK's threads, never the process thread: posting may allocate.
void JackMidi::postWork(void* self, void (JackMidi::*work)()) {
    auto& jack = *static_cast<JackMidi*>(self);
    jack.post_([&jack, work, alive = std::weak_ptr<int>(jack.alive_)] {
        if (!alive.expired()) (jack.*work)();
    });
}

// ---- opening and closing

bool JackMidi::openSide(Side& side, const std::string& target) {
    if (!connectClient()) return false;
    if (side.port.load() && side.wanted && side.target == target) return true;  // its connections stay
    closeSide(side);
    const std::string kind = std::string("The MIDI ") + side.kind + " ";
    if (!target.empty()) {
        list(side);
        if (!contains(side.listed, target)) {
            side.problem = kind + quoted(target) + " is not there any more.";
            return false;
        }
    }
    if (!registerPort(side)) {
        side.problem = kind + quoted(side.ownName) + " did not open.";
        return false;
    }
    side.wanted = true;
    side.target = target;
    if (!target.empty()) makeConnection(side, target);
    side.problem.clear();
    return true;
}

void JackMidi::closeSide(Side& side) {
    side.wanted = false;
    side.target.clear();
    side.connections.clear();
    side.pending.clear();
    unregisterPort(side);
}

bool JackMidi::registerPort(Side& side) {
    jack_port_t* port = jack_port_register(client_, side.ownName, JACK_DEFAULT_MIDI_TYPE, side.flags, 0);
    side.port = port;
    return port != nullptr;
}

// The process thread lets go of the port before it goes: a cycle or two
// passes after it is taken away.
void JackMidi::unregisterPort(Side& side) {
    jack_port_t* port = side.port.exchange(nullptr);
    if (!port || !client_) return;
    if (!gone_) {
        const unsigned seen = cycles_;
        for (int wait = 0; wait < 100 && cycles_ - seen < 2; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        jack_port_unregister(client_, port);
    }
}

// `other` is a port of another client; made now if it is there, else once it appears.
void JackMidi::makeConnection(Side& side, const std::string& other) {
    if (!contains(side.connections, other)) side.connections.push_back(other);
    jack_port_t* port = side.port.load();
    const bool there = jack_port_by_name(client_, other.c_str()) != nullptr;
    if (port && there) {
        const char* own = jack_port_name(port);
        if (side.flags == JackPortIsOutput) jack_connect(client_, own, other.c_str());
        else jack_connect(client_, other.c_str(), own);
        std::erase(side.pending, other);
    } else if (!contains(side.pending, other)) {
        side.pending.push_back(other);
    }
}

std::string JackMidi::Output::deviceName(int device) {
    if (device == -1) return jack_.out_.ownName;
    return device >= 0 && device < int(jack_.out_.listed.size()) ? jack_.out_.listed[device] : std::string();
}

bool JackMidi::Output::open() {
    if (device_ == -1) return jack_.openSide(jack_.out_, "");
    const std::string name = deviceName(device_);
    if (name.empty()) {
        jack_.out_.problem = "The MIDI output device " + std::to_string(device_) + " is not there any more.";
        return false;
    }
    return jack_.openSide(jack_.out_, name);
}

std::string JackMidi::Input::deviceName(int device) {
    return device >= 0 && device < int(jack_.in_.listed.size()) ? jack_.in_.listed[device] : std::string();
}

bool JackMidi::Input::open() {
    const std::string name = deviceName(device_);
    if (name.empty()) {
        jack_.in_.problem = "The MIDI input device " + std::to_string(device_) + " is not there any more.";
        return false;
    }
    return jack_.openSide(jack_.in_, name);
}

void JackMidi::Input::close() {
    reception_.setReceiving(false);
    jack_.closeSide(jack_.in_);
}

// ---- sending

void JackMidi::queueOut(const Bytes& message, TimePoint leaves) {
    if (message.empty() || !out_.wanted) return;
    if (gone_ || !out_.port.load()) {
        if (lost_ || gone_) ++lostMessages_;
        return;
    }
    std::lock_guard hold(sending_);
    if (!outgoing_.push(message, leaves)) ++lostMessages_;
}

// ---- what JACK tells

// The user connects and disconnects the ports in a patchbay: what they have
// is remembered, with the connections still to be made once their ports appear.
void JackMidi::connectionsChanged() {
    if (!client_ || gone_) return;
    for (Side* side : {&out_, &in_}) {
        jack_port_t* port = side->port.load();
        if (!port) continue;
        std::vector<std::string> now = names(jack_port_get_all_connections(client_, port));
        for (const std::string& waiting : side->pending)
            if (!contains(now, waiting)) now.push_back(waiting);
        side->connections = now;
    }
}

void JackMidi::portsAppeared() {
    if (!client_ || gone_) return;
    for (Side* side : {&out_, &in_})
        for (const std::string& other : std::vector<std::string>(side->pending)) makeConnection(*side, other);
}

void JackMidi::serverChanged(bool up) {
    if (!up) {
        if (!client_ || lost_) return;
        lost_ = true;
        gone_ = true;
        // The process thread has stopped: what still waits for it never leaves.
        Bytes message;
        TimePoint leaves;
        long long unsent = holding_ ? 1 : 0;
        while (outgoing_.pop(message, leaves)) ++unsent;
        holding_ = false;
        lostMessages_ += unsent;
        for (Side* side : {&out_, &in_}) side->port = nullptr;
        JackServerWatch::shared().retire(std::shared_ptr<void>(
            client_.exchange(nullptr), [](void* c) { jack_client_close(static_cast<jack_client_t*>(c)); }));
        for (Side* side : {&out_, &in_}) {
            side->problem = "The JACK server has gone away; " + portWords(*side) + " is closed until it is back.";
            if (side->wanted && *side->raise) (*side->raise)(side->problem);
        }
        return;
    }
    if (!lost_) return;
    if (!connectClient()) return;
    lost_ = false;
    for (Side* side : {&out_, &in_}) {
        if (!side->wanted) continue;
        if (!registerPort(*side)) {
            side->problem = std::string("The MIDI ") + side->kind + " " + quoted(side->ownName) + " did not open.";
            if (*side->raise) (*side->raise)(side->problem);
            continue;
        }
        side->pending.clear();
        for (const std::string& other : std::vector<std::string>(side->connections)) makeConnection(*side, other);
        std::string said = "The JACK server is back; " + portWords(*side) + " is open again.";
        const long long lost = side == &out_ ? lostMessages_.exchange(0) : 0;
        if (lost > 0)
            said += " " + std::to_string(lost) + (lost == 1 ? " message" : " messages") + " did not reach the module.";
        if (*side->raise) (*side->raise)(said);
        if (lost > 0 && output.onMessagesLost) output.onMessagesLost(lost);
    }
}

// ---- the process thread: no lock, no allocation

int JackMidi::process(jack_nframes_t frames, void* self) {
    auto& jack = *static_cast<JackMidi*>(self);
    jack_client_t* client = jack.client_.load(std::memory_order_relaxed);
    if (!client) return 0;
    jack_nframes_t firstFrame = jack_last_frame_time(client);
    TimePoint began = steadyNow();
    jack_time_t startUsecs = 0, nextUsecs = 0;
    float periodUsecs = 0;
    // JACK's own estimate of when the cycle began, smoothed over many cycles,
    // is steadier than the moment this call began; its clock is read against ours.
    if (jack_get_cycle_times(client, &firstFrame, &startUsecs, &nextUsecs, &periodUsecs) == 0)
        began -= std::chrono::microseconds(std::int64_t(jack_get_time()) - std::int64_t(startUsecs));
    jack.clock_.cycle(firstFrame, began, jack.sampleRate_);
    jack.writeOutput(frames);
    jack.readInput(frames);
    jack.cycles_.fetch_add(1, std::memory_order_release);
    return 0;
}

// A message goes out one period after its moment.
void JackMidi::writeOutput(jack_nframes_t frames) {
    jack_port_t* port = out_.port.load(std::memory_order_acquire);
    if (!port) return;
    void* buffer = jack_port_get_buffer(port, frames);
    jack_midi_clear_buffer(buffer);
    jack_nframes_t last = 0;
    while (holding_ || outgoing_.pop(held_, heldLeaves_)) {
        holding_ = true;
        const long long at = clock_.framesUntil(heldLeaves_) + frames;
        if (at >= (long long)frames) return;  // a later cycle's
        const jack_nframes_t frame = std::min<jack_nframes_t>(frames - 1, std::max<long long>(last, at));
        if (jack_midi_event_write(buffer, frame, held_.data(), held_.size()) != 0) {
            // The cycle's buffer is full: the rest go in the next one. A
            // message larger than an empty buffer can never go.
            if (jack_midi_get_event_count(buffer) > 0) return;
            lostMessages_.fetch_add(1, std::memory_order_relaxed);
        }
        last = frame;
        holding_ = false;
    }
}

// Each message comes in at the moment of its frame.
void JackMidi::readInput(jack_nframes_t frames) {
    jack_port_t* port = in_.port.load(std::memory_order_acquire);
    if (!port) return;
    void* buffer = jack_port_get_buffer(port, frames);
    const jack_nframes_t count = jack_midi_get_event_count(buffer);
    for (jack_nframes_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, buffer, i) != 0) continue;
        input.reception_.received(event.buffer, event.size, clock_.momentOf(event.time));
    }
}

}  // namespace velto
