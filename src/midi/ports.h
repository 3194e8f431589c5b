#pragma once

#include <functional>
#include <string>

#include "midi/bytes.h"

namespace velto {

// The MIDI output the sound module listens on. Device -1 is the editor's own
// virtual port where the platform has one, else the first system output.
class OutputPort {
public:
    virtual ~OutputPort() = default;

    virtual int deviceCount() = 0;
    virtual std::string deviceName(int device) = 0;  // -1 .. deviceCount() - 1
    virtual void setDevice(int device) = 0;          // used by the next open()
    virtual int device() const = 0;

    // False when the device cannot be opened; lastError() then says why.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Reset and stop leave the port open: it still sends what it is given.
    virtual void reset() = 0;
    virtual void stop() = 0;

    // One whole message, a short message or F0 .. F7. Discarded while closed.
    virtual void send(const Bytes& message) = 0;

    virtual std::string lastError() const = 0;
};

struct ShortMessage {
    int status = 0;
    int data1 = 0;
    int data2 = 0;
};

// The MIDI input a keyboard plays into. Messages wait in arrival order until
// the window thread reads and drops them.
class InputPort {
public:
    virtual ~InputPort() = default;

    virtual int deviceCount() = 0;
    virtual std::string deviceName(int device) = 0;  // 0 .. deviceCount() - 1
    virtual void setDevice(int device) = 0;
    virtual int device() const = 0;

    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void start() = 0;  // begin receiving
    virtual void stop() = 0;   // stop receiving; waiting messages stay
    virtual void reset() = 0;  // drop every waiting message

    virtual int pending() = 0;
    virtual ShortMessage oldest() = 0;  // valid while pending() > 0
    virtual void dropOldest() = 0;

    virtual std::string lastError() const = 0;

    // Raised on the window thread while messages wait.
    std::function<void()> onMessage;
};

}  // namespace velto
