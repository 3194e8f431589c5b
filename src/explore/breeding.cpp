/*
 * Makes a new voice by copying one and rewriting the parameters no lock holds. randomise, mutate,
 * merge and the blend under both morphs each give eachFree a rule for one parameter's value;
 * eachFree passes over the held ones, clamps the value to the parameter's range and writes it.
 */
#include "explore/breeding.h"

#include <algorithm>
#include <cmath>

namespace velto::explore {

namespace {

void write(Bytes& voice, const Param& param, int value) {
    if (std::size_t(param.address) < voice.size()) voice[std::size_t(param.address)] = std::uint8_t(value);
}

// A copy of `voice` with each free parameter set to `valueFor(param)`.
template <typename ValueFor>
Bytes eachFree(const Bytes& voice, const Locks& locks, ValueFor valueFor) {
    Bytes result = voice;
    for (const Param& param : params())
        if (!held(param, locks)) write(result, param, std::clamp(valueFor(param), param.low, param.high));
    return result;
}

// Another value of a discrete parameter, each as likely.
int otherValue(const Param& param, int value, RandomSource& random) {
    // Draws from one value fewer and steps over the current one: in a range of 0 to 3 with value
    // 1, a draw of 0, 1 or 2 gives 0, 2 or 3.
    const int drawn = random.between(param.low, param.high - 1);
    return drawn >= value ? drawn + 1 : drawn;
}

Bytes blend(const std::array<const Bytes*, 4>& corners, const std::array<double, 4>& weights, int nearest,
            const Locks& locks) {
    return eachFree(*corners[0], locks, [&](const Param& param) {
        if (param.kind == ParamKind::Discrete) return valueOf(*corners[std::size_t(nearest)], param);
        double sum = 0;
        for (std::size_t i = 0; i < corners.size(); ++i)
            if (weights[i] != 0) sum += weights[i] * valueOf(*corners[i], param);
        return int(std::lround(sum));
    });
}

}  // namespace

int valueOf(const Bytes& voice, const Param& param) {
    const int byte = std::size_t(param.address) < voice.size() ? voice[std::size_t(param.address)] : 0;
    return std::clamp(byte, param.low, param.high);
}

Bytes randomise(const Bytes& voice, const Locks& locks, RandomSource& random) {
    return eachFree(voice, locks, [&](const Param& param) { return random.between(param.low, param.high); });
}

Bytes mutate(const Bytes& voice, const Locks& locks, double strength, RandomSource& random) {
    return eachFree(voice, locks, [&](const Param& param) {
        const int value = valueOf(voice, param);
        if (!random.chance(strength)) return value;
        if (param.kind == ParamKind::Discrete) return otherValue(param, value, random);
        // At strength 0.2 a range of 0 to 127 gives lround(25.4) = 25 either way. The floor of 1
        // lets a narrow range move at all; eachFree clamps a sum that leaves the range.
        const int reach = std::max(1, int(std::lround(strength * (param.high - param.low))));
        return value + random.between(-reach, reach);
    });
}

Bytes merge(const Bytes& voice, const Bytes& other, const Locks& locks, double weight, RandomSource& random) {
    return eachFree(voice, locks, [&](const Param& param) {
        return random.chance(weight) ? valueOf(other, param) : valueOf(voice, param);
    });
}

Bytes morph(const Bytes& voice, const Bytes& other, const Locks& locks, double position) {
    const double t = std::clamp(position, 0.0, 1.0);
    // The last two corners only fill the array: their weight is 0 and nearest is 0 or 1, so blend
    // takes no value from them.
    return blend({&voice, &other, &voice, &voice}, {1 - t, t, 0, 0}, t < 0.5 ? 0 : 1, locks);
}

Bytes morph(const std::array<const Bytes*, 4>& corners, const Locks& locks, double x, double y) {
    x = std::clamp(x, 0.0, 1.0);
    y = std::clamp(y, 0.0, 1.0);
    const std::array<double, 4> weights{(1 - x) * (1 - y), x * (1 - y), (1 - x) * y, x * y};
    // At x 0.7 and y 0.2 the nearest corner is 1 + 0 = 1, top right, whose weight is 0.7 * 0.8 =
    // 0.56.
    return blend(corners, weights, (x < 0.5 ? 0 : 1) + (y < 0.5 ? 0 : 2), locks);
}

}  // namespace velto::explore
