#include "midi/rtmidi/rtmidi_ports.h"

#include <exception>

#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace velto {

namespace {

constexpr const char* ClientName = "Velto";
constexpr const char* OutPortName = "Velto Out";
constexpr const char* InPortName = "Velto In";

#ifdef __linux__
constexpr RtMidi::Api MidiSystems[] = {RtMidi::LINUX_ALSA, RtMidi::UNIX_JACK};
constexpr const char* NoMidiSystem =
    "No MIDI system found: neither the ALSA sequencer nor a JACK server is running.";

// libasound, libjack and RtMidi print to stderr while a missing MIDI system is
// looked for; the editor says so in its status bar instead.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY);
        if (nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
            ::close(nowhere);
        }
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
#else
constexpr RtMidi::Api MidiSystems[] = {RtMidi::UNSPECIFIED};
constexpr const char* NoMidiSystem = "No MIDI system found.";
struct QuietStderr {};
#endif

void keepText(RtMidiError::Type, const std::string& text, void* reported) {
    *static_cast<std::string*>(reported) = text;
}

// Runs one RtMidi call and returns what went wrong, empty when it worked.
// RtMidi reports through keepText into `reported`, or throws where it cannot.
template <class Call>
std::string failureOf(std::string& reported, Call&& call) {
    reported.clear();
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return reported;
}

// Client "Velto" on the first MIDI system that answers, or null.
template <class Midi>
std::unique_ptr<Midi> connectMidiSystem(std::string& reported) {
    [[maybe_unused]] QuietStderr quiet;
    for (RtMidi::Api api : MidiSystems) {
        std::unique_ptr<Midi> midi;
        try {
            midi = std::make_unique<Midi>(api, ClientName);
        } catch (const std::exception&) {
            continue;
        }
        midi->setErrorCallback(keepText, &reported);
        // A JACK client without a server only warns; listing the ports asks again.
        if (failureOf(reported, [&] { midi->getPortCount(); }).empty()) return midi;
    }
    return nullptr;
}

int portCount(RtMidi& midi, std::string& reported) {
    unsigned count = 0;
    failureOf(reported, [&] { count = midi.getPortCount(); });
    return static_cast<int>(count);
}

std::string portName(RtMidi& midi, int port, std::string& reported) {
    std::string name;
    if (port >= 0) failureOf(reported, [&] { name = midi.getPortName(static_cast<unsigned>(port)); });
    return name;
}

// Ports come and go, so a device chosen from an earlier list is looked up by
// the name it was listed under. -1 when it is gone.
int currentPosition(RtMidi& midi, const std::string& name, std::string& reported) {
    const int count = portCount(midi, reported);
    for (int port = 0; port < count; ++port)
        if (portName(midi, port, reported) == name) return port;
    return -1;
}

std::string listedName(RtMidi& midi, const std::map<int, std::string>& listed, int port,
                       std::string& reported) {
    const auto found = listed.find(port);
    return found != listed.end() ? found->second : portName(midi, port, reported);
}

std::string describe(const std::string& name, int port) {
    return name.empty() ? "device " + std::to_string(port) : "\"" + name + "\"";
}

// Opens the port listed as `port` earlier, found again by the name it was
// listed under, which goes into `name`. Empty when it opened, else what went
// wrong, in words.
std::string openListed(RtMidi& midi, const std::map<int, std::string>& listed, int port, const std::string& kind,
                       const char* ownPort, std::string& reported, std::string& name) {
    name = listedName(midi, listed, port, reported);
    const int position = name.empty() ? -1 : currentPosition(midi, name, reported);
    if (position < 0) return "The MIDI " + kind + " " + describe(name, port) + " is not there any more.";
    const std::string failure = failureOf(reported, [&] { midi.openPort(static_cast<unsigned>(position), ownPort); });
    if (failure.empty()) return {};
    failureOf(reported, [&] { midi.closePort(); });
    return "The MIDI " + kind + " \"" + name + "\" did not open (" + failure + ").";
}

}  // namespace

// ---- Output ---------------------------------------------------------------

RtMidiOutputPort::RtMidiOutputPort() { connected(); }

bool RtMidiOutputPort::connected() {
    if (!midi_) midi_ = connectMidiSystem<RtMidiOut>(reported_);
    if (!midi_) problem_ = NoMidiSystem;
    return midi_ != nullptr;
}

bool RtMidiOutputPort::hasVirtualPorts() const {
    if (!midi_) return true;  // nothing to name but the editor's own port
    const RtMidi::Api api = midi_->getCurrentApi();
    return api == RtMidi::LINUX_ALSA || api == RtMidi::UNIX_JACK || api == RtMidi::MACOSX_CORE;
}

int RtMidiOutputPort::deviceCount() { return connected() ? portCount(*midi_, reported_) : 0; }

