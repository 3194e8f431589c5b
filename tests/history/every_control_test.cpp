// Every control that edits the voice, the effects or the bank, worked once:
// each makes exactly one undo step, whatever the history's table says of it,
// and undo brings the module back to what the panel then shows.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/envelopes.h"
#include "history/history_fixture.h"
#include "midi/messages.h"

namespace velto::test {
namespace {

using effects::Block;

struct ControlCase {
    std::string what;
    std::function<void()> work;
    std::function<void()> prepare = [] {};  // what the case needs first, a step of its own
};

class EveryControlTest : public HistoryTest {
protected:
    std::map<int, Bytes> heardEffects;  // the module's effect data by low address, controllers at 0x100 +

    // What the module heard since the last call: voice dumps into `module`,
    // effect parameters and effect sends into heardEffects, by target.
    std::vector<int> hear() {
        std::vector<int> targets;
        for (const Bytes& m : host.out.sent) {
            if (m.size() >= 9 && m[0] == 0xF0 && m[3] == 0x4C && m[4] == 0x02 && m[5] == 0x01) {
                heardEffects[m[6]] = Bytes(m.begin() + 7, m.end() - 1);
                targets.push_back(m[6]);
            } else if (m.size() == 3 && (m[0] & 0xF0) == 0xB0 && (m[1] == 91 || m[1] == 93 || m[1] == 94)) {
                heardEffects[0x100 + m[1]] = {m[2]};
                targets.push_back(0x100 + m[1]);
            }
        }
        sent();  // the voice dumps reach `module`
        return targets;
    }

    // The data the module holds for `target` is what the panel shows now.
    void expectModuleFollowsEffects(int target, const std::string& what) {
        const Bytes& data = heardEffects.at(target);
        for (Block block : effects::Blocks) {
            if (target == effects::info(block).typeAddress) {
                const effects::EffectType& type = effects::type(block, form.effects.list(block).selected());
                EXPECT_EQ(data, (Bytes{std::uint8_t(type.msb), std::uint8_t(type.lsb)})) << what;
                return;
            }
            for (const effects::Cell& cell : effects::info(block).grid) {
                const bool send = cell.role == effects::Role::Send;
                const int controller = block == Block::Variation ? 94 : 91 + cell.send;  // the send controllers
                if (send ? target != 0x100 + controller : target != cell.address) continue;
                const int value = form.effects.knob(block, cell).value();
                const Bytes shown = data.size() == 2 ? Bytes{std::uint8_t(value >> 7), std::uint8_t(value & 0x7F)}
                                                     : Bytes{std::uint8_t(value)};
                EXPECT_EQ(data, shown) << what;
                return;
            }
        }
        ADD_FAILURE() << what << ": no control sends to " << target;
    }

    // Every effect list's type and knob's value.
    std::vector<int> effectState() {
        std::vector<int> state;
        for (Block block : effects::Blocks) {
            state.push_back(form.effects.list(block).selected());
            for (const effects::Cell& cell : effects::info(block).grid)
                state.push_back(form.effects.knob(block, cell).value());
        }
        return state;
    }

    // A knob to the other end from where it stands.
    static void toOtherEnd(KnobControl& knob) {
        knob.setValue(knob.value() == knob.lowest() ? knob.highest() : knob.lowest());
    }

