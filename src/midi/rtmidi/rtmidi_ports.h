#pragma once

// The editor's MIDI ports over RtMidi, as client "Velto", on the first of the
// given MIDI systems that answers. Over JACK a port hears when the server goes
// away, says so through onStatus, and opens again on its own once the server
// is back.

#include <atomic>
#include <cstdint>
#include <thread>

#include "midi/ports.h"
#include "midi/rtmidi/midi_connection.h"
#include "midi/short_message_reader.h"
#include "midi/sysex_reader.h"
#include "midi/spsc_ring.h"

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

// Short messages received on the MIDI system's thread (under JACK, the
// real-time thread) wait in a fixed ring, and a thread of the port's own
// wakes the window thread, where `Message` is raised. The receiving side
// takes no lock and allocates nothing.
class RtMidiInputPort : public InputPort {
public:
    static constexpr int Capacity = 8192;  // messages kept waiting in a flood; the rest are counted
    static constexpr int Batch = 256;      // messages the window is given per turn of its event loop
    static constexpr int SysExCapacity = 16;  // SysEx messages kept waiting

    // `postToWindowThread` runs a function later on the window thread.
    explicit RtMidiInputPort(Poster postToWindowThread, MidiSystems systems = defaultMidiSystems());
    ~RtMidiInputPort() override;
    RtMidiInputPort(const RtMidiInputPort&) = delete;
    RtMidiInputPort& operator=(const RtMidiInputPort&) = delete;

    int deviceCount() override { return connection_.deviceCount(); }
    std::string deviceName(int device) override { return connection_.listedName(device); }
    void setDevice(int device) override { device_ = device; }
    int device() const override { return device_; }

    bool open() override { return connection_.open(connection_.listed(device_)); }
    void close() override;
    bool isOpen() const override { return connection_.isOpen(); }
    void start() override { receiving_ = true; }
    void stop() override { receiving_ = false; }
    void reset() override;
    void refresh() override { connection_.connect(); }

    int pending() override;
    ShortMessage oldest() override;
    void dropOldest() override;
    long long takeDropped() override { return dropped_.exchange(0); }
    std::optional<Bytes> takeSysEx() override;

    std::string lastError() const override { return connection_.problem(); }

    // Bytes as the MIDI system hands them over, on its own thread: whole
    // short messages are kept while receiving, if there is room.
    void received(const std::uint8_t* bytes, std::size_t count);

private:
    void wakeWindow();
    void serveWindow();

    Poster post_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // posted work checks it

    // Written on the MIDI system's thread.
    ShortMessageReader reader_;
    SpscRing<ShortMessage> waiting_{Capacity};
    SysExReader sysexReader_;
    SpscRing<SysExMessage> sysex_{SysExCapacity};
    std::atomic<long long> dropped_ = 0;
    std::atomic<bool> receiving_ = false;
    std::atomic<bool> wakeUpOutstanding_ = false;  // at most one wake-up is on its way
    std::atomic<unsigned> wakeUps_ = 0;            // the waker thread waits on it
    std::atomic<bool> ending_ = false;

    int leftInBatch_ = Batch;  // window thread
    int device_ = 0;
    std::thread waker_;
    MidiConnection connection_;  // last: it goes first, and no message arrives after
};

}  // namespace velto
