/*
 * Records how one byte image differs from another and can turn either into the other. The
 * constructor gathers nearby differences into runs and lays each side's bytes end to end in run
 * order, followed by that side's tail. The apply method walks the runs in the same order, so runs
 * and bytes must stay in step.
 */
#include "history/image_change.h"

#include <algorithm>

namespace velto {

namespace {
// Runs this close together are kept as one: a run's own entry costs more
// than the few unchanged bytes between.
constexpr std::size_t JoinGap = 4;
}  // namespace

// Sizes and addresses are held in 16 bits, so an image must be shorter than 65536 bytes.
ImageChange::ImageChange(const Bytes& before, const Bytes& after)
    : sizeBefore_(std::uint16_t(before.size())), sizeAfter_(std::uint16_t(after.size())) {
    const std::size_t common = this->common();
    std::size_t at = 0;
    while (at < common) {
        if (before[at] == after[at]) {
            ++at;
            continue;
        }
        // With a JoinGap of 4, differences at 10 and 14 make one run of 5 bytes, while 10 and 15
        // make two runs.
        std::size_t end = at + 1, lastDiffering = at;
        while (end < common && end - lastDiffering <= JoinGap) {
            if (before[end] != after[end]) lastDiffering = end;
            ++end;
        }
        const std::size_t length = lastDiffering + 1 - at;
        runs_.push_back({std::uint16_t(at), std::uint16_t(length)});
        before_.insert(before_.end(), before.begin() + long(at), before.begin() + long(at + length));
        after_.insert(after_.end(), after.begin() + long(at), after.begin() + long(at + length));
        at = lastDiffering + 1;
    }
    before_.insert(before_.end(), before.begin() + long(common), before.end());
    after_.insert(after_.end(), after.begin() + long(common), after.end());
    runs_.shrink_to_fit();
    before_.shrink_to_fit();
    after_.shrink_to_fit();
}

bool ImageChange::touches(int address) const {
    if (address >= common()) return resizes() && address < std::max(sizeBefore_, sizeAfter_);
    return std::any_of(runs_.begin(), runs_.end(), [address](const Run& run) {
        return address >= run.address && address < run.address + run.length;
    });
}

int ImageChange::lastAddress() const { return runs_.empty() ? -1 : runs_.back().address + runs_.back().length - 1; }

void ImageChange::apply(Bytes& image, Side side) const {
    const Bytes& bytes = side == Side::Before ? before_ : after_;
    // Bytes outside the runs stay as they stand, so the image must be the other side's; its tail
    // is cut here before this side's is added.
    image.resize(common());
    std::size_t from = 0;
    for (const Run& run : runs_) {
        std::copy_n(bytes.begin() + long(from), run.length, image.begin() + run.address);
        from += run.length;
    }
    image.insert(image.end(), bytes.begin() + long(from), bytes.end());
}

std::size_t ImageChange::bytesHeld() const {
    return sizeof(*this) + runs_.capacity() * sizeof(Run) + before_.capacity() + after_.capacity();
}

}  // namespace velto
