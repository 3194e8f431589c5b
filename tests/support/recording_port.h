#pragma once

// Test doubles of the MIDI ports: the output keeps every message it was given
// while open, as bytes; the input is fed by the test.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "midi/ports.h"

namespace velto::test {

class RecordingOutput : public OutputPort {
public:
    std::vector<std::string> devices{"Velto Out"};  // names of devices -1, 0, 1 ...
    std::vector<Bytes> sent;                        // what reached the wire, in order
    std::vector<std::string> actions;               // "open 0", "reset", "stop", "close"
    bool failOpen = false;
    std::string problem = "The device is busy.";  // lastError() while failOpen

    int deviceCount() override { return int(devices.size()) - 1; }
    std::string deviceName(int device) override { return devices.at(device + 1); }
    void setDevice(int device) override { device_ = device; }
    int device() const override { return device_; }
    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    void reset() override { actions.push_back("reset"); }
    void stop() override { actions.push_back("stop"); }
    void refresh() override { actions.push_back("refresh"); }
    void send(const Bytes& message) override {
        if (open_) sent.push_back(message);
    }
    std::string lastError() const override { return failOpen ? problem : ""; }

    // Every message sent, as hex text, and then forgets them.
    std::vector<std::string> take();

private:
    int device_ = -1;
    bool open_ = false;
};

class ScriptedInput : public InputPort {
public:
    std::vector<std::string> devices;
    std::deque<ShortMessage> waiting;
    long long dropped = 0;    // lost to a flood, as the test says
    std::deque<Bytes> sysex;  // SysEx messages that came in
    std::vector<std::string> actions;

    int deviceCount() override { return int(devices.size()); }
    std::string deviceName(int device) override { return devices.at(device); }
    void setDevice(int device) override { device_ = device; }
    int device() const override { return device_; }
    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    void start() override { actions.push_back("start"); }
    void stop() override { actions.push_back("stop"); }
    void reset() override {
        actions.push_back("reset");
        waiting.clear();
    }
    void refresh() override { actions.push_back("refresh"); }
    int pending() override { return int(waiting.size()); }
    ShortMessage oldest() override { return waiting.front(); }
    void dropOldest() override { waiting.pop_front(); }
    long long takeDropped() override { return std::exchange(dropped, 0); }
    std::optional<Bytes> takeSysEx() override {
        if (sysex.empty()) return std::nullopt;
        Bytes oldest = std::move(sysex.front());
        sysex.pop_front();
        return oldest;
    }
    std::string lastError() const override { return ""; }

private:
    int device_ = 0;
    bool open_ = false;
};

}  // namespace velto::test
