#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "midi/bytes.h"
#include "midi/clock.h"
#include "midi/messages.h"

namespace velto {

// Runs a function later on the window thread.
using Poster = std::function<void(std::function<void()>)>;

// The MIDI output the sound module listens on. Device -1 is the editor's own
// virtual port where the platform has one, else the first system output.
class OutputPort {
public:
    virtual ~OutputPort() = default;

    // The device list is read afresh by every deviceCount().
    virtual int deviceCount() = 0;
    virtual std::string deviceName(int device) = 0;  // -1 .. deviceCount() - 1
    virtual void setDevice(int device) = 0;          // used by the next open()
    virtual int device() const = 0;

    // False when the device cannot be opened; lastError() then says why.
    // Opening the device that is open already keeps it, and every connection
    // made to it, as it is.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Reset and stop leave the port open: it still sends what it is given.
    virtual void reset() = 0;
    virtual void stop() = 0;
    // Looks for the MIDI system again when there was none.
    virtual void refresh() = 0;

    // One whole message, a short message or F0 .. F7. Discarded while closed.
    virtual void send(const Bytes& message) = 0;
    // `message` to leave at `leaves`. A port that places each message at its
    // moment itself (over JACK, at its frame) takes messages up to
    // leadTime() early; any other port sends at once.
    virtual void sendAt(const Bytes& message, TimePoint /*leaves*/) { send(message); }
    virtual Duration leadTime() const { return Duration::zero(); }

    virtual std::string lastError() const = 0;

    // Raised on the window thread when the MIDI system goes away under an
    // open port or comes back, with a sentence for the status bar.
    std::function<void(const std::string&)> onStatus;
    // Raised on the window thread once the port is open again after a loss
    // of the MIDI system, with how many messages given to it never left.
    std::function<void(long long lost)> onMessagesLost;
};

// One whole short message as it came in.
struct ShortMessage {
    int status = 0;
    int data1 = 0;
    int data2 = 0;
    TimePoint time{};  // when it came in; over JACK, the moment of its frame

    // 1 to 3: the status byte and as many data bytes as it calls for (a
    // program change is two bytes, a real-time message one).
    int size() const { return 1 + msg::dataByteCount(status); }
    Bytes bytes() const {
        Bytes all{std::uint8_t(status), std::uint8_t(data1), std::uint8_t(data2)};
        all.resize(size());
        return all;
    }
};

// The MIDI input a keyboard plays into. Messages wait in arrival order until
// the window thread reads and drops them.
class InputPort {
public:
    virtual ~InputPort() = default;

    // The device list is read afresh by every deviceCount().
    virtual int deviceCount() = 0;
    virtual std::string deviceName(int device) = 0;  // 0 .. deviceCount() - 1
    virtual void setDevice(int device) = 0;
    virtual int device() const = 0;

    // Opening the device that is open already keeps it as it is.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void start() = 0;  // begin receiving
    virtual void stop() = 0;   // stop receiving; waiting messages stay
    virtual void reset() = 0;  // drop every waiting message
    virtual void refresh() = 0;

    // The messages the window may read now: a flood is handed over in
    // batches, and `Message` is raised again for the rest.
    virtual int pending() = 0;
    virtual ShortMessage oldest() = 0;  // valid while pending() > 0
    virtual void dropOldest() = 0;
    // Messages lost to a flood since the last call.
    virtual long long takeDropped() = 0;
    // The oldest SysEx message that came in (F0 .. F7, or cut off without F7
    // when it was too long to keep), or nothing. Raises Message too.
    virtual std::optional<Bytes> takeSysEx() = 0;

    virtual std::string lastError() const = 0;

    // Raised on the window thread while messages wait.
    std::function<void()> onMessage;
    // As OutputPort::onStatus.
    std::function<void(const std::string&)> onStatus;
};

}  // namespace velto
