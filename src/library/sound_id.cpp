/*
 * Brings a voice to the library's fixed length and derives its identity as a SHA-256 hash.
 */
#include "library/sound_id.h"

#include <nettle/sha2.h>

#include <algorithm>

#include "voice/address_map.h"

namespace velto {

Bytes libraryImage(std::span<const std::uint8_t> voice) {
    Bytes image(VoiceSize, 0);
    // Short input keeps its zero padding; long input is cut.
    std::copy_n(voice.begin(), std::min<std::size_t>(voice.size(), VoiceSize), image.begin());
    return image;
}

SoundId soundOf(std::span<const std::uint8_t> image) {
    // Leaving out the first NameSize bytes gives voices that differ only there the same id.
    const auto sound = image.subspan(std::min<std::size_t>(NameSize, image.size()));
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, sound.size(), sound.data());
    SoundId id;
    sha256_digest(&context, id.size(), id.data());
    return id;
}

}  // namespace velto
