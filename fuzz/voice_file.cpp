// Which reader a bank or preset file goes through: a .mid by the marker scan,
// and by its MIDI structure where the scan finds no voice dump; a .syx
// message by message. The answer is always one reader's own, cut to the limit.
#include "voice/voice_reading.h"
#include "support/properties.h"

using namespace velto;

namespace {

void checkSame(const DumpRead& read, const DumpRead& reader, std::size_t limit) {
    FUZZ_CHECK(read.complete() == reader.complete());
    FUZZ_CHECK(read.dumps.size() == std::min(reader.dumps.size(), limit));
    for (std::size_t i = 0; i < read.dumps.size(); ++i) {
        FUZZ_CHECK(read.dumps[i].offset == reader.dumps[i].offset);
        FUZZ_CHECK(read.dumps[i].slotBytes == reader.dumps[i].slotBytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    for (const std::size_t limit : {BankVoices, std::numeric_limits<std::size_t>::max()}) {
        const DumpRead mid = readVoiceFile(file, VoiceFileKind::Mid, limit);
        fuzz::checkRead(mid, file);
        const DumpRead scan = scanMidDumps(file, limit);
        if (scan.status != ReadStatus::NoVoiceDump) checkSame(mid, scan, limit);
        else if (const DumpRead structure = readSmfDumps(file); structure.complete()) checkSame(mid, structure, limit);
        else FUZZ_CHECK(!mid.complete());

        const DumpRead syx = readVoiceFile(file, VoiceFileKind::Syx, limit);
        fuzz::checkRead(syx, file);
        checkSame(syx, readSyxDumps(file), limit);
    }
    return 0;
}
