#pragma once

// The parameters explore may change: every byte of the voice that a panel
// control edits, both elements of it, each with its range, its kind and the
// lock that holds it. Continuous parameters move and interpolate; discrete
// ones (a wave, a shape, a switch) only ever take one of their values. Everything else of the image (the name, the bytes no
// control edits, a file's checksum byte) explore carries over unchanged.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "voice/param_ranges.h"

namespace velto::explore {

// One lock per panel section (it holds that section in both elements), one
// per element as a whole, and one for the common part (ELEMENT ON/OFF and
// VOLUME).
enum class Lock : std::uint8_t {
    Oscillator,
    Filter,
    FilterEg,
    PitchEg,
    Lfo,
    LfoDepth,
    AmplifierEg,
    KeyScaling,
    Output,
    Element1,
    Element2,
    Common,
};
constexpr int LockCount = int(Lock::Common) + 1;

// The lock's name as the panel prints its section, and as the settings keep it.
std::string_view lockName(Lock lock);
constexpr std::array<Lock, LockCount> AllLocks{Lock::Oscillator, Lock::Filter,   Lock::FilterEg,    Lock::PitchEg,
                                               Lock::Lfo,        Lock::LfoDepth, Lock::AmplifierEg, Lock::KeyScaling,
                                               Lock::Output,     Lock::Element1, Lock::Element2,    Lock::Common};

// Which locks are closed: a mask over the locks.
class Locks {
public:
    bool closed(Lock lock) const { return (bits_ >> int(lock)) & 1u; }
    void set(Lock lock, bool closed) { bits_ = closed ? bits_ | (1u << int(lock)) : bits_ & ~(1u << int(lock)); }
    std::uint32_t bits() const { return bits_; }
    static Locks fromBits(std::uint32_t bits) {
        Locks locks;
        locks.bits_ = bits & ((1u << LockCount) - 1);
        return locks;
    }
    bool operator==(const Locks&) const = default;

private:
    std::uint32_t bits_ = 0;
};

// A bound byte with its range and kind (voice/param_ranges.h), and its lock.
struct Param : ParamRange {
    Lock section;  // Lock::Common for the common part
};

// Every parameter of the common part and of both elements, in address order.
std::span<const Param> params();
// The parameter at an image address; nullptr where explore changes nothing.
const Param* paramAt(int address);
// True when a closed lock holds `param`: its section's, its element's or the common one.
bool held(const Param& param, const Locks& locks);

}  // namespace velto::explore
