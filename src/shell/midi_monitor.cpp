/*
 * Records MIDI traffic in both directions and renders each message as a row of time, direction,
 * hex and meaning. Sent messages arrive through a tap on the output queue, received ones through
 * input, which is built on the same record. The tap calls back into this object, so the queue must
 * still exist when the destructor removes it.
 */
#include "shell/midi_monitor.h"

#include <algorithm>
#include <cstdio>

#include "programmer/voice_receiver.h"
#include "shell/message_text.h"

namespace velto {

namespace {

std::string secondsText(Duration since) {
    // A time before the monitor began is shown as zero. 12345 ms reads "12.345" and 5 ms "0.005".
    const long long ms = std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", ms / 1000, ms % 1000);
    return text;
}

const char* directionText(Direction direction) { return direction == Direction::Sent ? "Sent" : "Received"; }

}  // namespace

MidiMonitor::MidiMonitor(OutputQueue& output, InputPort& in, Clock clock)
    : input(in, record, clock), output_(output), origin_(clock()) {
    viewMenu.setItems({&monitorItem});
    monitorItem.onClick = [this] { window.setVisible(true); };
    pauseBox.onClick = [this] { record.setPaused(pauseBox.checked()); };
    clearButton.onClick = [this] { record.clear(); };
    output_.setTap([this](const Bytes& message, TimePoint leaves) { record.recordSent(message, leaves); });
}

MidiMonitor::~MidiMonitor() { output_.setTap(nullptr); }

MonitorRow MidiMonitor::row(const RecordedMessage& message) const {
    std::string meaning = messageMeaning(message.bytes);
    // A SysEx that came in says why it cannot be received as a voice.
    if (message.direction == Direction::Received && !message.bytes.empty() && message.bytes[0] == 0xF0)
        if (const std::string why = VoiceReceiver::refusal(message.bytes); !why.empty()) meaning += ": " + why;
    // A learned controller turns its knob instead of reaching the module.
    const Bytes& m = message.bytes;
    // Only received three-byte control changes are looked up. The function is tested before the
    // call because an empty one would throw.
    if (message.direction == Direction::Received && controllerTarget && m.size() == 3 && (m[0] & 0xF0) == 0xB0)
        if (const std::string knob = controllerTarget(m[0] & 0x0F, m[1]); !knob.empty()) meaning += ": turns " + knob;
    return {secondsText(message.time - origin_), directionText(message.direction), shortHexText(message.bytes),
            meaning};
}

std::string MidiMonitor::copyText(const std::vector<const RecordedMessage*>& messages) const {
    std::string text;
    for (const RecordedMessage* message : messages) {
        const MonitorRow shown = row(*message);
        // Takes the hex from the message itself, as the row's own hex may be cut short.
        text += shown.time + '\t' + shown.direction + '\t' + hexText(message->bytes) + '\t' + shown.meaning + '\n';
    }
    return text;
}

}  // namespace velto
