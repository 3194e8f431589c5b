/*
 * Feeds texts to parsePresetFile for the reverb, chorus and variation blocks and checks both
 * outcomes: twenty values with no bad field, or a refusal that carries a field number and a
 * message. Accepted texts mostly come from presetText, which lays out Hall as it stands or with a
 * few values changed; refused ones are mostly typed out. Field numbers count from 1 and array
 * indices from 0, so field 1 is values[0], the type index, which must lie in the block's own list.
 */
#include "effects/preset_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/preset_fixtures.h"

namespace velto::effects {
namespace {

using test::presetText;

// The first value, 1, is a type index the reverb list holds, so a test can change one other entry
// and still have a valid type.
constexpr PresetValues Hall{1, 10, 5, 20, 52, 60, 37, 63, 63, 30, 64, 64, 63, 63, 3, 63, 63, 63, 63, 40};

TEST(PresetFile, ReadsTwentyFieldsByCommasOrLineEnds) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"CR LF", presetText(Hall, "\r\n")},
        {"LF", presetText(Hall, "\n")},
        {"CR", presetText(Hall, "\r")},
        {"commas, five to a line", presetText(Hall, "\r\n", 5)},
        {"blanks and tabs", " 1 ,\t10\t,5 , 20\n52,60,37,63,63,30,64,64,63,63,3,63,63,63,63, 40 "},
        {"a sign", "+1,10,5,20,52,60,37,63,63,30,64,64,63,63,3,63,63,63,63,+40"},
        {"anything after field 20", presetText(Hall, "\r\n") + "junk, -5, words\r\n"},
        {"a field 21 on the same line", "1,10,5,20,52,60,37,63,63,30,64,64,63,63,3,63,63,63,63,40,x"},
        {"no line end at the end", "1,10,5,20,52,60,37,63,63,30,64,64,63,63,3,63,63,63,63,40"},
    };
    for (const Case& c : cases) {
        const PresetParse parse = parsePresetFile(Block::Reverb, c.text);
        // Stops the test on a refusal, because the next check dereferences parse.values.
        ASSERT_TRUE(parse.parsed()) << c.what << ": " << parse.message;
        EXPECT_EQ(*parse.values, Hall) << c.what;
        EXPECT_EQ(parse.field, 0) << c.what;
    }
}

TEST(PresetFile, VariationValuesGoUpTo7150UnheldByAnyKnob) {
    PresetValues delay = Hall;
    delay[0] = 9;
    delay[1] = 7150;
    delay[5] = 500;  // beyond its knob's 127: the knob holds it within its bounds when set
    const PresetParse parse = parsePresetFile(Block::Variation, presetText(delay));
    ASSERT_TRUE(parse.parsed()) << parse.message;
    EXPECT_EQ(type(Block::Variation, (*parse.values)[0]).text, "Delay LCR");
    EXPECT_EQ((*parse.values)[1], 7150);
    EXPECT_EQ((*parse.values)[5], 500);
}

TEST(PresetFile, TypeIndexMustLieInTheBlocksList) {
    struct Case {
        Block block;
        int index;
        bool fits;
    };
    const Case cases[] = {
        {Block::Reverb, 11, true},  {Block::Reverb, 12, false},   {Block::Chorus, 11, true},
        {Block::Chorus, 12, false}, {Block::Variation, 43, true}, {Block::Variation, 44, false},
    };
    for (const Case& c : cases) {
        PresetValues values = Hall;
        values[0] = c.index;
        const PresetParse parse = parsePresetFile(c.block, presetText(values));
        EXPECT_EQ(parse.parsed(), c.fits) << c.index;
        // A refused index is one past the end of its list, so 12 must give "types 0 to 11" and 44
        // "types 0 to 43".
        if (!c.fits) {
            EXPECT_EQ(parse.field, 1);
            EXPECT_NE(parse.message.find("types 0 to " + std::to_string(c.index - 1)), std::string::npos)
                << parse.message;
        }
    }
}

TEST(PresetFile, RefusesAMalformedFileNamingTheField) {
    std::string word = presetText(Hall, "\n");
    // The first "52" in the text is field 5, as fields 1 to 4 read 1, 10, 5 and 20. A change to
    // Hall that puts those digits earlier would move the expected field.
    word.replace(word.find("52"), 2, "abc");
    struct Case {
        const char* what;
        std::string text;
        int field;
        const char* says;
    };
    // The earliest bad field is the one reported, even when later ones are missing: "1,2,-3,4"
    // stops at field 3, not at the absent field 5, and "12,1,2" is refused for its type rather
    // than for its missing field 4.
    const Case cases[] = {
        {"empty", "", 1, "field 1 is missing: the file holds 0 of the 20 fields"},
        {"too few fields", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19\r\n", 20,
         "field 20 is missing: the file holds 19 of the 20 fields"},
        {"a word", word, 5, "field 5 \"abc\" is not a whole number"},
        {"a negative number", "1,2,-3,4", 3, "field 3 \"-3\" is negative"},
        {"a decimal number", "1,2.5", 2, "field 2 \"2.5\" is not a whole number"},
        {"two numbers in a field", "1,2 3", 2, "field 2 \"2 3\" is not a whole number"},
        {"an empty field", "1,,3", 2, "field 2 is empty"},
        {"a blank line", "1\r\n\r\n2", 2, "field 2 is empty"},
        {"a lone sign", "1,-,3", 2, "field 2 \"-\" is not a whole number"},
        {"a huge number", "1,99999999999999999999", 2, "is larger than 16383"},
        {"a type index out of range", "12,1,2", 1, "field 1 (12) is no reverb type"},
        {"garbage glued to field 20", "1,10,5,20,52,60,37,63,63,30,64,64,63,63,3,63,63,63,63,40garbage", 20,
         "field 20 \"40garbage\" is not a whole number"},
    };
    for (const Case& c : cases) {
        const PresetParse parse = parsePresetFile(Block::Reverb, c.text);
        EXPECT_FALSE(parse.parsed()) << c.what;
        EXPECT_EQ(parse.field, c.field) << c.what;
        // Looks for a part of the message, since some cases give just a piece of it, such as "is
        // larger than 16383".
        EXPECT_NE(parse.message.find(c.says), std::string::npos) << c.what << ": " << parse.message;
    }
}

}  // namespace
}  // namespace velto::effects
