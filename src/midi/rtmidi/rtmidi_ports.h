#pragma once

// The editor's MIDI ports over RtMidi, as client "Velto", on the first of the
// given MIDI systems that answers. Over JACK a port hears when the server goes
// away, says so through onStatus, and opens again on its own once the server
// is back.

#include <cstdint>

#include "midi/input_reception.h"
#include "midi/ports.h"
#include "midi/rtmidi/midi_connection.h"

namespace velto {

// Device -1 is the virtual port "Velto Out" where the MIDI system has virtual
// ports (ALSA, JACK, CoreMIDI), else the first system output.
class RtMidiOutputPort : public OutputPort {
public:
    // `postToWindowThread` carries onStatus to the window thread.
    explicit RtMidiOutputPort(Poster postToWindowThread, MidiSystems systems = defaultMidiSystems());

    int deviceCount() override { return connection_.deviceCount(); }
    std::string deviceName(int device) override;
    void setDevice(int device) override { device_ = device; }
    int device() const override { return device_; }

    bool open() override;
    void close() override { connection_.close(); }
    bool isOpen() const override { return connection_.isOpen(); }
    // The port keeps no queue of its own, so there is nothing to reset or stop.
    void reset() override {}
    void stop() override {}
    void refresh() override { connection_.connect(); }

    void send(const Bytes& message) override;

    std::string lastError() const override { return connection_.problem(); }

private:
    int device_ = -1;
    MidiConnection connection_;
};

// What comes in waits in an InputReception until the window thread reads it.
class RtMidiInputPort : public InputPort {
public:
    // `postToWindowThread` runs a function later on the window thread.
    explicit RtMidiInputPort(Poster postToWindowThread, MidiSystems systems = defaultMidiSystems());

    int deviceCount() override { return connection_.deviceCount(); }
    std::string deviceName(int device) override { return connection_.listedName(device); }
    void setDevice(int device) override { device_ = device; }
    int device() const override { return device_; }

    bool open() override { return connection_.open(connection_.listed(device_)); }
    void close() override;
    bool isOpen() const override { return connection_.isOpen(); }
    void start() override { reception_.setReceiving(true); }
    void stop() override { reception_.setReceiving(false); }
    void reset() override { reception_.reset(); }
    void refresh() override { connection_.connect(); }

    int pending() override { return reception_.pending(); }
    ShortMessage oldest() override { return reception_.oldest(); }
    void dropOldest() override { reception_.dropOldest(); }
    long long takeDropped() override { return reception_.takeDropped(); }
    std::optional<Bytes> takeSysEx() override { return reception_.takeSysEx(); }

    std::string lastError() const override { return connection_.problem(); }

    // Bytes as the MIDI system hands them over, on its own thread.
    void received(const std::uint8_t* bytes, std::size_t count) { reception_.received(bytes, count, steadyNow()); }

private:
    InputReception reception_;
    int device_ = 0;
    MidiConnection connection_;  // last: it goes first, and no message arrives after
};

}  // namespace velto
