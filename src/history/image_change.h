#pragma once

// What one edit changed in a byte image, kept as the bytes that differ rather
// than as copies of the image: the runs of changed bytes within the length
// both sides have, and, where the length changed, the bytes past it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "midi/bytes.h"

namespace velto {

class ImageChange {
public:
    enum class Side { Before, After };

    // The change that turns `before` into `after`.
    ImageChange(const Bytes& before, const Bytes& after);
    ImageChange() = default;

    bool empty() const { return runs_.empty() && sizeBefore_ == sizeAfter_; }
    bool resizes() const { return sizeBefore_ != sizeAfter_; }
    bool touches(int address) const;
    // The highest address that changed within the common length; -1 for none.
    int lastAddress() const;
    // Turns the image of the other side into the image of `side`.
    void apply(Bytes& image, Side side) const;
    // The memory this change holds, its own size included.
    std::size_t bytesHeld() const;

private:
    struct Run {
        std::uint16_t address, length;
    };
    std::uint16_t common() const { return sizeBefore_ < sizeAfter_ ? sizeBefore_ : sizeAfter_; }

    std::vector<Run> runs_;
    // Each side's bytes of the runs in order, then its bytes past the common length.
    Bytes before_, after_;
    std::uint16_t sizeBefore_ = 0, sizeAfter_ = 0;
};

}  // namespace velto
