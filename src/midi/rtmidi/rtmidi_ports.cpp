/*
 * Opens, names and feeds the MIDI ports by way of MidiConnection, which gets from each constructor
 * a function that makes the RtMidi object for an API. Outgoing bytes pass from send through
 * attempt to RtMidiOut. Incoming ones arrive in deliver, on the MIDI system's thread, and go by
 * received into the InputReception, where they wait for the window thread.
 */
#include "midi/rtmidi/rtmidi_ports.h"

namespace velto {

namespace {

constexpr const char* OutPortName = "Velto Out";
constexpr const char* InPortName = "Velto In";

}  // namespace

// ---- Output ---------------------------------------------------------------

RtMidiOutputPort::RtMidiOutputPort(Poster postToWindowThread, MidiSystems systems)
    : connection_(
          {"output", OutPortName}, std::move(systems),
          [](RtMidi::Api api) { return std::make_shared<RtMidiOut>(api, MidiClientName); },
          std::move(postToWindowThread), onStatus) {
    connection_.connect();
}

std::string RtMidiOutputPort::deviceName(int device) {
    if (device == -1 && connection_.hasVirtualPorts()) return OutPortName;
    return connection_.listedName(device == -1 ? 0 : device);
}

bool RtMidiOutputPort::open() {
    // The same choice as in deviceName, so the port opened is the one named: -1 is the virtual
    // port or, without virtual ports, listed output 0.
    if (device_ == -1 && connection_.hasVirtualPorts()) return connection_.open({true, OutPortName, -1});
    return connection_.open(connection_.listed(device_ == -1 ? 0 : device_));
}

void RtMidiOutputPort::send(const Bytes& message) {
    if (!connection_.isOpen() || message.empty()) return;
    const std::string failure = connection_.attempt(
        [&](RtMidi& midi) { static_cast<RtMidiOut&>(midi).sendMessage(message.data(), message.size()); });
    if (!failure.empty()) connection_.setProblem("Sending to the MIDI output failed (" + failure + ").");
}

// ---- Input ----------------------------------------------------------------

namespace {

// `port` is the pointer that setCallback was given, so it must be cast back to that very type.
void deliver(double, std::vector<unsigned char>* message, void* port) {
    static_cast<RtMidiInputPort*>(port)->received(message->data(), message->size());
}

}  // namespace

// The poster is copied into reception_ before it is moved into connection_; this holds because
// reception_ is declared first.
RtMidiInputPort::RtMidiInputPort(Poster postToWindowThread, MidiSystems systems)
    : reception_(postToWindowThread, onMessage),
      connection_(
          {"input", InPortName}, std::move(systems),
          [this](RtMidi::Api api) {
              auto midi = std::make_shared<RtMidiIn>(api, MidiClientName);
              midi->ignoreTypes(false, false, false);  // SysEx, clock and sensing all come in
              midi->setCallback(deliver, this);
              return midi;
          },
          std::move(postToWindowThread), onStatus) {
    connection_.connect();
}

void RtMidiInputPort::close() {
    reception_.setReceiving(false);
    connection_.close();
}

}  // namespace velto
