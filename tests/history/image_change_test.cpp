/*
 * Checks that a change built from two byte images turns either one into the other. A ramp image is
 * the start, and edited, cut or lengthened copies of it are the results. What the change reports
 * about itself is then held against those bytes and lengths, along with a ceiling on the memory it
 * holds.
 */
#include "history/image_change.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using Side = ImageChange::Side;

// Values wrap at 128, so address 0x89 (137) holds 9 and 0x100 (256) holds 0; an edit has to write
// another value there to count as a change.
Bytes counting(std::size_t size) {
    Bytes image(size);
    for (std::size_t i = 0; i < size; ++i) image[i] = std::uint8_t(i % 128);
    return image;
}

Bytes with(Bytes image, std::initializer_list<std::pair<int, int>> bytes) {
    for (auto [address, value] : bytes) image[std::size_t(address)] = std::uint8_t(value);
    return image;
}

// Each change turns either side into the other, and keeps little beyond the bytes that differ.
TEST(ImageChange, TurnsEitherSideIntoTheOther) {
    const Bytes start = counting(381);
    const struct {
        const char* what;
        Bytes after;
        int last;          // the highest changed address within both lengths
        std::size_t most;  // the most memory the change may hold
    } cases[] = {
        {"equal", start, -1, 96},
        {"one byte", with(start, {{0x89, 1}}), 0x89, 100},
        {"bytes far apart", with(start, {{0x10, 1}, {0x100, 2}}), 0x100, 110},
        {"bytes close together join", with(start, {{0x10, 1}, {0x13, 2}}), 0x13, 110},
        {"shorter", Bytes(start.begin(), start.begin() + 221), -1, 96 + 160},
        {"longer and changed", with(counting(382), {{0, 9}}), 0, 100},
        {"empty", Bytes{}, -1, 96 + 381},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageChange change(start, c.after);
        EXPECT_EQ(change.empty(), c.after == start);
        EXPECT_EQ(change.resizes(), c.after.size() != start.size());
        EXPECT_EQ(change.lastAddress(), c.last);
        EXPECT_LE(change.bytesHeld(), c.most);
        Bytes image = start;
        change.apply(image, Side::After);
        EXPECT_EQ(image, c.after);
        // Goes back from the image just made, so bytes that After lacks must come out of the
        // change itself: 160 of them when 381 are cut to 221.
        change.apply(image, Side::Before);
        EXPECT_EQ(image, start);
    }
}

TEST(ImageChange, TouchesTheChangedBytesAndThoseALengthChangeAddsOrTakes) {
    const Bytes start = counting(381);
    const ImageChange byte(start, with(start, {{0x0B, 3}}));
    EXPECT_TRUE(byte.touches(0x0B));
    EXPECT_FALSE(byte.touches(0x0C));
    // The cut takes addresses 221 to 380: 220 is the last one kept, and 381 lies past the end of
    // both images.
    const ImageChange cut(start, Bytes(start.begin(), start.begin() + 221));
    EXPECT_FALSE(cut.touches(220));
    EXPECT_TRUE(cut.touches(221));
    EXPECT_TRUE(cut.touches(380));
    EXPECT_FALSE(cut.touches(381));
}

}  // namespace
}  // namespace velto
