#include "midi/frame_clock.h"

#include <algorithm>

namespace velto {

namespace {
constexpr long long NanosPerSecond = 1'000'000'000;
constexpr long long LineFramesKept = 3600;  // seconds of frames
}  // namespace

void FrameClock::cycle(std::uint32_t firstFrame, TimePoint began, std::uint32_t sampleRate) {
    rate_ = std::max<std::uint32_t>(sampleRate, 1);
    const bool first = count_ == 0;
    // Frames counted modulo 2^32: the difference is right across the wrap.
    const long long advanced = first ? 0 : static_cast<std::int32_t>(firstFrame - seen_[newest_].firstFrame);
    newest_ = first ? 0 : (newest_ + 1) % Remembered;
    seen_[newest_] = {firstFrame, began};
    count_ = std::min(count_ + 1, Remembered);
    frames_ += advanced;
    const TimePoint measured = measuredStart(firstFrame);
    start_ = lineMoment_ + framesToTime(frames_ - lineFrame_);
    // Until a few cycles are known the measure is the best there is.
    if (count_ < Remembered) return startLineAt(measured);
    if (frames_ - lineFrame_ > LineFramesKept * rate_) startLineAt(start_);  // keeps the products in range
    followMeasure(measured, framesToTime(advanced));
}

TimePoint FrameClock::measuredStart(std::uint32_t firstFrame) const {
    TimePoint earliest = seen_[newest_].began;
    for (int k = 0; k < count_; ++k) {
        const auto since = static_cast<std::int32_t>(firstFrame - seen_[k].firstFrame);
        earliest = std::min(earliest, seen_[k].began + framesToTime(since));
    }
    return earliest;
}

Duration FrameClock::framesToTime(long long frames) const {
    return std::chrono::duration_cast<Duration>(std::chrono::nanoseconds(frames * NanosPerSecond / rate_));
}

void FrameClock::followMeasure(TimePoint measured, Duration sinceLastCycle) {
    const Duration apart = measured - start_;
    Duration move{};
    // The measure earlier than the line: the server's frames run ahead of it.
    if (apart < -FramesAhead || apart > FramesBehind) {
        move = apart;
    } else if (apart > Band || apart < -Band) {
        const Duration beyond = apart > Duration{} ? apart - Band : apart + Band;
        const Duration most = sinceLastCycle * SlewPpm / 1'000'000;
        move = std::clamp(beyond, -most, most);
    }
    if (move != Duration{}) startLineAt(start_ + move);
}

void FrameClock::startLineAt(TimePoint moment) {
    lineFrame_ = frames_;
    lineMoment_ = moment;
    start_ = moment;
}

long long FrameClock::framesUntil(TimePoint moment) const {
    // An hour either way is as good as never for a cycle, and keeps the product in range.
    constexpr long long Hour = 3600 * NanosPerSecond;
    const long long nanos = std::clamp<long long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(moment - start_).count(), -Hour, Hour);
    const long long scaled = nanos * rate_;
    return scaled >= 0 ? scaled / NanosPerSecond : -((-scaled + NanosPerSecond - 1) / NanosPerSecond);
}

TimePoint FrameClock::momentOf(std::uint32_t offset) const { return start_ + framesToTime(offset); }

}  // namespace velto
