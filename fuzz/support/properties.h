#pragma once

// What every reader must hold to on any input, checked by the fuzz targets.
// A broken property aborts, so libFuzzer keeps the input as a crash.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "voice/bank_file.h"
#include "voice/dump_format.h"
#include "voice/smf_sysex.h"
#include "voice/syx_file.h"

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace velto::fuzz {

inline bool dataBytes(std::span<const std::uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b < 0x80; });
}

// A read either gives whole dumps in file order, each with 381 image bytes of
// 7 bits and one checksum byte, or nothing and a message.
inline void checkRead(const DumpRead& read, std::span<const std::uint8_t> file) {
    if (!read.complete()) {
        FUZZ_CHECK(read.dumps.empty());
        FUZZ_CHECK(!read.message.empty());
        FUZZ_CHECK(read.where <= file.size());
        return;
    }
    FUZZ_CHECK(!read.dumps.empty());
    for (std::size_t i = 0; i < read.dumps.size(); ++i) {
        const FoundDump& dump = read.dumps[i];
        FUZZ_CHECK(dump.slotBytes.size() == DumpSlotBytes);
        FUZZ_CHECK(dataBytes(std::span(dump.slotBytes).first(VoiceSize)));
        FUZZ_CHECK(dump.offset < file.size());
        FUZZ_CHECK(i == 0 || dump.offset > read.dumps[i - 1].offset);
    }
}

// The voices found, written back as a bank in both file kinds, read back the
// same, and every dump written passes the checksum check.
inline void checkRoundTrip(const DumpRead& read) {
    constexpr std::size_t MostVoices = 8;  // enough to show the layout; keeps runs fast
    std::vector<BankVoice> voices;
    for (std::size_t i = 0; i < std::min(read.dumps.size(), MostVoices); ++i)
        voices.push_back({int(i), Bytes(read.dumps[i].slotBytes.begin(), read.dumps[i].slotBytes.begin() + VoiceSize)});
    if (voices.empty()) return;

    const Bytes mid = writeBankMidi(voices);
    const Bytes syx = writeBankSyx(voices);
    for (const DumpRead& back : {scanMidDumps(mid, BankVoices), readSmfDumps(mid), readSyxDumps(syx)}) {
        FUZZ_CHECK(back.complete());
        FUZZ_CHECK(back.dumps.size() == voices.size());
        for (std::size_t i = 0; i < voices.size(); ++i)
            FUZZ_CHECK(std::equal(voices[i].image.begin(), voices[i].image.end(), back.dumps[i].slotBytes.begin()));
    }
    for (std::size_t at = 0; at < syx.size(); at += DumpSize)
        FUZZ_CHECK(dumpChecksumValid(std::span(syx).subspan(at, DumpSize)));
}

}  // namespace velto::fuzz
