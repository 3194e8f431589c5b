#include "midi/frame_clock.h"

#include <algorithm>

namespace velto {

namespace {
constexpr long long NanosPerSecond = 1'000'000'000;
}

void FrameClock::cycle(std::uint32_t firstFrame, TimePoint began, std::uint32_t sampleRate) {
    rate_ = std::max<std::uint32_t>(sampleRate, 1);
    newest_ = count_ == 0 ? 0 : (newest_ + 1) % Remembered;
    seen_[newest_] = {firstFrame, began};
    count_ = std::min(count_ + 1, Remembered);
    start_ = began;
    for (int k = 0; k < count_; ++k) {
        // Frames counted modulo 2^32: the difference is right across the wrap.
        const auto since = static_cast<std::int32_t>(firstFrame - seen_[k].firstFrame);
        const auto carried = seen_[k].began + std::chrono::nanoseconds(since * NanosPerSecond / rate_);
        start_ = std::min(start_, carried);
    }
}

long long FrameClock::framesUntil(TimePoint moment) const {
    // An hour either way is as good as never for a cycle, and keeps the product in range.
    constexpr long long Hour = 3600 * NanosPerSecond;
    const long long nanos = std::clamp<long long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(moment - start_).count(), -Hour, Hour);
    const long long scaled = nanos * rate_;
    return scaled >= 0 ? scaled / NanosPerSecond : -((-scaled + NanosPerSecond - 1) / NanosPerSecond);
}

TimePoint FrameClock::momentOf(std::uint32_t offset) const {
    return start_ + std::chrono::nanoseconds(static_cast<long long>(offset) * NanosPerSecond / rate_);
}

}  // namespace velto
