/*
 * Keeps a stack of generations: begin replaces it with a single one, next pushes one bred from the
 * liked voices on top, and back pops. breed gives up at the first child makeGood returns nothing
 * for, and only a complete generation is stored, so a failed call leaves the stack as it was.
 */
#include "explore/evolution.h"

#include "explore/breeding.h"
#include "explore/good_voice.h"

namespace velto::explore {

std::optional<Evolution::Generation> Evolution::breed(const Bytes& edited, const std::vector<const Bytes*>& parents,
                                                      const Locks& locks, double strength, RandomSource& random) {
    Generation generation;
    // The list must not be empty: begin puts the edited voice in it, and next returns early when
    // nothing is liked. Both picks may give the same parent.
    auto pick = [&]() -> const Bytes& { return *parents[std::size_t(random.between(0, int(parents.size()) - 1))]; };
    for (Bytes& child : generation.voices) {
        // The first parent's free parameters over the edited voice, half of them from the second.
        const Bytes mixed = merge(merge(edited, pick(), locks, 1.0, random), pick(), locks, 0.5, random);
        auto good = makeGood(mutate(mixed, locks, strength, random), locks);
        if (!good) return std::nullopt;
        child = std::move(*good);
    }
    return generation;
}

bool Evolution::begin(const Bytes& edited, const std::vector<Bytes>& parents, const Locks& locks, double strength,
                      RandomSource& random) {
    std::vector<const Bytes*> all{&edited};
    for (std::size_t i = 0; i < parents.size() && i < MostParents; ++i) all.push_back(&parents[i]);
    auto first = breed(edited, all, locks, strength, random);
    if (!first) return false;
    generations_.assign(1, std::move(*first));
    return true;
}

bool Evolution::next(const Bytes& edited, const Locks& locks, double strength, RandomSource& random) {
    if (!started()) return false;
    std::vector<const Bytes*> liked;
    for (int i = 0; i < Candidates; ++i)
        if (current().liked[std::size_t(i)]) liked.push_back(&current().voices[std::size_t(i)]);
    if (liked.empty()) return false;
    auto bred = breed(edited, liked, locks, strength, random);
    if (!bred) return false;
    // Pushed only after breeding: liked points into the generation on top, and growing the vector
    // may move it.
    generations_.push_back(std::move(*bred));
    return true;
}

bool Evolution::back() {
    if (generations_.size() < 2) return false;
    generations_.pop_back();
    return true;
}

}  // namespace velto::explore
