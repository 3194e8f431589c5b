#pragma once

// The editor's MIDI ports over RtMidi, as client "Velto". On Linux they use
// the ALSA sequencer when it can be opened and JACK otherwise; elsewhere the
// platform's own MIDI system. Nothing here throws or prints: what went wrong
// is kept, in plain words, for lastError().

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <rtmidi/RtMidi.h>

#include "midi/ports.h"

namespace velto {

// Device -1 is the virtual port "Velto Out" where the MIDI system has virtual
// ports (ALSA, JACK, CoreMIDI), else the first system output.
class RtMidiOutputPort : public OutputPort {
public:
    RtMidiOutputPort();
    RtMidiOutputPort(const RtMidiOutputPort&) = delete;
    RtMidiOutputPort& operator=(const RtMidiOutputPort&) = delete;

    int deviceCount() override;
    std::string deviceName(int device) override;
    void setDevice(int device) override { device_ = device; }
    int device() const override { return device_; }

    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    // The port keeps no queue of its own, so there is nothing to reset or stop.
    void reset() override {}
    void stop() override {}

    void send(const Bytes& message) override;

    std::string lastError() const override { return problem_; }

private:
    bool connected();
    bool hasVirtualPorts() const;

    std::unique_ptr<RtMidiOut> midi_;  // null while no MIDI system answers
    std::string reported_;             // RtMidi's text of its last error
    std::string problem_;
    std::map<int, std::string> listed_;  // names deviceName() gave, by device
    std::string openName_;
    int device_ = -1;
    bool open_ = false;
};

// Short messages received on the MIDI system's thread wait here, in arrival
// order, and wake the window thread, where `Message` is raised.
class RtMidiInputPort : public InputPort {
public:
    using Poster = std::function<void(std::function<void()>)>;
    static constexpr int Capacity = 65536;  // waiting messages kept in a flood

    // `postToWindowThread` runs a function later on the window thread.
    explicit RtMidiInputPort(Poster postToWindowThread);
    ~RtMidiInputPort() override;
    RtMidiInputPort(const RtMidiInputPort&) = delete;
    RtMidiInputPort& operator=(const RtMidiInputPort&) = delete;

    int deviceCount() override;
    std::string deviceName(int device) override;
    void setDevice(int device) override { device_ = device; }
    int device() const override { return device_; }

    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    void start() override { receiving_ = true; }
    void stop() override { receiving_ = false; }
    void reset() override;

    int pending() override;
    ShortMessage oldest() override;
    void dropOldest() override;

    std::string lastError() const override;

    // One message as the MIDI system delivers it, on any thread. Kept while
    // receiving if it is a short message and there is room.
    void received(const std::vector<unsigned char>& message);

private:
    bool connected();
    void raiseMessage();

    Poster post_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // posted wake-ups check it
    std::atomic<bool> receiving_ = false;
    std::atomic<bool> wakeUpPosted_ = false;

    mutable std::mutex lock_;  // guards waiting_ and dropped_
    std::deque<ShortMessage> waiting_;
    long long dropped_ = 0;

    std::string reported_;
    std::string problem_;
    std::map<int, std::string> listed_;
    int device_ = 0;
    bool open_ = false;
    std::unique_ptr<RtMidiIn> midi_;
};

}  // namespace velto
