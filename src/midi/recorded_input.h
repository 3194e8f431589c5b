#pragma once

// The MIDI input as the window thread reads it, recording each message it
// takes for the MIDI monitor. Everything else goes to the port behind; the
// port's own onMessage still raises the input handler.

#include <optional>

#include "midi/clock.h"
#include "midi/midi_record.h"
#include "midi/ports.h"

namespace velto {

class RecordedInput : public InputPort {
public:
    RecordedInput(InputPort& port, MidiRecord& record, Clock clock = steadyNow)
        : port_(port), record_(record), clock_(std::move(clock)) {}

    int deviceCount() override { return port_.deviceCount(); }
    std::string deviceName(int device) override { return port_.deviceName(device); }
    void setDevice(int device) override { port_.setDevice(device); }
    int device() const override { return port_.device(); }
    bool open() override { return port_.open(); }
    void close() override { port_.close(); }
    bool isOpen() const override { return port_.isOpen(); }
    void start() override { port_.start(); }
    void stop() override { port_.stop(); }
    void reset() override { port_.reset(); }
    void refresh() override { port_.refresh(); }
    int pending() override { return port_.pending(); }
    ShortMessage oldest() override { return port_.oldest(); }
    // A message is recorded as it is taken: once, however often it was looked at.
    void dropOldest() override;
    long long takeDropped() override { return port_.takeDropped(); }
    std::optional<Bytes> takeSysEx() override;
    std::string lastError() const override { return port_.lastError(); }

private:
    InputPort& port_;
    MidiRecord& record_;
    Clock clock_;
};

}  // namespace velto
