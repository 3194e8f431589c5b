/*
 * Guards the two wave name tables, the start-up list derived from them and the choice of list by
 * bank number. Positions count from zero and act as the stored wave numbers, so a name that moves
 * would mislabel voices.
 */
#include "voice/wave_lists.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace velto {
namespace {

int occurrences(const WaveList& list, std::string_view name) {
    // Compares whole names, so "Sine" does not count towards "Sine Wave".
    return static_cast<int>(std::count(list.begin(), list.end(), name));
}

TEST(WaveLists, EveryPositionHoldsAName) {
    // An array given too few initialisers still compiles and leaves empty names at its end; this
    // loop would find them.
    for (const WaveList* list : {&waves::bank0, &waves::bank1})
        for (std::string_view name : *list) EXPECT_FALSE(name.empty());
}

TEST(WaveLists, PositionsTheVoicesUse) {
    EXPECT_EQ(waves::bank0[0], "Sine");
    EXPECT_EQ(waves::bank0[95], "Saw Lead");
    EXPECT_EQ(waves::bank0[98], "Moog Bass");
    EXPECT_EQ(waves::bank0[89], "Violin");
    EXPECT_EQ(waves::bank0[127], "Bottles");
    EXPECT_EQ(waves::bank1[0], "Click");
    EXPECT_EQ(waves::bank1[40], "Sine Wave");
    EXPECT_EQ(waves::bank1[123], "No Wave");
    EXPECT_EQ(waves::bank1[126], "NoiseLoop");
    EXPECT_EQ(waves::bank1[127], "No Wave");
}

TEST(WaveLists, NamesKeepTheirTrailingBlankAndSpelling) {
    // The blank and the odd spellings are part of the expected data, so trimming or correcting a
    // table entry fails here.
    EXPECT_EQ(waves::bank0[9], "SD Rock M ");
    EXPECT_EQ(waves::bank1[9], "Horse Steps ");
    EXPECT_EQ(waves::bank0[27], "Splash Cynbal");
    EXPECT_EQ(waves::bank0[117], "Picolo");
    EXPECT_EQ(waves::bank1[11], "Squeeks");
}

// The counts of repeated names, as the module's lists have them, check the
// tables position by position against their source.
TEST(WaveLists, RepeatedNames) {
    EXPECT_EQ(occurrences(waves::bank1, "Sine Wave"), 30);
    EXPECT_EQ(occurrences(waves::bank0, "Sine Wave"), 7);
    EXPECT_EQ(occurrences(waves::bank0, "Analog Clave"), 3);
    EXPECT_EQ(occurrences(waves::bank1, "Click"), 3);
    EXPECT_EQ(occurrences(waves::bank1, "No Wave"), 4);
}

TEST(WaveLists, StartupListDiffersFromBank0OnlyAtViolin2) {
    const WaveList startup = waves::startup();
    EXPECT_EQ(startup[89], "Violin 2");
    EXPECT_EQ(waves::bank0[89], "Violin");
    for (int i = 0; i < WavesPerBank; ++i) {
        // Position 89 is the one intended difference and is checked above.
        if (i != 89) {
            EXPECT_EQ(startup[i], waves::bank0[i]) << "position " << i;
        }
    }
}

TEST(WaveLists, OnlyBank1SelectsTheSecondList) {
    // Addresses are compared, so forBank has to return the shared table itself, not a copy.
    EXPECT_EQ(&waves::forBank(1), &waves::bank1);
    EXPECT_EQ(&waves::forBank(0), &waves::bank0);
    // Bank 2 has no list of its own and falls back to bank0.
    EXPECT_EQ(&waves::forBank(2), &waves::bank0);
}

}  // namespace
}  // namespace velto
