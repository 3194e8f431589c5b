#pragma once

// The editor's own JACK client "Velto" with its MIDI ports "Velto Out" and
// "Velto In". The process callback writes each waiting message at the frame
// of its moment within the cycle and hands on what comes in; it touches only
// fixed lock-free rings, never locks or allocates.
//
// Every message leaves one period after its moment, at the same place within
// the cycle: a message given at once then still finds its cycle to come, and
// the spacing of timed ones is kept to the frame. Moments become frames
// through a FrameClock: a cycle that begins late moves nothing, and moments
// a step apart lie the same frames apart.
//
// When the server goes away the ports say so and count what never left;
// once it is back they open again with the connections they had, made by
// name, and a connection whose other end is not there yet is made when that
// port appears.

#include <jack/jack.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "midi/frame_clock.h"
#include "midi/input_reception.h"
#include "midi/message_ring.h"
#include "midi/ports.h"

namespace velto {

class JackMidi {
public:
    // How early timed messages are taken: a message must be in the ring before
    // its cycle begins, and a sending thread on a busy machine wakes late by
    // a few milliseconds; what is taken can no longer be dropped by a stop.
    static constexpr auto LeadTime = std::chrono::milliseconds(10);

    explicit JackMidi(Poster postToWindowThread);
    ~JackMidi();
    JackMidi(const JackMidi&) = delete;
    JackMidi& operator=(const JackMidi&) = delete;

    // One of the two ports: what both share.
    struct Side {
        Side(const char* kind, const char* ownName, unsigned long flags) : kind(kind), ownName(ownName), flags(flags) {}
        const char* kind;                         // "output" or "input", for the messages
        const char* ownName;                      // "Velto Out", "Velto In"
        unsigned long flags;                      // of the editor's own port
        std::atomic<jack_port_t*> port{nullptr};  // read by the process thread
        std::atomic<bool> wanted = false;         // open as the user chose it (read by the sending thread)
        std::string target;                       // the device connected when opened, or none
        std::vector<std::string> connections;     // the other ends, by name, as the user had them
        std::vector<std::string> pending;         // of those, the ones not there yet
        std::vector<std::string> listed;          // the devices, by number
        std::string problem;
        std::function<void(const std::string&)>* raise = nullptr;
    };

    class Output : public OutputPort {
    public:
        explicit Output(JackMidi& jack) : jack_(jack) {}
        int deviceCount() override { return jack_.list(jack_.out_); }
        std::string deviceName(int device) override;
        void setDevice(int device) override { device_ = device; }
        int device() const override { return device_; }
        bool open() override;
        void close() override { jack_.closeSide(jack_.out_); }
        bool isOpen() const override { return jack_.isOpen(jack_.out_); }
        // Nothing waits in the port but what is on its way to the next cycles.
        void reset() override {}
        void stop() override {}
        void refresh() override { jack_.connectClient(); }
        void send(const Bytes& message) override { sendAt(message, steadyNow()); }
        void sendAt(const Bytes& message, TimePoint leaves) override { jack_.queueOut(message, leaves); }
        Duration leadTime() const override { return LeadTime; }
        std::string lastError() const override { return jack_.out_.problem; }

    private:
        JackMidi& jack_;
        int device_ = -1;
    };

    class Input : public InputPort {
    public:
        Input(JackMidi& jack, Poster post) : jack_(jack), reception_(std::move(post), onMessage) {}
        int deviceCount() override { return jack_.list(jack_.in_); }
        std::string deviceName(int device) override;
        void setDevice(int device) override { device_ = device; }
        int device() const override { return device_; }
        bool open() override;
        void close() override;
        bool isOpen() const override { return jack_.isOpen(jack_.in_); }
        void start() override { reception_.setReceiving(true); }
        void stop() override { reception_.setReceiving(false); }
        void reset() override { reception_.reset(); }
        void refresh() override { jack_.connectClient(); }
        int pending() override { return reception_.pending(); }
        ShortMessage oldest() override { return reception_.oldest(); }
        void dropOldest() override { reception_.dropOldest(); }
        long long takeDropped() override { return reception_.takeDropped(); }
        std::optional<Bytes> takeSysEx() override { return reception_.takeSysEx(); }
        std::string lastError() const override { return jack_.in_.problem; }

    private:
        friend class JackMidi;
        JackMidi& jack_;
        int device_ = 0;
        InputReception reception_;  // filled by the process thread
    };

private:
    bool connectClient();
    int list(Side& side);
    bool openSide(Side& side, const std::string& target);
    void closeSide(Side& side);
    bool isOpen(const Side& side) const { return side.port.load() && !gone_; }
    bool registerPort(Side& side);
    void unregisterPort(Side& side);
    void makeConnection(Side& side, const std::string& other);
    void queueOut(const Bytes& message, TimePoint leaves);
    std::string portWords(const Side& side) const;

    static void postWork(void* self, void (JackMidi::*work)());
    // On the window thread, from JACK's callbacks and the server watch.
    void connectionsChanged();
    void portsAppeared();
    void serverChanged(bool up);

    // The process thread.
    static int process(jack_nframes_t frames, void* self);
    void writeOutput(jack_nframes_t frames);
    void readInput(jack_nframes_t frames);

    Poster post_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // posted work checks it
    std::atomic<jack_client_t*> client_ = nullptr;           // the process thread reads it, the window thread clears it
    int listening_ = -1;                                     // to the JACK server watch
    std::atomic<bool> lost_ = false;                         // the server went away under the client
    std::atomic<bool> gone_ = false;                         // set by JACK the moment the server goes
    std::atomic<long long> lostMessages_ = 0;                // given to the output and never sent
    std::atomic<unsigned> cycles_ = 0;                       // counted by the process thread
    std::mutex sending_;                                     // one writer at a time into the ring

    MessageRing outgoing_{1024, 64 * 1024};
    // The process thread's own: where its cycles' frames lie on the steady
    // clock, and the message that waits for a later cycle.
    FrameClock clock_;
    jack_nframes_t sampleRate_ = 48000;  // of the server, read before the process thread starts
    Bytes held_;
    TimePoint heldLeaves_{};
    std::atomic<bool> holding_ = false;  // read by the window thread once the process thread has stopped

    Side out_{"output", "Velto Out", JackPortIsOutput};
    Side in_{"input", "Velto In", JackPortIsInput};

public:
    Output output{*this};
    Input input;  // after post_

    // The other ends of "Velto Out", by name, as the editor keeps them to
    // make again when the server is back (window thread).
    const std::vector<std::string>& outputConnections() const { return out_.connections; }
};

}  // namespace velto
