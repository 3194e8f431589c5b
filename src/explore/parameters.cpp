/*
 * Joins each parameter range of the voice to the lock that holds it, and answers questions about
 * the result. The table is built from paramRanges on first use and then kept, and params and
 * paramAt both hand out views into it. held then combines a parameter's section lock with the lock
 * of its element.
 */
#include "explore/parameters.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "voice/knobs.h"

namespace velto::explore {

namespace {

struct SectionLock {
    std::string_view section;  // as the address map names it
    Lock lock;
};

// The address map's sections, grouped as the panel's lockable sections: the
// key scaling frame holds the FEG and AEG knobs and both break-point curves.
constexpr SectionLock SectionLocks[] = {
    {"OSCILLATOR", Lock::Oscillator},
    {"FILTER", Lock::Filter},
    {"FILTER EG", Lock::FilterEg},
    {"PITCH EG", Lock::PitchEg},
    {"LFO", Lock::Lfo},
    {"LFO DEPTH", Lock::LfoDepth},
    {"AMPLIFIER EG", Lock::AmplifierEg},
    {"SCALING", Lock::KeyScaling},
    {"FEG", Lock::KeyScaling},
    {"AEG", Lock::KeyScaling},
    {"OUTPUT", Lock::Output},
    {"ELEMENT ON/OFF", Lock::Common},
};

Lock lockOf(const VoiceParam& row) {
    if (row.address < CommonEnd) return Lock::Common;
    // A knob's section comes from the knob table, other bindings carry their own. Either name must
    // appear in SectionLocks, or building the table throws.
    const std::string_view section = row.binding == Binding::Knob ? knobAt(row.address)->section : row.section;
    for (const auto& entry : SectionLocks)
        if (entry.section == section) return entry.lock;
    throw std::logic_error("a bound parameter outside every lockable section");
}

std::vector<Param> buildParams() {
    std::vector<Param> all;
    for (const ParamRange& range : paramRanges()) all.push_back({range, lockOf(*range.row)});
    return all;
}

// Built once and never changed afterwards, so pointers from paramAt and the span from params stay
// good while the program runs.
const std::vector<Param>& table() {
    static const std::vector<Param> all = buildParams();
    return all;
}

}  // namespace

std::string_view lockName(Lock lock) {
    // Indexed by the value of Lock, so the names must keep the order of the enum.
    constexpr std::array<std::string_view, LockCount> names{"OSCILLATOR", "FILTER",    "FILTER EG",    "PITCH EG",
                                                            "LFO",        "LFO DEPTH", "AMPLIFIER EG", "KEY SCALING",
                                                            "OUTPUT",     "ELEMENT 1", "ELEMENT 2",    "COMMON"};
    return names.at(std::size_t(lock));
}

std::span<const Param> params() { return table(); }

const Param* paramAt(int address) {
    for (const Param& param : table())
        if (param.address == address) return &param;
    return nullptr;
}

// Either lock is enough: a filter parameter with element 1 is held by Filter or by Element2. A
// parameter with any other element number depends on its section's lock alone.
bool held(const Param& param, const Locks& locks) {
    if (locks.closed(param.section)) return true;
    if (param.element == 0) return locks.closed(Lock::Element1);
    if (param.element == 1) return locks.closed(Lock::Element2);
    return false;
}

}  // namespace velto::explore
