#pragma once

// The hill-climber: generations of candidates bred from voices the user
// likes. The first generation comes from the edited voice and the parents
// marked beside it; each later one from the candidates marked as liked.
// Every child is two parents merged half and half, then mutated; locked
// parameters and the name are always the edited voice's.

#include <array>
#include <optional>
#include <vector>

#include "explore/parameters.h"
#include "explore/random_source.h"
#include "midi/bytes.h"

namespace velto::explore {

class Evolution {
public:
    static constexpr int Candidates = 8;
    static constexpr int MostParents = 3;  // besides the edited voice

    // A first generation; false (and nothing changed) when the locks leave no audible child.
    bool begin(const Bytes& edited, const std::vector<Bytes>& parents, const Locks& locks, double strength,
               RandomSource& random);
    // A new generation from the liked candidates; false when none is liked
    // or no audible child can be bred.
    bool next(const Bytes& edited, const Locks& locks, double strength, RandomSource& random);
    // The previous generation again; false at the first.
    bool back();

    bool started() const { return !generations_.empty(); }
    int generation() const { return int(generations_.size()); }  // 1 for the first
    const Bytes& candidate(int index) const { return current().voices.at(std::size_t(index)); }
    bool liked(int index) const { return current().liked.at(std::size_t(index)); }
    void setLiked(int index, bool liked) { generations_.back().liked.at(std::size_t(index)) = liked; }

private:
    struct Generation {
        std::array<Bytes, Candidates> voices;
        std::array<bool, Candidates> liked{};
    };
    const Generation& current() const { return generations_.back(); }
    // A generation from `parents`; none when a child cannot be made audible.
    static std::optional<Generation> breed(const Bytes& edited, const std::vector<const Bytes*>& parents,
                                           const Locks& locks, double strength, RandomSource& random);

    std::vector<Generation> generations_;
};

}  // namespace velto::explore
