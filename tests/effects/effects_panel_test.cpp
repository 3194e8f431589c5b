/*
 * Drives the effect lists, knobs and menu items directly and checks the messages that reach a
 * recorded output, along with captions, bounds and check marks. Choosing a type sends one message
 * and renews the block's captions; for the variation block it can also set knob bounds, which may
 * move a knob without sending it. Turning a knob sends its value at once. The panel keeps its
 * state between steps, so several tests go through sequences of types to show that earlier choices
 * leave nothing wrong behind.
 */
#include "effects/effects_panel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/recording_port.h"

namespace velto {
namespace {

using effects::Block;
using Sent = std::vector<std::string>;

// The text is the low address followed by one or two data bytes, so "5A 01" puts 01 at address 5A.
std::string xg(const std::string& addressAndData) { return "F0 43 10 4C 02 01 " + addressAndData + " F7"; }

// The panel after start-up, with the output open so that it records.
class EffectsPanelTest : public ::testing::Test {
protected:
    // Declared first because the link, and through it the panel, refer to it and must be destroyed
    // before it.
    test::RecordingOutput out;
    MidiLink midi{out};
    Label knobValue{"127"};
    Session session;
    EffectsPanel fx{midi, session, knobValue};

    void SetUp() override {
        out.open();
        fx.fillAndSelectTypes();
        fx.systemEffectItem.setChecked(true);  // start-up checks "SystemFX" once the port is open
        // Start-up has sent the three types by now; clearing here lets each test see only its own
        // messages.
        out.sent.clear();
    }

    // Moves the knob to `value` from elsewhere and returns what that last move sent.
    Sent turn(KnobControl& knob, int value) {
        // Starting from another position makes the last call a real change even if the knob
        // already had the value. A turn to 0 on a 0-127 knob goes to 127 first, and that message
        // is dropped. A value outside the range starts from the lowest end and is then held at the
        // limit.
        knob.setValue(value == knob.lowest() ? knob.highest() : knob.lowest());
        out.sent.clear();
        knob.setValue(value);
        return out.take();
    }

    // Finds the type by its list text, so tests do not depend on indexes. FAIL() returns only from
    // this helper: the test is marked as failed but its remaining lines still run.
    void selectVariation(std::string_view text) {
        const auto& items = fx.variationList.items();
        for (int i = 0; i < int(items.size()); ++i)
            if (items[i] == text) return fx.variationList.select(i);
        FAIL() << "no variation type " << text;
    }

