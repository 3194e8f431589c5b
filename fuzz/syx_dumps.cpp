// The concatenated .syx read: every dump it gives is a whole voice dump of the
// file, slot bytes (checksum included) taken from it unchanged.
#include "support/properties.h"

using namespace velto;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const DumpRead read = readSyxDumps(file);
    fuzz::checkRead(read, file);
    for (const FoundDump& dump : read.dumps) {
        FUZZ_CHECK(size - dump.offset >= DumpSize);
        FUZZ_CHECK(isVoiceDump(file.subspan(dump.offset, DumpSize)));
        FUZZ_CHECK(fuzz::dataBytes(dump.slotBytes));
        FUZZ_CHECK(
            std::equal(dump.slotBytes.begin(), dump.slotBytes.end(), file.begin() + std::ptrdiff_t(dump.offset) + 9));
    }
    fuzz::checkRoundTrip(read);
    return 0;
}
