/*
 * Tries the MIDI systems in order until one answers, then keeps one port open on it and opens that
 * port again when a lost JACK server is back. Calls that list, open or close ports go through
 * attempt(), which turns a thrown or reported error into text for problem_. open() connects by
 * itself first, and finds a device by the name deviceCount() last listed. The listener on the JACK
 * watch only sets serverGone_ and posts; serverChanged() does the rest on the window thread.
 */
#include "midi/rtmidi/midi_connection.h"

#include <exception>

#include "midi/rtmidi/jack_watch.h"

#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace velto {

namespace {

struct SystemWords {
    RtMidi::Api api;
    const char* among;  // "neither .. nor .."
    const char* alone;  // when it is the only one tried
};

constexpr SystemWords SystemNames[] = {
    {RtMidi::LINUX_ALSA, "the ALSA sequencer", "the ALSA sequencer cannot be opened"},
    {RtMidi::UNIX_JACK, "a JACK server", "no JACK server is running"},
};

const SystemWords* wordsFor(RtMidi::Api api) {
    for (const auto& words : SystemNames)
        if (words.api == api) return &words;
    return nullptr;
}

// A system without an entry in SystemNames, such as UNSPECIFIED, gets the plain sentence, and so
// does a list of more than two.
std::string noMidiSystem(const MidiSystems& systems) {
    const SystemWords* first = systems.size() > 0 ? wordsFor(systems[0]) : nullptr;
    const SystemWords* second = systems.size() > 1 ? wordsFor(systems[1]) : nullptr;
    if (first && second && systems.size() == 2)
        return std::string("No MIDI system found: neither ") + first->among + " nor " + second->among + " is running.";
    if (first && systems.size() == 1) return std::string("No MIDI system found: ") + first->alone + ".";
    return "No MIDI system found.";
}

#ifdef __linux__
// libasound and RtMidi print to stderr while a missing MIDI system is looked
// for; the editor says so in its status bar instead.
class QuietStderr {
public:
    QuietStderr() {
        // Text still buffered is flushed before each switch, so that it goes where stderr pointed
        // when it was written.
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

bool jackAnswers() { return JackServerWatch::shared().up(); }
#else
struct QuietStderr {};
bool jackAnswers() { return true; }
#endif

// A later report replaces an earlier one, so attempt() returns the last text of a call.
void keepText(RtMidiError::Type, const std::string& text, void* reported) {
    *static_cast<std::string*>(reported) = text;
}
void dropText(RtMidiError::Type, const std::string&, void*) {}

// The editor's own ports are those of client "Velto", which JACK calls
// "Velto-01" and so on when the name is taken; ALSA adds " 128:0" to a name.
bool isOwnPort(const std::string& name) {
    // "Velto-01:Velto Out" gives the client "Velto-01", whose rest "01" is all digits, so it is
    // the editor's own; "Velto-x" and "Velto watch" are not. A name without a colon is compared
    // whole.
    const std::string client = name.substr(0, name.find(':'));
    if (client == MidiClientName) return true;
    const std::string prefix = std::string(MidiClientName) + "-";
    if (client.size() <= prefix.size() || client.compare(0, prefix.size(), prefix) != 0) return false;
    return client.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

MidiSystems defaultMidiSystems() {
#ifdef __linux__
    return {RtMidi::LINUX_ALSA, RtMidi::UNIX_JACK};
#else
    return {RtMidi::UNSPECIFIED};
#endif
}

MidiConnection::MidiConnection(Names names, MidiSystems systems, Make make, Poster post,
                               std::function<void(const std::string&)>& raise)
    : names_(names), systems_(std::move(systems)), make_(std::move(make)), post_(std::move(post)), raise_(raise) {}

MidiConnection::~MidiConnection() {
#ifdef __linux__
    // A call already posted may still run after this; it finds alive_ expired and leaves the
    // object alone.
    if (listening_ >= 0) JackServerWatch::shared().stopListening(listening_);
#endif
    closePort();
}

// With a callback set, RtMidi reports an error there instead of throwing, so both ways are caught.
// The old text is cleared first, or an earlier failure would count against this call. A mere
// warning counts as failure too.
std::string MidiConnection::attempt(const std::function<void(RtMidi&)>& call) {
    if (!midi_) return problem_.empty() ? "no MIDI system" : problem_;
    reported_.clear();
    try {
        call(*midi_);
    } catch (const std::exception& error) {
        return error.what();
    }
    return reported_;
}

bool MidiConnection::connect() {
    if (midi_) return true;
    [[maybe_unused]] QuietStderr quiet;
    for (RtMidi::Api api : systems_) {
        // After a loss this question also hurries the watch's search for a server.
        if (api == RtMidi::UNIX_JACK && !jackAnswers()) continue;
        try {
            midi_ = make_(api);
            api_ = api;
        } catch (const std::exception&) {
            continue;
        }
        // Set only once the client exists, so a failure while making it arrives as an exception
        // and moves on to the next system.
        midi_->setErrorCallback(keepText, &reported_);
        // A JACK client without a server only warns; listing the ports asks again.
        if (attempt([](RtMidi& midi) { midi.getPortCount(); }).empty()) break;
        midi_.reset();
    }
    if (!midi_) {
        problem_ = jackLost_ ? "The JACK server has gone away; the editor connects again once it is back."
                             : noMidiSystem(systems_);
        return false;
    }
#ifdef __linux__
    // Registered once and kept across reconnects. The listener runs on another thread, so it
    // touches only the shared flag, which outlives this object if need be; alive_ is checked
    // later, in the posted work.
    if (api_ == RtMidi::UNIX_JACK && listening_ < 0)
        listening_ = JackServerWatch::shared().listen(
            [this, post = post_, alive = std::weak_ptr<int>(alive_), gone = serverGone_](bool up) {
                if (!up) *gone = true;
                post([this, alive, up] {
                    if (!alive.expired()) serverChanged(up);
                });
            });
#endif
    *serverGone_ = false;
    return true;
}

bool MidiConnection::hasVirtualPorts() const {
    if (!midi_) return true;  // nothing to name but the editor's own port
    const RtMidi::Api api = api_;
    return api == RtMidi::LINUX_ALSA || api == RtMidi::UNIX_JACK || api == RtMidi::MACOSX_CORE;
}

// Leaving out the editor's own ports shifts the numbers: with "Velto:Velto Out" at RtMidi port 0
// and "Synth" at port 1, "Synth" is device 0. Device numbers must therefore never be passed to
// RtMidi as port numbers.
int MidiConnection::deviceCount() {
    listed_.clear();
    unsigned count = 0;
    if (!attempt([&](RtMidi& midi) { count = midi.getPortCount(); }).empty()) return 0;
    for (unsigned port = 0; port < count; ++port) {
        std::string name;
        attempt([&](RtMidi& midi) { name = midi.getPortName(port); });
        if (!name.empty() && !isOwnPort(name)) listed_.push_back(name);
    }
    return static_cast<int>(listed_.size());
}

std::string MidiConnection::listedName(int device) const {
    return device >= 0 && device < static_cast<int>(listed_.size()) ? listed_[device] : std::string();
}

bool MidiConnection::open(const Target& target) {
    // Kept even when opening fails, so that serverChanged() can still open it once JACK is back.
    wanted_ = target;
    if (!connect()) {
        open_ = false;
        return false;
    }
    // Targets compare by kind and name only, so a device that merely moved in the list stays open.
    if (open_ && target == openTarget_) return true;  // keeps the port and what is connected to it
    closePort();
    if (target.virtualPort) {
        const std::string failure = attempt([&](RtMidi& midi) { midi.openVirtualPort(names_.ownPort); });
        problem_ = failure.empty() ? ""
                                   : std::string("The MIDI ") + names_.kind + " " + quoted(names_.ownPort) +
                                         " did not open (" + failure + ").";
    } else {
        problem_ = openListed(target);
    }
    open_ = problem_.empty();
    if (open_) openTarget_ = target;
    return open_;
}

// Ports come and go, so a device chosen from an earlier list is looked up by
// the name it was listed under.
std::string MidiConnection::openListed(const Target& target) {
    const std::string kind = std::string("The MIDI ") + names_.kind + " ";
    if (target.name.empty()) return kind + "device " + std::to_string(target.device) + " is not there any more.";
    unsigned count = 0;
    attempt([&](RtMidi& midi) { count = midi.getPortCount(); });
    int position = -1;
    // The first port of that name wins when two share it. A port whose name cannot be read is
    // passed over.
    for (unsigned port = 0; port < count && position < 0; ++port)
        attempt([&](RtMidi& midi) {
            if (midi.getPortName(port) == target.name) position = static_cast<int>(port);
        });
    if (position < 0) return kind + quoted(target.name) + " is not there any more.";
    const std::string failure =
        attempt([&](RtMidi& midi) { midi.openPort(static_cast<unsigned>(position), names_.ownPort); });
    if (failure.empty()) return {};
    // open_ is still false here, so closePort() would skip the call; this drops whatever the
    // failed attempt left behind.
    attempt([](RtMidi& midi) { midi.closePort(); });
    return kind + quoted(target.name) + " did not open (" + failure + ").";
}

void MidiConnection::close() {
    closePort();
    // Without a wanted target, a returning JACK server restores the client but opens no port.
    wanted_.reset();
}

void MidiConnection::closePort() {
    if (open_) attempt([](RtMidi& midi) { midi.closePort(); });
    open_ = false;
}

// On the window thread, when the JACK server went away or came back.
void MidiConnection::serverChanged(bool up) {
    const std::string port = std::string("the MIDI ") + names_.kind + " " +
                             quoted(wanted_ && !wanted_->virtualPort ? wanted_->name : names_.ownPort);
    if (!up) {
        // Losing JACK means nothing to a client on ALSA, or when there is no client.
        if (!midi_ || api_ != RtMidi::UNIX_JACK) return;
        jackLost_ = true;
        open_ = false;
        midi_->setErrorCallback(dropText, nullptr);  // it may report after this object is gone
#ifdef __linux__
        // The watch deletes the dead client on its own thread before it opens a new one. Moving it
        // out leaves midi_ null, which makes the next connect() look afresh.
        JackServerWatch::shared().retire(std::move(midi_));
#endif
        midi_.reset();
        problem_ = "The JACK server has gone away; " + port + " is closed until it is back.";
        if (wanted_ && raise_) raise_(problem_);
        return;
    }
    // Only a loss handled above is answered.
    if (!jackLost_) return;
    // Cleared before connect(), so that a failure there gets the ordinary text and not the one
    // about a lost server.
    jackLost_ = false;
    if (!connect()) return;
    problem_.clear();
    if (!wanted_) return;
    // open_ went false with the loss, so this opens the port anew, looking a listed device up by
    // name; if it has not returned yet, problem_ says so.
    const bool reopened = open(*wanted_);
    if (raise_) raise_(reopened ? "The JACK server is back; " + port + " is open again." : problem_);
}

}  // namespace velto
