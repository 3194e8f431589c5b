/*
 * Puts a raw MIDI message into words by looking its bytes up in constant tables, and shortens its
 * hex for display. messageMeaning() sorts by the status byte: SysEx goes to sysEx(), system
 * messages to a table of names, and the rest to channelMessage(). Length and data bytes are
 * checked there first, so the channel helpers index the bytes without tests of their own. SysEx is
 * tried as a voice dump, then as an XG parameter change, and otherwise reads as a byte count.
 * Nothing is kept between calls.
 */
#include "shell/message_text.h"

#include <algorithm>
#include <span>

#include "effects/catalogue.h"
#include "midi/messages.h"
#include "voice/dump_format.h"
#include "voice/value_text.h"

namespace velto {

namespace {

using effects::Block;
using effects::Role;

std::string number(int n) { return std::to_string(n); }
std::string partOf(int channel) { return "part " + number(channel + 1); }

// ---- channel messages

struct Named {
    int number;
    const char* name;
};

// Returns null when no row has the number, so a caller must test the result unless its table
// covers every number it can pass.
template <std::size_t N>
const char* nameOf(const Named (&table)[N], int number) {
    const auto row =
        std::find_if(std::begin(table), std::end(table), [&](const Named& n) { return n.number == number; });
    return row == std::end(table) ? nullptr : row->name;
}

constexpr Named ControllerNames[] = {
    {0, "bank select MSB"}, {1, "modulation"},
    {5, "portamento time"}, {6, "data entry MSB"},
    {7, "volume"},          {10, "pan"},
    {11, "expression"},     {32, "bank select LSB"},
    {38, "data entry LSB"}, {64, "sustain"},
    {65, "portamento"},     {66, "sostenuto"},
    {67, "soft pedal"},     {71, "harmonic content"},
    {72, "release time"},   {73, "attack time"},
    {74, "brightness"},     {84, "portamento control"},
    {91, "reverb send"},    {93, "chorus send"},
    {94, "variation send"}, {96, "data increment"},
    {97, "data decrement"}, {98, "NRPN LSB"},
    {99, "NRPN MSB"},       {100, "RPN LSB"},
    {101, "RPN MSB"},
};

// Controllers 120 and up are channel mode messages, read by name alone.
constexpr int FirstModeController = 120;
constexpr Named ChannelModes[] = {
    {120, "All Sound Off"}, {121, "Reset All Controllers"},
    {122, "Local Control"}, {123, "All Notes Off"},
    {124, "Omni Off"},      {125, "Omni On"},
    {126, "Mono"},          {127, "Poly"},
};

std::string controlChange(int channel, int controller, int value) {
    // Data bytes end at 127 and ChannelModes has a row for each number from 120, so the name is
    // never null here. Removing a row would build a string from a null pointer.
    if (controller >= FirstModeController)
        return std::string(nameOf(ChannelModes, controller)) + ", " + partOf(channel);
    const char* name = nameOf(ControllerNames, controller);
    // Controller 7 at 100 on channel 0 reads "Control change, part 1, 7 (volume), 100"; a
    // controller without a name shows its number alone.
    return "Control change, " + partOf(channel) + ", " + number(controller) +
           (name ? std::string(" (") + name + ")" : "") + ", " + number(value);
}

std::string noteName(int note) { return valueText(Display::Note, note); }

// How the data bytes of a channel message read.
enum class Data { NoteAndValue, Controller, Program, Value, PitchBend };

struct ChannelKind {
    int kind;  // the status byte's high nibble
    const char* name;
    Data data;
};

constexpr ChannelKind ChannelKinds[] = {
    {0x80, "Note Off", Data::NoteAndValue},     {0x90, "Note On", Data::NoteAndValue},
    {0xA0, "Key pressure", Data::NoteAndValue}, {0xB0, "Control change", Data::Controller},
    {0xC0, "Program change", Data::Program},    {0xD0, "Channel pressure", Data::Value},
    {0xE0, "Pitch bend", Data::PitchBend},
};

// Expects a message whose length fits its status byte: m[2] is read only for the kinds that carry
// two data bytes.
std::string channelMessage(const ChannelKind& kind, const Bytes& m) {
    const int channel = m[0] & 0x0F;
    const std::string head = std::string(kind.name) + ", " + partOf(channel) + ", ";
    switch (kind.data) {
        case Data::NoteAndValue: return head + noteName(m[1]) + ", " + number(m[2]);
        case Data::Controller: return controlChange(channel, m[1], m[2]);
        case Data::Program: return head + number(m[1]);
        case Data::Value: return head + number(m[1]);
        case Data::PitchBend: {
            // The low seven bits come first and 8192 is the centre: bytes 00 40 give 64 * 128 -
            // 8192 = 0, 7F 7F give +8191 and 00 00 give -8192.
            const int bend = (m[2] << 7 | m[1]) - 8192;
            return head + (bend > 0 ? "+" : "") + number(bend);
        }
    }
    return {};
}

constexpr Named SystemMessages[] = {
    {0xF1, "MTC quarter frame"}, {0xF2, "Song position"}, {0xF3, "Song select"}, {0xF6, "Tune request"},
    {0xF8, "Timing clock"},      {0xFA, "Start"},         {0xFB, "Continue"},    {0xFC, "Stop"},
    {0xFE, "Active sensing"},    {0xFF, "System reset"},
};

// ---- XG parameter changes: F0 43 1n 4C hh mm ll data.. F7

struct XgMessage {
    // The data is a view into the message, which must outlive this struct. value() needs at least
    // one byte: 01 10 gives 1 * 128 + 16 = 144. For a longer run it would read the first byte
    // alone, so valueText() shows such runs in hex.
    int high, mid, low;
    std::span<const std::uint8_t> data;  // one or two bytes, or a longer run
    // One or two data bytes as one number, seven bits a byte, most significant first.
    int value() const { return data.size() == 2 ? data[0] << 7 | data[1] : data[0]; }
    std::string valueText() const {
        return data.size() <= 2 ? number(value()) : hexText(Bytes(data.begin(), data.end()));
    }
};

struct XgCommand {
    int high, mid, low, data;
    const char* text;
};

constexpr XgCommand XgCommands[] = {
    {0x00, 0x00, 0x7E, 0x00, "XG System On"},
    {0x00, 0x00, 0x7F, 0x00, "XG All Parameter Reset"},
    {0x02, 0x01, 0x5A, 0x01, "Variation connection: system"},
    {0x02, 0x01, 0x5A, 0x00, "Variation connection: insertion"},
};

constexpr int VariationPartAddress = 0x5B;
constexpr int MultiPartHigh = 0x08, MonoPolyLow = 0x05;

// The effect blocks by the low addresses they hold, in address order.
struct BlockRange {
    Block block;
    const char* name;
    int end;  // one past its last low address
};
// The search takes the first row whose end lies above the address, so the rows must stay in
// ascending order: 0x1F is Reverb, 0x20 is already Chorus.
constexpr BlockRange BlockRanges[] = {
    {Block::Reverb, "Reverb", 0x20}, {Block::Chorus, "Chorus", 0x40}, {Block::Variation, "Variation", 0x80}};

// Needs exactly two data bytes, the type's MSB and LSB, which effectParameter() checks. A pair the
// catalogue does not list is shown in hex.
std::string effectType(const BlockRange& range, const XgMessage& x) {
    const std::string head = std::string(range.name) + " type ";
    for (const effects::EffectType& type : effects::info(range.block).types)
        if (type.msb == x.data[0] && type.lsb == x.data[1]) return head + std::string(type.text);
    return head + hexText(Bytes(x.data.begin(), x.data.end()));
}

// Reverb, chorus and variation addresses; empty where the catalogue names none.
std::string effectParameter(const XgMessage& x) {
    const auto range = std::find_if(std::begin(BlockRanges), std::end(BlockRanges),
                                    [&](const BlockRange& r) { return x.low < r.end; });
    // An address of 0x80 or more lies past the last range and gets no words here.
    if (range == std::end(BlockRanges) || x.data.size() > 2) return {};
    // Tested before the cells, so that a full two-byte write to the type address is named as an
    // effect type rather than shown as a number.
    if (x.low == effects::info(range->block).typeAddress && x.data.size() == 2) return effectType(*range, x);
    const effects::Cell* cell = effects::cellOf(range->block, x.low);
    if (!cell) return {};
    const std::string head = range->name;
    const std::string value = ", " + x.valueText();
    switch (cell->role) {
        case Role::Parameter: return head + " parameter " + number(cell->parameter) + value;
        case Role::Return: return head + " return" + value;
        case Role::Pan: return head + " pan" + value;
        case Role::SendToReverb: return head + " send to reverb" + value;
        // An empty text makes xgParameter() go on to its plain address and value form.
        case Role::Send: return {};
    }
    return {};
}

// Goes from the most specific reading to the least: whole commands, then effect addresses, then
// the mono/poly switch, then the bare address with its value. An empty result means there was no
// data to show.
std::string xgParameter(const XgMessage& x) {
    for (const XgCommand& c : XgCommands)
        if (c.high == x.high && c.mid == x.mid && c.low == x.low && x.data.size() == 1 && x.data[0] == c.data)
            return c.text;
    if (x.data.empty()) return {};
    if (x.high == effects::EffectHigh && x.mid == effects::EffectMid) {
        // Values from 16 up name no part, so they fall through to the effect parameters.
        if (x.low == VariationPartAddress && x.data.size() == 1 && x.value() < 16)
            return "Variation part: " + partOf(x.value());
        if (std::string text = effectParameter(x); !text.empty()) return text;
    }
    // In this address the middle byte is the part: 08 00 05 with data 00 reads "Mono/Poly mode,
    // part 1: mono".
    if (x.high == MultiPartHigh && x.low == MonoPolyLow && x.mid < 16 && x.data.size() == 1 && x.value() < 2)
        return "Mono/Poly mode, " + partOf(x.mid) + ": " + (x.value() == 0 ? "mono" : "poly");
    const Bytes address{std::uint8_t(x.high), std::uint8_t(x.mid), std::uint8_t(x.low)};
    return "XG parameter " + hexText(address) + ", " + x.valueText();
}

// ---- SysEx

bool isYamaha(const Bytes& m, int deviceHigh, int model) {
    // Nine bytes is the shortest parameter change: seven up to the address, one of data and the
    // closing F7. The mask drops the device number, so 10 to 1F all match a deviceHigh of 0x10.
    return m.size() >= 9 && m[1] == 0x43 && (m[2] & 0xF0) == deviceHigh && m[3] == model && m.back() == 0xF7;
}

// QS300 voice bulk dump, whole or ending after any byte: F0 43 0n 4B 02 7D 11 vv 00 data.. F7.
bool isVoiceDumpOrEdit(const Bytes& m) {
    // The length test must stay first, as it keeps the read of m[8] within the message.
    return m.size() >= 10 && mayBeVoiceDump(std::span(m).first(VoiceHeaderSize)) && m[8] == 0x00 && m.back() == 0xF7;
}

std::string sysEx(const Bytes& m) {
    if (isVoiceDumpOrEdit(m)) return "Voice dump, user voice " + number(m[7]) + ", " + number(int(m.size())) + " bytes";
    if (isYamaha(m, 0x10, 0x4C)) {
        // The data is what remains without the seven leading bytes and the final F7: a nine-byte
        // message leaves one byte, m[7].
        const XgMessage x{m[4], m[5], m[6], std::span(m).subspan(7, m.size() - 8)};
        if (std::string text = xgParameter(x); !text.empty()) return text;
    }
    return "SysEx, " + number(int(m.size())) + " bytes";
}

bool hasDataBytesOnly(const Bytes& m) {
    // The message must not be empty, since the scan starts one past its first byte.
    return std::all_of(m.begin() + 1, m.end(), [](std::uint8_t b) { return b < 0x80; });
}

}  // namespace

std::string messageMeaning(const Bytes& m) {
    if (m.empty()) return "Unknown";
    const int status = m[0];
    if (status == 0xF0) return sysEx(m);
    // The status is tested first, so dataByteCount() is asked about status bytes only. A message
    // too short, too long or with a second status byte inside reads as unknown.
    if (status < 0x80 || m.size() != std::size_t(1 + msg::dataByteCount(status)) || !hasDataBytesOnly(m))
        return "Unknown";
    if (status >= 0xF0) {
        const char* name = nameOf(SystemMessages, status);
        // Status bytes without a row, such as F4 and F5, come back as null.
        return name ? name : "Unknown";
    }
    for (const ChannelKind& kind : ChannelKinds)
        if (kind.kind == (status & 0xF0)) return channelMessage(kind, m);
    return "Unknown";
}

std::string shortHexText(const Bytes& message) {
    if (message.size() <= ShortHexBytes) return hexText(message);
    // Must not exceed ShortHexBytes: only longer messages get here, which keeps the nine-byte copy
    // inside the message.
    constexpr std::size_t Head = 9;  // a dump's header and address
    return hexText(Bytes(message.begin(), message.begin() + Head)) + " \u2026 " + hexText(Bytes{message.back()}) +
           " (" + std::to_string(message.size()) + " bytes)";
}

}  // namespace velto
