// The fixed-offset .syx read: it gives the file's bytes 9 to 390 exactly when
// the file holds them and the image among them is voice data.
#include "support/properties.h"

using namespace velto;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const DumpRead read = readSyxVoice(file);
    fuzz::checkRead(read, file);
    const bool readable = size >= 391 && fuzz::dataBytes(file.subspan(9, VoiceSize));
    FUZZ_CHECK(read.complete() == readable);
    if (readable) {
        FUZZ_CHECK(read.dumps.size() == 1);
        FUZZ_CHECK(std::equal(read.dumps[0].slotBytes.begin(), read.dumps[0].slotBytes.end(), file.begin() + 9));
    }
    fuzz::checkRoundTrip(read);
    return 0;
}
