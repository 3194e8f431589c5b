#include <gtest/gtest.h>

#include "effects/catalogue.h"
#include "midi/messages.h"
#include "shell/message_text.h"

namespace velto {
namespace {

Bytes effect(int low, std::initializer_list<int> data) { return msg::xgParameter(0x02, 0x01, low, data); }
Bytes dumpOf(int voice, std::size_t dataBytes) { return msg::voiceDump(voice, Bytes(382, 0x11), dataBytes); }

struct MeaningCase {
    Bytes message;
    const char* meaning;
};

TEST(MessageMeaning, NamesWhatTheEditorSendsAndReceives) {
    const MeaningCase cases[] = {
        // the longest edit, of AMPLIFIER EG LEVEL2 of element 2, to user voice 4
        {dumpOf(4, 0xD9 + 1), "Voice dump, user voice 4, 228 bytes"},
        {dumpOf(31, 382), "Voice dump, user voice 31, 392 bytes"},
        {{0x90, 60, 100}, "Note On, part 1, C3, 100"},
        {{0x9F, 0, 1}, "Note On, part 16, C-2, 1"},
        {{0x81, 61, 0}, "Note Off, part 2, C#3, 0"},
        {{0xA0, 127, 5}, "Key pressure, part 1, G8, 5"},
        {{0xB2, 91, 40}, "Control change, part 3, 91 (reverb send), 40"},
        {{0xB0, 0, 63}, "Control change, part 1, 0 (bank select MSB), 63"},
        {{0xB0, 65, 64}, "Control change, part 1, 65 (portamento), 64"},
        {{0xB0, 20, 1}, "Control change, part 1, 20, 1"},
        {{0xC0, 4}, "Program change, part 1, 4"},
        {{0xD4, 9}, "Channel pressure, part 5, 9"},
        {{0xE0, 0x00, 0x40}, "Pitch bend, part 1, 0"},
        {{0xE0, 0x7F, 0x7F}, "Pitch bend, part 1, +8191"},
        {{0xE0, 0x00, 0x00}, "Pitch bend, part 1, -8192"},
        {{0xB1, 123, 0}, "All Notes Off, part 2"},
        {{0xB0, 120, 0}, "All Sound Off, part 1"},
        {{0xF8}, "Timing clock"},
        {{0xFA}, "Start"},
        {{0xFC}, "Stop"},
        {{0xF2, 0x10, 0x00}, "Song position"},
        {msg::xgSystemOn(), "XG System On"},
        {msg::xgAllParameterReset(), "XG All Parameter Reset"},
        {msg::variationConnection(true), "Variation connection: system"},
        {msg::variationConnection(false), "Variation connection: insertion"},
        {effect(0x5B, {6}), "Variation part: part 7"},
        {msg::monoPolyPart1(true), "Mono/Poly mode, part 1: mono"},
        {msg::monoPolyPart1(false), "Mono/Poly mode, part 1: poly"},
        {effects::typeMessage(effects::Block::Reverb, 1), "Reverb type Hall1"},
        {effects::typeMessage(effects::Block::Reverb, 11), "Reverb type Basement"},
        {effects::typeMessage(effects::Block::Chorus, 10), "Chorus type Flanger2"},
        {effects::typeMessage(effects::Block::Variation, 36), "Variation type Phaser2"},
        {effects::typeMessage(effects::Block::Variation, 43), "Variation type Thru"},
        {effect(0x00, {0x7E, 0x00}), "Reverb type 7E 00"},  // no such type in the catalogue
        {effect(0x05, {40}), "Reverb parameter 4, 40"},
        {effect(0x0C, {64}), "Reverb return, 64"},
        {effect(0x0D, {63}), "Reverb pan, 63"},
        {effect(0x2E, {64}), "Chorus send to reverb, 64"},
        {effect(0x34, {2}), "Chorus parameter 15, 2"},
        {msg::xgParameter14(2, 1, 0x42, 7150), "Variation parameter 1, 7150"},
        {msg::xgParameter14(2, 1, 0x46, 300), "Variation parameter 3, 300"},
        {effect(0x70, {100}), "Variation parameter 11, 100"},
        {effect(0x56, {63}), "Variation return, 63"},
        {effect(0x5C, {3}), "XG parameter 02 01 5C, 3"},  // an effect address the panels do not edit
        {msg::xgParameter(0x08, 0x02, 0x07, {90}), "XG parameter 08 02 07, 90"},
    };
    for (const auto& c : cases) EXPECT_EQ(messageMeaning(c.message), c.meaning) << hexText(c.message);
}

TEST(MessageMeaning, FallsBackToPlainWordsForWhatItCannotRead) {
    const MeaningCase cases[] = {
        {{}, "Unknown"},
        {{0x40, 0x10}, "Unknown"},                                             // data bytes under a running status
        {{0x90, 60}, "Unknown"},                                               // a note without its velocity
        {{0x90, 60, 100, 1}, "Unknown"},                                       // a byte too many
        {{0x90, 0x90, 100}, "Unknown"},                                        // a status byte among the data
        {{0xF4}, "Unknown"},                                                   // undefined system message
        {{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, "SysEx, 6 bytes"},              // General MIDI on
        {{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00}, "SysEx, 8 bytes"},  // no F7
        {{0xF0, 0x43, 0x00, 0x4B, 0x02, 0x7D, 0x12, 0x00, 0x00, 0x01, 0xF7}, "SysEx, 11 bytes"},  // not a user voice
        {{0xF0, 0x43, 0x10, 0x4B, 0x02, 0x7D, 0x11, 0x00, 0xF7}, "SysEx, 9 bytes"},               // another model
    };
    for (const auto& c : cases) EXPECT_EQ(messageMeaning(c.message), c.meaning) << hexText(c.message);
}

TEST(ShortHexText, KeepsShortMessagesWholeAndCutsLongSysExShort) {
    EXPECT_EQ(shortHexText(msg::xgSystemOn()), "F0 43 10 4C 00 00 7E 00 F7");
    Bytes sixteen(16, 0x01);
    EXPECT_EQ(shortHexText(sixteen), hexText(sixteen));
    const Bytes dump = msg::voiceDump(4, Bytes(381, 0x11), 0xD9 + 1);
    EXPECT_EQ(shortHexText(dump), "F0 43 00 4B 02 7D 11 04 00 \u2026 F7 (228 bytes)");
    EXPECT_EQ(shortHexText({}), "");
}

}  // namespace
}  // namespace velto