    std::vector<ControlCase> cases() {
        std::vector<ControlCase> all;
        for (const VoiceKnob& row : VoiceKnobs)
            all.push_back({row.spoken, [this, id = row.id] { toOtherEnd(knob(id)); }});
        // LEVEL2 never stands above LEVEL1, which the case before left at 0.
        all[std::size_t(KnobId::AmpEgLevel2)].prepare = [this] { knob(KnobId::AmpEgLevel1).setValue(127); };
        all.push_back({"wave bank", [this] { panel.waveBank.setValue(1 - panel.waveBank.value()); }});
        all.push_back({"wave list", [this] { panel.waveList.select(panel.waveList.selected() == 3 ? 4 : 3); }});
        all.push_back({"key sync", [this] { panel.keySync.click(); }});
        all.push_back(
            {"element on/off", [this] { panel.elementSwitch.select(panel.elementSwitch.selected() == 0 ? 1 : 0); }});
        for (auto& [interval, button] : panel.intervalButtons)
            all.push_back({"interval " + button.caption(), [&button = button] { button.mouseDown(1); }});
        for (MenuItem& item : panel.utilityItems)
            all.push_back({item.caption(), [&item] { item.click(); },
                           [this] {
                               // Every reset then changes a byte.
                               for (KnobId id : {AmpEgKnobIds[0], FilterEgKnobIds[0], PitchEgKnobIds[0]})
                                   toOtherEnd(knob(id));
                           }});
        for (Block block : effects::Blocks) {
            ListControl& types = form.effects.list(block);
            all.push_back({std::string(effects::info(block).caption) + " type",
                           [&types] { types.select(types.selected() == 2 ? 3 : 2); }});
            for (const effects::Cell& cell : effects::info(block).grid)
                all.push_back({std::string(effects::info(block).caption) + " knob " + std::to_string(cell.address),
                               [this, block, cell] { toOtherEnd(form.effects.knob(block, cell)); }});
        }
        all.push_back({"store", [this] {
                           programmer.renameBox.setText("Stored");
                           host.dialogs.answers.push_back(Dialogs::Answer::Yes);
                           programmer.storeButton.click();
                       }});
        return all;
    }
};

TEST_F(EveryControlTest, EachMakesOneStepAndUndoBringsTheModuleBackToThePanel) {
    putBank();
    const std::vector<ControlCase> all = cases();
    for (const ControlCase& c : all) {
        c.prepare();
        hear();
        const Bytes before = voice;
        const std::vector<int> effectsBefore = effectState();
        const Bytes storedBefore = bank.slotImage(session.programNumber);
        const std::string nameBefore = bank.voiceNames[std::size_t(session.programNumber)];
        const std::size_t count = history.undoCount();
        c.work();
        EXPECT_EQ(history.undoCount(), count + 1) << c.what;
        const std::vector<int> targets = hear();
        ASSERT_TRUE(voice != before || !targets.empty() || bank.slotImage(session.programNumber) != storedBefore)
            << c.what << " changed nothing";

        history.undo();
        const std::vector<int> undone = hear();
        EXPECT_EQ(history.undoCount(), count) << c.what;
        EXPECT_EQ(voice, before) << c.what;
        EXPECT_EQ(effectState(), effectsBefore) << c.what;
        EXPECT_EQ(moduleVoice(), voice) << c.what;
        EXPECT_EQ(bank.slotImage(session.programNumber), storedBefore) << c.what;
        EXPECT_EQ(bank.voiceNames[std::size_t(session.programNumber)], nameBefore) << c.what;
        for (int target : targets) {
            EXPECT_NE(std::find(undone.begin(), undone.end(), target), undone.end()) << c.what << " not sent back";
            expectModuleFollowsEffects(target, c.what);
        }
        history.redo();  // the next case starts from the worked state
        hear();
        EXPECT_EQ(moduleVoice(), voice) << c.what;
    }
}

}  // namespace
}  // namespace velto::test

namespace velto::test {
namespace {

// A control added later that the history was never told about: its action is
// a step all the same.
class UnknownControlTest : public HistoryTest {
protected:
    Button newFeature{"NEW"};
    void SetUp() override {
        HistoryTest::SetUp();
        newFeature.onClick = [this] {
            knob(KnobId::FilterCutoff).setValue(5);
            knob(KnobId::AmpEgAttack).setValue(9);
        };
    }
};

TEST_F(UnknownControlTest, MakesOneStepNamedEditThatUndoTakesBack) {
    newFeature.click();
    EXPECT_EQ(history.undoCount(), 1u);
    EXPECT_EQ(undoText(), "Undo Edit");
    history.undo();
    EXPECT_EQ(voice, startup);
    EXPECT_EQ(moduleVoice(), voice);
}

TEST_F(UnknownControlTest, WithCompareDownItsChangeGoesIntoTheEditedVoice) {
    turn(KnobId::LfoDelay, {40});
    const Bytes edited = voice;
    history.compare.button.click();
    ASSERT_TRUE(history.compare.down());
    newFeature.click();
    EXPECT_FALSE(history.compare.down());
    EXPECT_EQ(voice[0x47], 40);  // the edited voice came back
    EXPECT_EQ(voice[0x60], 5);   // with the change in it
    EXPECT_EQ(voice[0x84], 9);
    EXPECT_EQ(moduleVoice(), voice);
    history.undo();
    EXPECT_EQ(voice, edited);
    EXPECT_EQ(moduleVoice(), voice);
}

TEST_F(HistoryTest, AVoiceAppliedFromElsewhereIsOneStepSentWhole) {
    Bytes image = voice;
    image[0x60] = 11;
    image[0x0C] = 100;
    sent();
    history.applyVoice("Library Pads", image);
    EXPECT_EQ(voice, image);
    EXPECT_EQ(knob(KnobId::FilterCutoff).value(), 11);
    const std::vector<std::string> applied = sent();
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(applied.back(), "voice 0: 381");
    EXPECT_EQ(moduleVoice(), voice);
    EXPECT_EQ(history.undoCount(), 1u);
    EXPECT_EQ(undoText(), "Undo Library Pads");
    history.undo();
    EXPECT_EQ(voice, startup);
    EXPECT_EQ(moduleVoice(), voice);
}

}  // namespace
}  // namespace velto::test
