// The explore operations over the parameter table: locks and the name hold,
// every result is valid, well formed and audible, morph ends are their
// sources, and a seed gives its voice again.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "explore/breeding.h"
#include "explore/evolution.h"
#include "explore/good_voice.h"
#include "midi/messages.h"
#include "voice/address_map.h"
#include "voice/dump_format.h"
#include "voice/voice_image.h"

namespace velto::explore {
namespace {

// Builds the element at offset 0 and then the one at ElementSize, so both halves of the image are
// filled before it is copied out.
Bytes initVoice() {
    VoiceImage image;
    image.buildInitVoice(0, true);
    image.buildInitVoice(ElementSize, true);
    return image.initVoice;
}

// A voice made at random that keeps the rules, with the bytes no control
// edits at random too and a name of its own.
Bytes someVoice(RandomSource& random, std::size_t size = VoiceSize) {
    Bytes voice = initVoice();
    // Fills just the name and the bytes that have no Param; the parameters get their values from
    // randomise below. Noise in the uneditable bytes lets expectHeld notice a result that resets
    // them.
    for (int a = 0; a < VoiceSize; ++a)
        if (a < NameSize || !paramAt(a)) voice[std::size_t(a)] = std::uint8_t(random.between(0, 127));
    auto good = makeGood(randomise(voice, {}, random), {});
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failure here is recorded
    // but does not stop the lines after it.
    EXPECT_TRUE(good);
    // The voice is mended at VoiceSize first and lengthened afterwards, so a longer image ends in
    // zero bytes.
    good->resize(size, 0);
    return *good;
}

Locks someLocks(RandomSource& random) {
    // Each lock is one bit, and the upper bound, (1 << LockCount) - 1, is the mask with all of
    // them closed.
    return Locks::fromBits(std::uint32_t(random.between(0, (1 << LockCount) - 1)));
}

// What a result may not change: the name, the bytes no control edits, every
// parameter a closed lock holds; and its length.
void expectHeld(const Bytes& before, const Bytes& after, const Locks& locks) {
    // The loop indexes both images up to the first one's size, so unequal lengths must end the
    // helper here. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t a = 0; a < before.size(); ++a) {
        const Param* param = paramAt(int(a));
        // No Param means the name or a byte no control edits, which must stay whatever the locks
        // say. That test comes first because held needs a real parameter to look at.
        if (!param || held(*param, locks)) {
            ASSERT_EQ(before[a], after[a]) << "address " << a;
        }
    }
}

void expectGood(const Bytes& voice) {
    EXPECT_TRUE(valid(voice));
    EXPECT_TRUE(wellFormed(voice));
    EXPECT_TRUE(audible(voice));
}

TEST(ExploreParams, EveryBoundByteOfBothElementsAndTheCommonPartIsAParameter) {
    // 47 + 3 + 16 makes 66 parameters for an element; with the two common ones at 0x0B and 0x0C
    // the table holds 2 + 132 = 134.
    EXPECT_EQ(params().size(), 2u + 2 * 66);  // 47 knobs, bank, wave, sync, 16 scaling bytes per element
    EXPECT_EQ(paramAt(0x00), nullptr);        // the name
    EXPECT_EQ(paramAt(0x0A), nullptr);
    EXPECT_EQ(paramAt(0x3F), nullptr);
    EXPECT_EQ(paramAt(0xDD), nullptr);
    struct Case {
        int address, low, high;
        ParamKind kind;
        Lock section;
        // Counts from 0, so Lock::Element2 goes with element 1; -1 marks a common parameter, which
        // belongs to neither element.
        int element;
    } cases[] = {
        {0x0B, 1, 3, ParamKind::Discrete, Lock::Common, -1},
        {0x0C, 0, 127, ParamKind::Continuous, Lock::Common, -1},
        {0x3E, 0, 127, ParamKind::Discrete, Lock::Oscillator, 0},
        {0x8D, 0, 1, ParamKind::Discrete, Lock::Oscillator, 1},
        {0x6D, 0, 63, ParamKind::Continuous, Lock::FilterEg, 0},
        {0x44, 0, 2, ParamKind::Discrete, Lock::Lfo, 0},
        {0x7F, 0, 6, ParamKind::Discrete, Lock::KeyScaling, 0},
        {0xB1, 0, 127, ParamKind::Continuous, Lock::KeyScaling, 1},
        {0x69, 57, 71, ParamKind::Continuous, Lock::KeyScaling, 0},
        {0xD9, 0, 127, ParamKind::Continuous, Lock::AmplifierEg, 1},
        {0x76, 0, 127, ParamKind::Continuous, Lock::Output, 0},
        {0x50, 0, 3, ParamKind::Continuous, Lock::PitchEg, 0},
        {0x4A, 0, 15, ParamKind::Continuous, Lock::LfoDepth, 0},
        {0x5F, 0, 7, ParamKind::Continuous, Lock::Filter, 0},
    };
    for (const Case& c : cases) {
        const Param* param = paramAt(c.address);
        ASSERT_NE(param, nullptr) << c.address;
        EXPECT_EQ(param->low, c.low) << c.address;
        EXPECT_EQ(param->high, c.high) << c.address;
        EXPECT_EQ(param->kind, c.kind) << c.address;
        EXPECT_EQ(param->section, c.section) << c.address;
        EXPECT_EQ(param->element, c.element) << c.address;
    }
}

TEST(ExploreLocks, ASectionHoldsItInBothElementsAnElementHoldsAllOfIt) {
    Locks locks;
    locks.set(Lock::Filter, true);
    // 0x60 and 0xB0 are the same parameter in the two elements, 0x50 apart, so one section lock
    // holds both. 0x6D belongs to the separate FilterEg section and stays free.
    EXPECT_TRUE(held(*paramAt(0x60), locks));
    EXPECT_TRUE(held(*paramAt(0xB0), locks));
    EXPECT_FALSE(held(*paramAt(0x6D), locks));
    // Clears the Filter lock, which would otherwise still hold 0x60 and hide whether Element2
    // leaves element 1 free.
    locks = {};
    locks.set(Lock::Element2, true);
    EXPECT_FALSE(held(*paramAt(0x60), locks));
    EXPECT_TRUE(held(*paramAt(0xB0), locks));
    EXPECT_TRUE(held(*paramAt(0x8D), locks));
    EXPECT_FALSE(held(*paramAt(0x0C), locks));
    locks.set(Lock::Common, true);
    EXPECT_TRUE(held(*paramAt(0x0B), locks));
    EXPECT_TRUE(held(*paramAt(0x0C), locks));
}

// 10,000 of each, on voices of every length the editor holds, with random locks.
TEST(ExploreRules, RandomiseAndMutateHoldLocksAndNameAndMakeOnlyGoodVoices) {
    // The fixed seed makes each execution draw the same voices, locks and strengths, so the run
    // number in a failure is enough to find the case again.
    RandomSource random(20261221);
    const std::size_t sizes[] = {VoiceSize, DumpSlotBytes, ElementsEnd};
    for (int run = 0; run < 10000; ++run) {
        const Bytes source = someVoice(random, sizes[run % 3]);
        const Locks locks = someLocks(random);
        const double strength = random.between(1, 100) / 100.0;
        // A brace list is evaluated from left to right, so randomise draws from the shared source
        // before mutate does. Swapping the two would change the voices of all later runs.
        for (const Bytes& made : {randomise(source, locks, random), mutate(source, locks, strength, random)}) {
            auto good = makeGood(made, locks);
            // The source is audible, and what its locks hold of it still is.
            ASSERT_TRUE(good) << "run " << run;
            // The mended voice is compared with the source, not with the raw result, so mending
            // too has to respect the locks.
            expectHeld(source, *good, locks);
            expectGood(*good);
            Bytes sealed = *good;
            sealChecksum(sealed, 5);
            // Only images of this length are sent as a dump here. The sizes rotate with run % 3,
            // so a third of the runs get this far.
            if (sealed.size() == DumpSlotBytes) {
                EXPECT_TRUE(dumpChecksumValid(msg::voiceDump(5, sealed, sealed.size())));
                EXPECT_TRUE(isVoiceDump(msg::voiceDump(5, sealed, sealed.size())));
            }
        }
    }
}

TEST(ExploreRules, MergeTakesEachFreeParameterFromOneOfTheTwo) {
    RandomSource random(7);
    for (int run = 0; run < 2000; ++run) {
        const Bytes a = someVoice(random), b = someVoice(random);
        const Locks locks = someLocks(random);
        const Bytes merged = explore::merge(a, b, locks, random.unit(), random);
        // The first voice is the base: the name, the uneditable bytes and the locked parameters
        // come from a, even where b differs.
        expectHeld(a, merged, locks);
        // This has to look at the result before makeGood, since mending may write a value that
        // neither parent has, such as a raised level.
        for (const Param& param : params())
            ASSERT_TRUE(merged[std::size_t(param.address)] == a[std::size_t(param.address)] ||
                        merged[std::size_t(param.address)] == b[std::size_t(param.address)]);
        auto good = makeGood(merged, locks);
        ASSERT_TRUE(good);
        expectGood(*good);
    }
    RandomSource again(7);
    const Bytes a = someVoice(again), b = someVoice(again);
    // At weight 0 the whole image equals a. At weight 1 only the parameters can be compared with
    // b, because the name and the uneditable bytes remain those of a.
    EXPECT_EQ(explore::merge(a, b, {}, 0.0, again), a);
    const Bytes whole = explore::merge(a, b, {}, 1.0, again);
    for (const Param& param : params()) EXPECT_EQ(whole[std::size_t(param.address)], b[std::size_t(param.address)]);
}

TEST(ExploreRules, MutateMovesAboutItsShareOfParametersByAtMostItsShareOfTheRange) {
    RandomSource random(11);
    const Bytes source = someVoice(random);
    for (double strength : {0.05, 0.25, 0.6}) {
        int moved = 0, chances = 0;
        for (int run = 0; run < 400; ++run) {
            // Each run starts from the same source, so moves do not add up from run to run and the
            // limit below applies to a single mutation.
            const Bytes made = mutate(source, {}, strength, random);
            for (const Param& param : params()) {
                const int before = source[std::size_t(param.address)], after = made[std::size_t(param.address)];
                ++chances;
                if (after == before) continue;
                ++moved;
                if (param.kind == ParamKind::Continuous) {
                    // For a range of 0 to 127 at strength 0.25 the limit is lround(31.75) = 32.
                    // For 0 to 3 at 0.05 the rounded share is 0, and the floor of 1 still lets the
                    // parameter move.
                    ASSERT_LE(std::abs(after - before),
                              std::max(1, int(std::lround(strength * (param.high - param.low)))));
                }
            }
        }
        // Continuous ones drawing no move now and then, the share moved stays below the strength.
        const double share = double(moved) / chances;
        // With 400 runs over 134 parameters there are 53,600 chances for each strength. At 0.25
        // the share moved has to lie between 0.15 and 0.2625.
        EXPECT_LE(share, strength * 1.05) << strength;
        EXPECT_GE(share, strength * 0.6) << strength;
    }
}

TEST(ExploreRules, ASeedMakesTheSameVoiceAgain) {
    RandomSource voices(3);
    const Bytes source = someVoice(voices);
    Locks locks;
    locks.set(Lock::Oscillator, true);
    // Two separate sources with one seed must give equal voices, which they can do only if
    // randomise takes its chance from the source passed in.
    RandomSource first(99), second(99), other(100);
    const Bytes once = randomise(source, locks, first);
    EXPECT_EQ(randomise(source, locks, second), once);
    EXPECT_NE(randomise(source, locks, other), once);
}

TEST(ExploreRules, MendingRaisesWhatIsFreeAndRefusesWhatTheLocksKeepSilent) {
    Bytes silent = initVoice();
    silent[0x0B] = 1;    // element 1 alone
    silent[0x76] = 0;    // its LEVEL
    silent[0x3D] = 1;    // bank 1 ...
    silent[0x3E] = 125;  // ... "No Wave"
    silent[0xC6] = 0;    // element 2's LEVEL
    EXPECT_FALSE(audible(silent));
    // With nothing locked, element 1 is repaired in place: its level and its wave change, and the
    // element switch stays at 1.
    auto mended = makeGood(silent, {});
    ASSERT_TRUE(mended);
    EXPECT_EQ((*mended)[0x76], LevelFloor);
    EXPECT_EQ((*mended)[0x3E], 122);  // "Buzzin", the nearest wave below
    EXPECT_EQ((*mended)[0x0B], 1);
    expectGood(*mended);

    Locks locks;
    locks.set(Lock::Element1, true);
    mended = makeGood(silent, locks);  // element 1 cannot sound: element 2 alone is switched on and mended
    ASSERT_TRUE(mended);
    EXPECT_EQ((*mended)[0x0B], 2);
    EXPECT_EQ((*mended)[0xC6], LevelFloor);
    expectHeld(silent, *mended, locks);

    locks.set(Lock::Common, true);  // and now ELEMENT ON/OFF holds element 1 alone
    // Element1 keeps the level at 0 and Common keeps the switch at 1, so no free byte can bring
    // sound and makeGood returns nothing.
    EXPECT_FALSE(makeGood(silent, locks));
}

TEST(ExploreRules, TheLevelRuleAndTheBreakPointOrderHold) {
    Bytes voice = initVoice();
    voice[0x88] = 40;
    voice[0x89] = 70;
    voice[0x61] = 90;  // break point 1 past 2
    auto good = makeGood(voice, {});
    ASSERT_TRUE(good);
    // The byte at 0x89 may not exceed the one at 0x88, so 70 comes down to 40.
    EXPECT_EQ((*good)[0x89], 40);
    // The range stops before 0x65, so it covers the four break points. They must come back in
    // rising order, with the 90 that was written first now third.
    EXPECT_EQ(Bytes(good->begin() + 0x61, good->begin() + 0x65), (Bytes{48, 72, 90, 96}));
}

TEST(ExploreMorph, TheEndsAreTheSourcesAndDiscreteParametersSwitchHalfWay) {
    RandomSource random(5);
    const Bytes a = someVoice(random), b = someVoice(random);
    EXPECT_EQ(morph(a, b, {}, 0.0), a);
    const Bytes end = morph(a, b, {}, 1.0);
    for (const Param& param : params()) EXPECT_EQ(end[std::size_t(param.address)], b[std::size_t(param.address)]);
    expectHeld(a, end, {});  // the name and the bytes no control edits stay the edited voice's

    // Both voices start as copies of a, so only the two bytes set below differ between them.
    Bytes c = a, d = a;
    c[0x3E] = 10, d[0x3E] = 20;  // a wave: discrete
    c[0x60] = 40, d[0x60] = 80;  // CUTOFF: continuous
    EXPECT_EQ(morph(c, d, {}, 0.49)[0x3E], 10);
    EXPECT_EQ(morph(c, d, {}, 0.5)[0x3E], 20);
    // A quarter of the way from 40 to 80 is 40 + 0.25 * 40 = 50.
    EXPECT_EQ(morph(c, d, {}, 0.25)[0x60], 50);
    Locks locks;
    locks.set(Lock::Filter, true);
    EXPECT_EQ(morph(c, d, locks, 1.0)[0x60], 40);
}

TEST(ExploreMorph, ThePadsCornersAreItsFourVoices) {
    RandomSource random(6);
    const Bytes v[4] = {someVoice(random), someVoice(random), someVoice(random), someVoice(random)};
    const std::array<const Bytes*, 4> corners{&v[0], &v[1], &v[2], &v[3]};
    // Pairs of x and y in the order of the corners array: the second voice lies at x = 1 and the
    // third at y = 1.
    const double at[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        const Bytes corner = morph(corners, {}, at[i][0], at[i][1]);
        for (const Param& param : params())
            EXPECT_EQ(corner[std::size_t(param.address)], v[i][std::size_t(param.address)]) << i;
    }
    Bytes c[4] = {v[0], v[0], v[0], v[0]};
    for (int i = 0; i < 4; ++i) c[i][0x60] = std::uint8_t(20 * (i + 1));  // 20, 40, 60, 80
    // In the middle each corner weighs a quarter: (20 + 40 + 60 + 80) / 4 = 50.
    EXPECT_EQ(morph({&c[0], &c[1], &c[2], &c[3]}, {}, 0.5, 0.5)[0x60], 50);
}

TEST(ExploreEvolve, GenerationsBreedFromTheLikedKeepTheLocksAndGoBack) {
    RandomSource random(8);
    const Bytes edited = someVoice(random);
    const std::vector<Bytes> parents{someVoice(random), someVoice(random), someVoice(random)};
    Locks locks;
    locks.set(Lock::AmplifierEg, true);
    locks.set(Lock::Element2, true);
    Evolution evolution;
    EXPECT_FALSE(evolution.next(edited, locks, 0.2, random));  // nothing bred yet
    ASSERT_TRUE(evolution.begin(edited, parents, locks, 0.2, random));
    EXPECT_EQ(evolution.generation(), 1);
    std::set<Bytes> distinct;
    for (int i = 0; i < Evolution::Candidates; ++i) {
        // The locked bytes have to be those of the edited voice, although the candidates are bred
        // from parents with other values there.
        expectHeld(edited, evolution.candidate(i), locks);
        expectGood(evolution.candidate(i));
        distinct.insert(evolution.candidate(i));
    }
    EXPECT_GT(distinct.size(), 4u);
    // Copied now, because the next generation replaces the candidates and back must bring this one
    // up again.
    const Bytes first = evolution.candidate(0);
    EXPECT_FALSE(evolution.next(edited, locks, 0.2, random));  // none liked
    evolution.setLiked(2, true);
    evolution.setLiked(5, true);
    ASSERT_TRUE(evolution.next(edited, locks, 0.2, random));
    // The refused call above does not count as a generation, so this is the second and not the
    // third.
    EXPECT_EQ(evolution.generation(), 2);
    for (int i = 0; i < Evolution::Candidates; ++i) {
        EXPECT_FALSE(evolution.liked(i));
        expectHeld(edited, evolution.candidate(i), locks);
        expectGood(evolution.candidate(i));
    }
    // Going back restores the likes along with the candidates, and a second back fails because the
    // first generation has none before it.
    ASSERT_TRUE(evolution.back());
    EXPECT_EQ(evolution.candidate(0), first);
    EXPECT_TRUE(evolution.liked(2));
    EXPECT_FALSE(evolution.back());
}

}  // namespace
}  // namespace velto::explore
