#pragma once

// The MIDI monitor: View > MIDI Monitor opens a window that lists every
// message sent and received, newest last, from the record kept here. The
// record taps the output queue, so it holds what left for the port, and
// sits in front of the MIDI input, so it holds what the window read.

#include <functional>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "midi/midi_record.h"
#include "midi/output_queue.h"
#include "midi/recorded_input.h"

namespace velto {

// One line of the monitor, as shown.
struct MonitorRow {
    std::string time;       // seconds since the monitor began: "12.345"
    std::string direction;  // "Sent", "Received"
    std::string hex;        // cut short for a long SysEx
    std::string meaning;
};

class MidiMonitor {
public:
    MidiMonitor(OutputQueue& output, InputPort& in, Clock clock = steadyNow);
    ~MidiMonitor();  // the queue stops tapping before the record goes
    MidiMonitor(const MidiMonitor&) = delete;
    MidiMonitor& operator=(const MidiMonitor&) = delete;

    MidiRecord record;
    RecordedInput input;  // the input as the window's input handling reads it

    MenuItem viewMenu{"View"};
    MenuItem monitorItem{"MIDI Monitor"};
    Panel window{0, 0, 0, 0, false};  // the monitor's own window, opened by monitorItem
    CheckBox pauseBox{"Pause"};       // while checked, nothing new is listed
    Button clearButton{"Clear"};

    // The knob a control change read from MIDI IN turns (channel, controller); empty when none.
    std::function<std::string(int, int)> controllerTarget;

    MonitorRow row(const RecordedMessage& message) const;
    // Tab-separated lines, one a message, each with its whole hex.
    std::string copyText(const std::vector<const RecordedMessage*>& messages) const;

private:
    OutputQueue& output_;
    TimePoint origin_;
};

}  // namespace velto