    // The messages sent to one low address, as hex text.
    Sent sentTo(int low) {
        // Controller messages have three bytes, so the length is checked before index 6 is read.
        // The record itself is not emptied.
        Sent matching;
        for (const Bytes& message : out.sent)
            if (message.size() > 6 && message[6] == low) matching.push_back(hexText(message));
        return matching;
    }
};

TEST_F(EffectsPanelTest, BuildsTheKnobsOfEachGridWithTheirDesignBounds) {
    std::vector<int> fxMembers, varMembers, sendMembers;
    for (const auto& [member, knob] : fx.fxKnobs) fxMembers.push_back(member);
    for (const auto& [member, knob] : fx.variationKnobs) varMembers.push_back(member);
    for (const auto& [member, knob] : fx.sendKnobs) sendMembers.push_back(member);
    // The first row holds the 18 reverb members and the second the 18 chorus members. Together
    // they are the 36 counted at the end, beside 18 variation knobs and 3 sends.
    EXPECT_EQ(fxMembers, (std::vector<int>{2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 16, 17, 18, 19, 20, 21,
                                           34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 48, 49, 50, 51, 52}));
    EXPECT_EQ(varMembers,
              (std::vector<int>{66, 68, 70, 72, 74, 76, 78, 80, 82, 84, 86, 87, 112, 113, 114, 115, 116, 117}));
    EXPECT_EQ(sendMembers, (std::vector<int>{0, 2}));
    EXPECT_EQ(fx.fxKnobs.at(6).min(), 34);
    EXPECT_EQ(fx.fxKnobs.at(6).value(), 60);
    EXPECT_EQ(fx.fxKnobs.at(34).value(), 1);
    EXPECT_EQ(fx.variationSendKnob.value(), 64);
    EXPECT_EQ(fx.knobs().size(), 36u + 18u + 3u);
}

// Does without the fixture, whose SetUp() would already have cleared the start-up messages
// examined here.
TEST(EffectsStartUp, FillsTheListsAndChoosesHall1Chorus1DelayLcr) {
    test::RecordingOutput out;
    out.open();
    MidiLink midi{out};
    Label knobValue{"127"};
    const Session session;
    EffectsPanel fx{midi, session, knobValue};
    // Any part other than 1 will do; it shows that fillAndSelectTypes() sets the part back to 1.
    fx.insertionPart = 5;
    fx.fillAndSelectTypes();

    ASSERT_EQ(fx.reverbList.items().size(), 12u);
    ASSERT_EQ(fx.chorusList.items().size(), 12u);
    ASSERT_EQ(fx.variationList.items().size(), 44u);
    EXPECT_EQ(fx.variationList.items()[33], "Tremelo");
    EXPECT_EQ(fx.reverbList.text(), "Hall1");
    EXPECT_EQ(fx.chorusList.text(), "Chorus1");
    EXPECT_EQ(fx.variationList.text(), "Delay LCR");
    EXPECT_EQ(fx.insertionPart, 1);
    EXPECT_EQ(fx.reverbCaptions[0].caption(), "REVERB TIME");
    EXPECT_EQ(fx.chorusCaptions[10].caption(), "SEND TO REV");
    EXPECT_EQ(fx.variationCaptions[0].caption(), "LCH DELAY");
    // Delay LCR's bounds pull three variation knobs in without sending them:
    // only the three types go out.
    EXPECT_EQ(out.take(), (Sent{xg("00 01 00"), xg("20 41 00"), xg("40 05 00")}));
    // Both values are the upper limits that Delay LCR gives these knobs. They were pulled in
    // without a message and without touching the readout, which still says 127.
    EXPECT_EQ(fx.variationKnobs.at(78).value(), 10);
    EXPECT_EQ(fx.variationKnobs.at(114).value(), 40);
    EXPECT_EQ(knobValue.caption(), "127");
}

TEST_F(EffectsPanelTest, ParameterKnobsSendTheirAddressAndValue) {
    struct Case {
        bool variation;
        // The member is the knob's key and, in hexadecimal, its low address: 52 is 34 and 113 is
        // 71.
        int member, value;
        std::string sent;
    };
    // The width depends on the cell, not on the value. Member 84 sends 127 as 00 7F, while member
    // 113 sends it as 7F alone. With two bytes the upper seven bits come first: 300 = 2 * 128 + 44
    // gives 02 2C.
    const Case cases[] = {
        {false, 5, 40, "05 28"},                                    // reverb HPF CUT OFF
        {false, 2, 69, "02 45"},                                    // reverb parameter 1 at its end
        {false, 46, 64, "2E 40"},                                   // chorus send to reverb
        {false, 52, 0, "34 00"},     {true, 66, 7150, "42 37 6E"},  // parameters 1-10: two data bytes
        {true, 66, 0, "42 00 00"},   {true, 70, 300, "46 02 2C"},
        {true, 84, 127, "54 00 7F"}, {true, 112, 100, "70 64"},  // parameters 11-16, return, pan: one
        {true, 86, 0, "56 00"},      {true, 113, 127, "71 7F"},
    };
    for (const Case& c : cases) {
        KnobControl& knob = c.variation ? fx.variationKnobs.at(c.member) : fx.fxKnobs.at(c.member);
        EXPECT_EQ(turn(knob, c.value), Sent{xg(c.sent)}) << c.member;
        // Parameter knobs also write their value to the shared readout, in decimal.
        EXPECT_EQ(knobValue.caption(), std::to_string(c.value)) << c.member;
    }
}

TEST_F(EffectsPanelTest, SendKnobsSendTheirControllerOnTheSelectedPart) {
    knobValue.setCaption("7");
    // The part index is the low half of the status byte, so 2 gives B2 and 15 gives BF. It is
    // changed between turns to show that the knobs look it up each time they send.
    session.currentPart = 2;  // part 3
    EXPECT_EQ(turn(fx.variationSendKnob, 0), Sent{"B2 5E 00"});
    EXPECT_EQ(turn(fx.sendKnobs.at(0), 127), Sent{"B2 5B 7F"});
    session.currentPart = 15;
    EXPECT_EQ(turn(fx.sendKnobs.at(2), 64), Sent{"BF 5D 40"});
    EXPECT_EQ(knobValue.caption(), "7");  // send knobs leave the readout alone
}

TEST_F(EffectsPanelTest, InsertionMenuMovesTheOneCheckMark) {
    // Looks at the system item and all part items together, so a second mark left on any of them
    // would make the list too long.
    auto checkedItems = [&] {
        Sent checked;
        if (fx.systemEffectItem.checked()) checked.push_back(fx.systemEffectItem.caption());
        for (const auto& [n, item] : fx.insertionItems)
            if (item.checked()) checked.push_back(item.caption());
        return checked;
    };

    fx.insertionItems.at(7).click();
    // First 5A 00, then the part counted from 0, so Part 7 is sent as 06. The 5A 00 goes out again
    // when only the part changes.
    EXPECT_EQ(out.take(), (Sent{xg("5A 00"), xg("5B 06")}));
    EXPECT_EQ(checkedItems(), Sent{"Part 7"});
    EXPECT_EQ(fx.insertionPart, 7);

    fx.insertionItems.at(3).click();
    EXPECT_EQ(out.take(), (Sent{xg("5A 00"), xg("5B 02")}));
    EXPECT_EQ(checkedItems(), Sent{"Part 3"});

    // Going back to the system effect sends a single message and keeps the last part, 3, in
    // insertionPart.
    fx.systemEffectItem.click();
    EXPECT_EQ(out.take(), Sent{xg("5A 01")});
    EXPECT_EQ(checkedItems(), Sent{"SystemFX"});
    EXPECT_EQ(fx.insertionPart, 3);
}

TEST_F(EffectsPanelTest, SystemFxFirstAfterStartUpSendsAgainAndUnchecksPart1) {
    fx.insertionItems.at(1).setChecked(true);  // shows that "Part 1" is the item it clears
    // The item is already checked after start-up, so this shows that a click sends even when the
    // choice stays the same. The part item it clears is the one insertionPart names, 1 at this
    // point.
    fx.systemEffectItem.click();
    EXPECT_EQ(out.take(), Sent{xg("5A 01")});
    EXPECT_TRUE(fx.systemEffectItem.checked());
    EXPECT_FALSE(fx.insertionItems.at(1).checked());
    EXPECT_EQ(fx.insertionPart, 1);
}

TEST_F(EffectsPanelTest, PanelSelectorShowsOnePanel) {
    for (int index = 0; index < 3; ++index) {
        fx.blockSelect.select(index);
        EXPECT_EQ(fx.reverbPanel.visible(), index == 0);
        EXPECT_EQ(fx.chorusPanel.visible(), index == 1);
        EXPECT_EQ(fx.variationPanel.visible(), index == 2);
    }
    // Switching panels only changes what is visible and must not reach the module.
    EXPECT_TRUE(out.sent.empty());
    // The three panels lie at the same position, so more than one visible at a time would overlap.
    for (const Panel* panel : {&fx.reverbPanel, &fx.chorusPanel, &fx.variationPanel}) {
        EXPECT_EQ(panel->left(), 1710);
        EXPECT_EQ(panel->top(), 5970);
    }
}

TEST_F(EffectsPanelTest, ReverbAndChorusTypesCaptionButKeepBounds) {
    fx.reverbList.select(11);  // Basement
    EXPECT_EQ(out.take(), Sent{xg("00 13 00")});
    EXPECT_EQ(fx.reverbCaptions[5].caption(), "WIDTH");
    EXPECT_EQ(fx.reverbCaptions[8].caption(), "WALL VARY");
    fx.reverbList.select(8);  // Plate
    // Captions the new type does not use are blanked, so WIDTH and WALL VARY from Basement do not
    // linger.
    EXPECT_EQ(fx.reverbCaptions[5].caption(), "");
    EXPECT_EQ(fx.reverbCaptions[8].caption(), "");
    EXPECT_EQ(fx.variationCaptions[0].caption(), "LCH DELAY");  // the variation captions stay

    fx.chorusList.select(10);  // Flanger2
    // Plate's message is still in the record, since nothing was taken after that choice.
    EXPECT_EQ(out.take(), (Sent{xg("00 04 00"), xg("20 43 01")}));
    EXPECT_EQ(fx.chorusCaptions[14].caption(), "LFO PHASE DIFFERENCE");
    // Chorus types change the captions only, so the knob keeps its full 0-127 range.
    EXPECT_EQ(fx.fxKnobs.at(51).min(), 0);
    EXPECT_EQ(fx.fxKnobs.at(51).max(), 127);
}

TEST_F(EffectsPanelTest, VariationBoundsComeFromTheTypeAlone) {
    auto bounds = [&](int member) {
        const KnobControl& knob = fx.variationKnobs.at(member);
        return std::to_string(knob.min()) + ".." + std::to_string(knob.max());
    };
    // Member 74 goes through types with different ranges to show that no limit is carried over. If
    // the 34 from Hall1 survived, Echo's maximum of 10 would leave the range reversed.
    selectVariation("Hall1");
    EXPECT_EQ(bounds(74), "34..60");  // LPF CUT OFF
    selectVariation("Delay LCR");
    EXPECT_EQ(bounds(74), "0..127");  // FEEDBACK LEVEL, "max 127": from its design minimum
    selectVariation("Hall1");
    selectVariation("Echo");
    EXPECT_EQ(bounds(74), "0..10");  // HIGH DAMP, not reversed from 34
    selectVariation("Phaser1");
    EXPECT_EQ(bounds(112), "3..10");  // STAGE
    selectVariation("Karaoke1");
    EXPECT_EQ(bounds(112), "0..127");  // left out: back to its design bounds

    // Every type leaves the bounds its layout gives, whatever came before it.
    const int count = int(fx.variationList.items().size());
    // Tries every ordered pair of types, 44 * 44 = 1936 with the current list. Only members listed
    // in the type's own bounds are compared, and the first mismatch ends the test and names the
    // pair.
    for (int i = 0; i < count; ++i) {
        const effects::TypeSelection selection = effects::selection(Block::Variation, i);
        for (int before = 0; before < count; ++before) {
            fx.variationList.select(before);
            fx.variationList.select(i);
            for (const effects::Bound& b : selection.bounds)
                ASSERT_EQ(bounds(b.member), std::to_string(b.min) + ".." + std::to_string(b.max))
                    << fx.variationList.items()[before] << " then " << fx.variationList.text();
        }
    }
}

TEST_F(EffectsPanelTest, NoEffectAndThruOnlySendTheType) {
    // Flattens captions, bounds and values into one list, so a single comparison shows whether
    // anything on the panel moved.
    auto snapshot = [&] {
        std::vector<std::string> state;
        for (const Label& caption : fx.variationCaptions) state.push_back(caption.caption());
        for (const auto& [member, knob] : fx.variationKnobs)
            state.push_back(std::to_string(knob.min()) + ".." + std::to_string(knob.max()) + "=" +
                            std::to_string(knob.value()));
        return state;
    };
    // Starts from a type that has captions and bounds of its own, so that clearing or resetting
    // them would be noticed.
    selectVariation("Phaser2");
    out.sent.clear();
    const auto before = snapshot();
    selectVariation("No Effect");
    selectVariation("Thru");
    EXPECT_EQ(out.take(), (Sent{xg("40 00 00"), xg("40 40 00")}));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(EffectsPanelTest, AKnobOutsideNewBoundsMovesInSilentlyAndThenSendsWithinThem) {
    selectVariation("Early Ref1");
    // 6 is allowed under Early Ref1 but above Gate Reverb's limit of 1, so the next choice has to
    // pull the knob in.
    turn(fx.variationKnobs.at(66), 6);
    out.sent.clear();
    selectVariation("Gate Reverb");
    EXPECT_EQ(fx.variationKnobs.at(66).max(), 1);
    EXPECT_EQ(fx.variationKnobs.at(66).value(), 1);
    EXPECT_EQ(out.take(), Sent{xg("40 0A 00")});  // the type, and no parameter
    // The request for 200 is held at 1, and the message carries the held value, not the requested
    // one.
    EXPECT_EQ(turn(fx.variationKnobs.at(66), 200), Sent{xg("42 00 01")});

    selectVariation("Phaser2");
    EXPECT_EQ(fx.variationKnobs.at(112).value(), 10);  // STAGE 3-10
    EXPECT_EQ(fx.variationCaptions[10].caption(), "STAGE");
}

TEST_F(EffectsPanelTest, ARangeAboveTheOldOneHoldsTheKnobAtItsNewMinimum) {
    // HIGH DAMP 0-10 under Delay LCR, then EQ LOW GAIN 52-76: the knob ends
    // at 52, and nothing is sent for it.
    ASSERT_EQ(fx.variationList.text(), "Delay LCR");
    ASSERT_EQ(fx.variationKnobs.at(78).min(), 0);
    turn(fx.variationKnobs.at(78), 5);
    out.sent.clear();
    selectVariation("Chorus1");
    EXPECT_EQ(fx.variationKnobs.at(78).min(), 52);
    EXPECT_EQ(fx.variationKnobs.at(78).max(), 76);
    EXPECT_EQ(fx.variationKnobs.at(78).value(), 52);
    // The Chorus1 type message is in the record, so only the knob's own address is looked at.
    EXPECT_TRUE(sentTo(0x4E).empty());
}

TEST_F(EffectsPanelTest, EveryTypeHistoryKeepsTheVariationKnobsWithinTheirDataBytes) {
    const int count = int(fx.variationList.items().size());
    std::vector<int> order;
    // Up the list, down it, then every third type: with 44 types that makes 44 + 44 + 15 = 103
    // choices on one panel, so bounds have many chances to pile up wrongly.
    for (int i = 0; i < count; ++i) order.push_back(i);
    for (int i = count - 1; i >= 0; --i) order.push_back(i);
    for (int i = 0; i < count; i += 3) order.push_back(i);
    for (int index : order) {
        fx.variationList.select(index);
        for (const auto& [member, knob] : fx.variationKnobs) {
            // A data byte carries seven bits, so a one-byte cell must never reach beyond 127.
            // Two-byte cells are held to 7150, the largest value these tests use.
            const int limit = effects::cellOf(Block::Variation, member)->dataBytes == 2 ? 7150 : 127;
            EXPECT_GE(knob.lowest(), 0) << index << " VAR(" << member << ")";
            EXPECT_LE(knob.highest(), limit) << index << " VAR(" << member << ")";
        }
    }
}

}  // namespace
}  // namespace velto
