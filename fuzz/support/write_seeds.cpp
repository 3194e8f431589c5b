// Writes the seed corpus of each fuzz target into DIR/<target>/, from the
// same fixture generator the tests use.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/dump_fixtures.h"
#include "support/preset_fixtures.h"

using namespace velto;
using namespace velto::test;

namespace {

// One corpus file. The bytes go unchanged to `name` inside the folder `target`, so of two seeds
// that share both, only the later one would remain.
struct Seed {
    std::string target;
    std::string name;
    Bytes bytes;
};

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::vector<Seed> seeds() {
    const auto dumps = fixtureDumps(3);
    const Bytes xgOn{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
    const Bytes bank = bankMid(33);
    // Three dumps in one track, each handed over differently: the first two as packets, with sizes
    // 100 and 391, the third as a single event.
    const Bytes packets = smfFile({trackChunk(
        joined({noteEvents(3), sysExPackets(dumps[0], 100), sysExPackets(dumps[1], 391), sysExEvent(dumps[2])}))});
    const Bytes twoTracks = smfFile({trackChunk(joined({textEvent("bank"), sysExEvent(dumps[0])})),
                                     trackChunk(joined({noteEvents(4), sysExEvent(dumps[1])}))});
    // Overwrites bytes 0 to 8 with F0 to F8 and leaves the rest. The fixed-offset read starts at
    // byte 9, so it still finds the voice although the header is gone.
    Bytes nineJunk = dumps[0];
    for (int i = 0; i < 9; ++i) nineJunk[std::size_t(i)] = std::uint8_t(0xF0 + i);
    // The first of the 20 values is the type index, here 9, which a block accepts only if its type
    // list is longer than that.
    const std::array<int, 20> delay{9, 7150, 500, 63, 63, 63, 63, 63, 63, 63, 64, 64, 63, 63, 63, 63, 63, 63, 63, 40};
    const std::array<int, 20> hall{1, 10, 5, 20, 52, 60, 37, 63, 63, 30, 64, 64, 63, 63, 3, 63, 63, 63, 63, 40};

    std::vector<Seed> all;
    for (const char* target : {"mid_scan", "smf_dumps", "voice_file"}) {
        all.push_back({target, "bank33.mid", bank});
        all.push_back({target, "preset2.mid", bankMid(2)});
        all.push_back({target, "packets.mid", packets});
        all.push_back({target, "two_tracks.mid", twoTracks});
        all.push_back({target, "truncated.mid", Bytes(bank.begin(), bank.begin() + 2000)});
        all.push_back({target, "junk_around.mid", joined({junk(600, 1), bankMid(1), junk(600, 2)})});
    }
    all.push_back({"syx_voice", "voice.syx", dumps[0]});
    all.push_back({"syx_voice", "nine_junk.syx", nineJunk});
    // 300 bytes are fewer than the 391 that the fixed-offset read needs (9 + 382), so this seed
    // takes the refusal path.
    all.push_back({"syx_voice", "short.syx", Bytes(dumps[0].begin(), dumps[0].begin() + 300)});
    all.push_back({"voice_file", "bank3.syx", concatenatedSyx(3)});
    all.push_back({"syx_dumps", "bank3.syx", concatenatedSyx(3)});
    // Puts short messages and a stray 00 byte around the dumps, so dump offsets are not multiples
    // of the dump size.
    all.push_back({"syx_dumps", "mixed.syx", joined({xgOn, dumps[0], {0x00}, xgOn, dumps[1]})});
    all.push_back({"syx_dumps", "truncated.syx", joined({dumps[0], Bytes(dumps[1].begin(), dumps[1].begin() + 100)})});
    all.push_back({"preset_file", "hall.rev", text(presetText(hall, "\r\n"))});
    all.push_back({"preset_file", "hall_lf.rev", text(presetText(hall, "\n", 5))});
    all.push_back({"preset_file", "delay.var", text(presetText(delay, "\r\n", 4) + "trailing words\r\n")});
    // At most four numbers, too few for the 20 a preset needs.
    all.push_back({"preset_file", "short.chr", text("1, 2, 3\r\n4")});
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    for (const Seed& seed : seeds()) {
        const auto folder = std::filesystem::path(argv[1]) / seed.target;
        // Seeds share folders, so this is called again for one that exists, which is not an error.
        std::filesystem::create_directories(folder);
        // Binary mode keeps the line endings and MIDI bytes as they are. The temporary stream
        // closes at the end of the statement.
        std::ofstream(folder / seed.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(seed.bytes.data()), std::streamsize(seed.bytes.size()));
    }
    return 0;
}
