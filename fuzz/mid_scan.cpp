// The .mid marker scan: each dump lies whole in the file at its marker, and
// the slot takes the file's bytes at the fixed offsets, the checksum byte as
// the file holds it. A bank's scan is the first 32 dumps of a preset's.
#include "support/properties.h"

using namespace velto;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const DumpRead read = scanMidDumps(file);
    fuzz::checkRead(read, file);
    for (const FoundDump& dump : read.dumps) {
        FUZZ_CHECK(file[dump.offset] == 0xF0 && file[dump.offset + 1] == 0x83);
        FUZZ_CHECK(size - dump.offset >= 393);
        FUZZ_CHECK(
            std::equal(dump.slotBytes.begin(), dump.slotBytes.end(), file.begin() + std::ptrdiff_t(dump.offset) + 11));
    }
    const DumpRead bank = scanMidDumps(file, BankVoices);
    fuzz::checkRead(bank, file);
    FUZZ_CHECK(bank.dumps.size() <= BankVoices);
    if (read.complete()) {
        FUZZ_CHECK(bank.complete());
        FUZZ_CHECK(bank.dumps.size() == std::min(read.dumps.size(), BankVoices));
        for (std::size_t i = 0; i < bank.dumps.size(); ++i) FUZZ_CHECK(bank.dumps[i].offset == read.dumps[i].offset);
    }
    fuzz::checkRoundTrip(read);
    return 0;
}