std::string RtMidiOutputPort::deviceName(int device) {
    if (device == -1 && hasVirtualPorts()) return OutPortName;
    if (!midi_) return "";
    const int port = device == -1 ? 0 : device;
    std::string name = portName(*midi_, port, reported_);
    if (!name.empty()) listed_[port] = name;
    return name;
}

bool RtMidiOutputPort::open() {
    close();
    if (!connected()) return false;
    if (device_ == -1 && hasVirtualPorts()) {
        openName_ = OutPortName;
        const std::string failure = failureOf(reported_, [&] { midi_->openVirtualPort(OutPortName); });
        problem_ = failure.empty() ? "" : "The MIDI output \"" + openName_ + "\" did not open (" + failure + ").";
    } else {
        problem_ = openListed(*midi_, listed_, device_ == -1 ? 0 : device_, "output", OutPortName, reported_, openName_);
    }
    open_ = problem_.empty();
    return open_;
}

void RtMidiOutputPort::close() {
    if (open_) failureOf(reported_, [&] { midi_->closePort(); });
    open_ = false;
}

void RtMidiOutputPort::send(const Bytes& message) {
    if (!open_ || message.empty()) return;
    const std::string failure =
        failureOf(reported_, [&] { midi_->sendMessage(message.data(), message.size()); });
    if (!failure.empty()) problem_ = "Sending to the MIDI output \"" + openName_ + "\" failed (" + failure + ").";
}

// ---- Input ----------------------------------------------------------------

namespace {

void deliver(double, std::vector<unsigned char>* message, void* port) {
    static_cast<RtMidiInputPort*>(port)->received(*message);
}

}  // namespace

RtMidiInputPort::RtMidiInputPort(Poster postToWindowThread) : post_(std::move(postToWindowThread)) {
    connected();
}

RtMidiInputPort::~RtMidiInputPort() {
    midi_.reset();  // first, so that no message arrives while the queue goes
}

bool RtMidiInputPort::connected() {
    if (!midi_) {
        midi_ = connectMidiSystem<RtMidiIn>(reported_);
        if (midi_) failureOf(reported_, [&] { midi_->setCallback(deliver, this); });
    }
    if (!midi_) problem_ = NoMidiSystem;
    return midi_ != nullptr;
}

int RtMidiInputPort::deviceCount() { return connected() ? portCount(*midi_, reported_) : 0; }

std::string RtMidiInputPort::deviceName(int device) {
    if (!midi_) return "";
    std::string name = portName(*midi_, device, reported_);
    if (!name.empty()) listed_[device] = name;
    return name;
}

bool RtMidiInputPort::open() {
    close();
    if (!connected()) return false;
    std::string name;
    problem_ = openListed(*midi_, listed_, device_, "input", InPortName, reported_, name);
    open_ = problem_.empty();
    return open_;
}

void RtMidiInputPort::close() {
    receiving_ = false;
    if (open_) failureOf(reported_, [&] { midi_->closePort(); });
    open_ = false;
}

void RtMidiInputPort::received(const std::vector<unsigned char>& message) {
    if (!receiving_ || message.empty() || message.size() > 3) return;
    const auto byte = [&](std::size_t at) { return at < message.size() ? int(message[at]) : 0; };
    {
        std::lock_guard hold(lock_);
        if (waiting_.size() >= Capacity) {
            ++dropped_;
            return;
        }
        waiting_.push_back({byte(0), byte(1), byte(2)});
    }
    if (!wakeUpPosted_.exchange(true))
        post_([this, alive = std::weak_ptr<int>(alive_)] {
            if (!alive.expired()) raiseMessage();
        });
}

void RtMidiInputPort::raiseMessage() {
    wakeUpPosted_ = false;  // what arrives from now on posts a new wake-up
    int waiting = pending();
    while (waiting > 0 && onMessage) {
        onMessage();
        const int left = pending();
        if (left >= waiting) return;  // the handler took nothing; the next arrival calls again
        waiting = left;
    }
}

void RtMidiInputPort::reset() {
    std::lock_guard hold(lock_);
    waiting_.clear();
    dropped_ = 0;
}

int RtMidiInputPort::pending() {
    std::lock_guard hold(lock_);
    return static_cast<int>(waiting_.size());
}

ShortMessage RtMidiInputPort::oldest() {
    std::lock_guard hold(lock_);
    return waiting_.empty() ? ShortMessage{} : waiting_.front();
}

void RtMidiInputPort::dropOldest() {
    std::lock_guard hold(lock_);
    if (!waiting_.empty()) waiting_.pop_front();
}

std::string RtMidiInputPort::lastError() const {
    std::lock_guard hold(lock_);
    if (dropped_ > 0) return "MIDI input overflow: " + std::to_string(dropped_) + " messages dropped";
    return problem_;
}

}  // namespace velto
