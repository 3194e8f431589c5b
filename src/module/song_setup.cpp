/*
 * Lays out a song set-up as timed messages and writes them as a MIDI file, for the export dialog's
 * SongSetup or one the command line builds from a bank file. Messages are first put in the order
 * the module needs, then each gets the first tick at which the wire is free and the module has
 * rested. The tempo fixes how long a tick lasts, so the same messages fall on other ticks at
 * another tempo.
 */
#include "module/song_setup.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "controls/exit_status.h"
#include "midi/messages.h"
#include "midi/output_queue.h"
#include "voice/file_io.h"
#include "voice/voice_reading.h"
#include "voice/bank.h"
#include "voice/syx_file.h"

namespace velto {

namespace {

// The DIN wire and the module's rests, as the output queue paces them by default.
const Pacing DinWire{};

// 120 gives 500000 and 70 gives 857143, rounded. The slowest tempo, 20, gives 3000000, which fits
// the three bytes of a MIDI tempo event.
int microsecondsPerQuarter(int beatsPerMinute) { return int(std::lround(60'000'000.0 / beatsPerMinute)); }

// System On comes first because it resets what the others set. The voices come before the
// selections that make parts play them.
std::vector<Bytes> messagesInOrder(const SongSetup& setup) {
    std::vector<Bytes> messages{msg::xgSystemOn()};
    for (const BankVoice& voice : setup.voices) messages.push_back(writeVoiceSyx(voice.slot, voice.image));
    messages.insert(messages.end(), setup.effects.begin(), setup.effects.end());
    messages.insert(messages.end(), setup.parts.begin(), setup.parts.end());
    messages.insert(messages.end(), setup.partSelections.begin(), setup.partSelections.end());
    return messages;
}

}  // namespace

std::optional<int> songTempoOf(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over after the number is refused too, so "120 " and "12.5" are no tempo.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < MinSongTempo || value > MaxSongTempo) return std::nullopt;
    return value;
}

// Times are kept exact as nanoseconds times SongDivision, so that a tick is
// microsecondsPerQuarter * 1000 of them.
SongTimeline songSetupTimeline(const SongSetup& setup) {
    // At 120 beats a minute this is 500000000: a tick lasts 1041666.67 ns, which whole nanoseconds
    // could not hold.
    const long long tickLength = microsecondsPerQuarter(setup.beatsPerMinute) * 1000LL;
    const auto scaled = [](Duration d) {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count() * SongDivision;
    };
    // Rounds up, so no message starts before the rest ahead of it is over.
    const auto tickAtOrAfter = [tickLength](long long time) {
        return std::uint32_t((time + tickLength - 1) / tickLength);
    };
    SongTimeline timeline{{}, 0};
    long long earliest = 0;
    for (Bytes& message : messagesInOrder(setup)) {
        const std::uint32_t tick = tickAtOrAfter(earliest);
        // Counted from the tick the message really starts on, not from `earliest`, so the time
        // added by rounding up is carried into the next start.
        const long long leaves = tick * tickLength + scaled(wireTime(message.size(), DinWire));
        // Overwritten for each message, so the last one's stays; the rest after it is not counted.
        timeline.endTick = tickAtOrAfter(leaves);
        earliest = leaves + scaled(restAfter(message, DinWire));
        timeline.messages.push_back({tick, std::move(message)});
    }
    return timeline;
}

Bytes writeSongSetup(const SongSetup& setup) {
    const SongTimeline timeline = songSetupTimeline(setup);
    // The tempo event uses the same rounded figure as the timeline, so a tick lasts as long in
    // playback as it did in the reckoning.
    return writeMidiFile(timeline.messages, {SongDivision, microsecondsPerQuarter(setup.beatsPerMinute)},
                         timeline.endTick);
}

int songSetupCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    SongSetup setup;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != "--tempo") {
            files.push_back(arguments[i]);
            continue;
        }
        // Steps past the value so that it is not taken for a file name. With --tempo as the last
        // argument there is no value, and the usage message follows.
        const auto tempo = i + 1 < arguments.size() ? songTempoOf(arguments[++i]) : std::nullopt;
        if (!tempo) {
            err << "velto song-setup: --tempo takes a whole number of beats a minute from " << MinSongTempo << " to "
                << MaxSongTempo << '\n';
            return ExitUsage;
        }
        setup.beatsPerMinute = *tempo;
    }
    if (files.size() != 2) {
        err << "velto song-setup: name a bank file and the .mid to write\n";
        return ExitUsage;
    }
    const std::string& bankPath = files[0];
    const std::string& target = files[1];
    const FileBytes file = readFileBytes(bankPath);
    if (!file.error.empty()) {
        err << "velto song-setup: " << bankPath << ": " << file.error << '\n';
        return ExitProblem;
    }
    const DumpRead read = readVoiceFile(file.bytes, voiceFileKind(bankPath), BankVoices);
    // A bank read only in part ends the command here, before the target is touched.
    if (!read.complete()) {
        err << "velto song-setup: " << bankPath << ": " << read.message << '\n';
        return ExitProblem;
    }
    // Voices are numbered from 0 in the order they were found. Effects and parts stay empty, so
    // System On's values hold for them.
    for (const FoundDump& dump : read.dumps)
        setup.voices.push_back(
            {int(setup.voices.size()), Bytes(dump.slotBytes.begin(), dump.slotBytes.begin() + VoiceSize)});
    setup.partSelections = msg::userVoiceSelection(0, 0);
    if (const std::string error = writeFileBytes(target, writeSongSetup(setup)); !error.empty()) {
        err << "velto song-setup: " << target << ": " << error << '\n';
        return ExitProblem;
    }
    out << target << ": " << setup.voices.size() << " voices at " << setup.beatsPerMinute << " bpm written\n";
    return ExitSuccess;
}

}  // namespace velto
