// The Standard MIDI File read with continuation packets: every dump starts at
// an F0 event of the file and gives 382 data bytes, checksum included.
#include "support/properties.h"

using namespace velto;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const DumpRead read = readSmfDumps(file);
    fuzz::checkRead(read, file);
    for (const FoundDump& dump : read.dumps) {
        FUZZ_CHECK(file[dump.offset] == 0xF0);
        FUZZ_CHECK(fuzz::dataBytes(dump.slotBytes));
    }
    fuzz::checkRoundTrip(read);
    return 0;
}
