// Scans 100 MB of random bytes holding a few voice dumps as a bank file: the
// marker scan must stay linear however large the file and wherever the dumps.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "voice/bank_file.h"
#include "voice/syx_file.h"

using namespace velto;

int main() {
    constexpr std::size_t Size = 100u << 20;
    constexpr std::size_t Dumps = 5;
    std::mt19937_64 random(42);
    Bytes file(Size);
    for (std::size_t i = 0; i < Size; i += 8) {
        const std::uint64_t word = random();
        for (std::size_t b = 0; b < 8; ++b) file[i + b] = std::uint8_t(word >> (8 * b));
    }
    // The dumps as SysEx events (F0 83 07 and the dump after its F0), spread out.
    for (std::size_t d = 0; d < Dumps; ++d) {
        const Bytes dump = writeVoiceSyx(int(d), Bytes(VoiceSize, std::uint8_t(d)));
        const std::size_t at = (2 * d + 1) * Size / (2 * Dumps);
        file[at] = 0xF0;
        file[at + 1] = 0x83;
        file[at + 2] = 0x07;
        std::copy(dump.begin() + 1, dump.end(), file.begin() + std::ptrdiff_t(at + 3));
    }
    // A marker in the last bytes would read as a cut-off dump; the test is speed.
    for (std::size_t i = Size - 400; i < Size; ++i) file[i] &= 0x7F;

    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const DumpRead read = scanMidDumps(file, BankVoices);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (!read.complete() || read.dumps.size() != Dumps) {
            std::fprintf(stderr, "bank scan: %zu dumps, %s\n", read.dumps.size(), read.message.c_str());
            return 1;
        }
        best = std::min(best, took.count());
    }
    std::printf("bank.scan_100mb_ms: %.0f ms\n", best);
    return 0;
}
