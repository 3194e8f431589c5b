#pragma once

// What both RtMidi ports share: client "Velto" on the first MIDI system that
// answers, the device list, and the one port of the editor's own, either a
// virtual port or connected to a listed device. Nothing here throws or
// prints: what went wrong is kept, in plain words, for problem().

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <rtmidi/RtMidi.h>

#include "midi/ports.h"

namespace velto {

// The editor's client name on every MIDI system.
constexpr const char* MidiClientName = "Velto";

// The MIDI systems a port tries, in order.
using MidiSystems = std::vector<RtMidi::Api>;
// On Linux the ALSA sequencer, then JACK; elsewhere the platform's own.
MidiSystems defaultMidiSystems();

class MidiConnection {
public:
    // RtMidiIn or RtMidiOut, held as shared for its deleter: RtMidi's own
    // destructor is not public.
    using Make = std::function<std::shared_ptr<RtMidi>(RtMidi::Api)>;

    struct Names {
        const char* kind;     // "output" or "input", for the messages
        const char* ownPort;  // the editor's port: "Velto Out", "Velto In"
    };

    // What open() opens: the editor's virtual port, or the listed device of
    // that name.
    struct Target {
        bool virtualPort = false;
        std::string name;
        int device = 0;  // as listed, for messages
        bool operator==(const Target& other) const { return virtualPort == other.virtualPort && name == other.name; }
    };

    // `raise` is the port's onStatus; `post` runs work on the window thread.
    MidiConnection(Names names, MidiSystems systems, Make make, Poster post,
                   std::function<void(const std::string&)>& raise);
    ~MidiConnection();
    MidiConnection(const MidiConnection&) = delete;
    MidiConnection& operator=(const MidiConnection&) = delete;

    // Looks for a MIDI system only when there is none. When none answered,
    // nothing looks again until connect(): every look leaves memory behind
    // inside RtMidi's JACK back end.
    bool connect();
    RtMidi* midi() { return midi_.get(); }
    bool hasVirtualPorts() const;

    // The system's ports, read now, the editor's own left out; names()
    // then holds them, by device.
    int deviceCount();
    std::string listedName(int device) const;
    Target listed(int device) const { return {false, listedName(device), device}; }

    bool open(const Target& target);
    void close();
    bool isOpen() const { return open_ && !*serverGone_; }

    // Runs one RtMidi call on the open client; empty when it worked, else
    // what went wrong.
    std::string attempt(const std::function<void(RtMidi&)>& call);

    const std::string& problem() const { return problem_; }
    void setProblem(std::string text) { problem_ = std::move(text); }

private:
    void closePort();
    std::string openListed(const Target& target);
    void serverChanged(bool up);

    Names names_;
    MidiSystems systems_;
    Make make_;
    Poster post_;
    std::function<void(const std::string&)>& raise_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // posted work checks it

    std::shared_ptr<RtMidi> midi_;           // null while no MIDI system answers
    RtMidi::Api api_ = RtMidi::UNSPECIFIED;  // the system midi_ runs on
    std::string reported_;                   // RtMidi's text of its last error
    std::string problem_;
    std::vector<std::string> listed_;
    bool open_ = false;
    Target openTarget_;
    std::optional<Target> wanted_;  // opened again when a lost JACK server is back
    int listening_ = -1;            // to the JACK server watch
    bool jackLost_ = false;         // the server went away under this client
    // Set on JACK's thread the moment the server goes, before the window
    // thread hears of it: RtMidi's JACK send waits for ever once its buffer
    // is full and no server empties it.
    std::shared_ptr<std::atomic<bool>> serverGone_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace velto
