// The effect preset parser, for each block: 20 whole numbers with a type
// index in the block's list, which read back the same when written out, or a
// refusal that names the field.
#include <string>
#include <string_view>

#include "effects/preset_file.h"
#include "support/properties.h"

using namespace velto::effects;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (Block block : Blocks) {
        const PresetParse parse = parsePresetFile(block, text);
        if (!parse.parsed()) {
            FUZZ_CHECK(parse.field >= 1 && parse.field <= PresetFields);
            FUZZ_CHECK(parse.message.starts_with("field " + std::to_string(parse.field) + " "));
            continue;
        }
        const PresetValues& values = *parse.values;
        FUZZ_CHECK(parse.field == 0 && parse.message.empty());
        FUZZ_CHECK(std::size_t(values[0]) < info(block).types.size());
        std::string written;
        for (int value : values) {
            FUZZ_CHECK(value >= 0 && value <= PresetValueMax);
            written += std::to_string(value) + "\r\n";
        }
        const PresetParse again = parsePresetFile(block, written);
        FUZZ_CHECK(again.parsed() && *again.values == values);
    }
    return 0;
}
