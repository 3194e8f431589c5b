// The Multi Part and Drum Setup settings are undone and redone like every
// other edit: each turn is one step, and undo sends the value back.

#include <algorithm>
#include <filesystem>

#include "history/history_fixture.h"
#include "midi/messages.h"
#include "voice/file_io.h"

namespace velto::test {
namespace {

// Works on the module settings inside the whole form, so that their changes pass through the
// form's history. hexSent returns what has gone out since it was last called and empties the
// record.
class ModuleUndoTest : public HistoryTest {
protected:
    ModuleSetup& module = form.module;
    std::vector<std::string> hexSent() { return host.out.take(); }
};

TEST_F(ModuleUndoTest, EachPartOrDrumTurnIsOneStepAndUndoSendsTheValueBack) {
    struct Case {
        const char* what;
        std::function<void()> turn;
        std::function<int()> value;
        int before;
        std::string undoneBytes;
        std::string undoText;
    };
    // The cases below capture both controls by reference and read them again after undo and redo.
    KnobControl& volume = module.multiPart.knob(2, 0x0B);
    KnobControl& level = module.drumSetup.knobs[2];
    const Case cases[] = {
        {"a part's volume turned through",
         [&] {
             // Values set between beginGesture and endGesture count as one step. A single undo
             // therefore goes from 70 straight back to 100 (hex 64), not to 80.
             volume.beginGesture();
             for (int v : {90, 80, 70}) volume.setValue(v);
             volume.endGesture();
         },
         [&] { return volume.value(); }, 100, "F0 43 10 4C 08 02 0B 64 F7", "Undo Part 3 VOLUME"},
        {"a drum's level", [&] { level.setValue(30); }, [&] { return module.drumSetup.value(0, 36, 2); }, 127,
         "F0 43 10 4C 30 24 02 7F F7", "Undo Drum LEVEL"},
    };
    for (const Case& c : cases) {
        const std::size_t count = history.undoCount();
        c.turn();
        EXPECT_EQ(history.undoCount(), count + 1) << c.what;
        EXPECT_EQ(undoText(), c.undoText);
        // Drops the messages of the turn itself, so that the next call returns those of the undo
        // alone.
        hexSent();
        history.undo();
        EXPECT_EQ(c.value(), c.before) << c.what;
        const std::vector<std::string> undone = hexSent();
        ASSERT_FALSE(undone.empty()) << c.what;
        // Only the last message is compared, which leaves room for others sent before it.
        EXPECT_EQ(undone.back(), c.undoneBytes) << c.what;
        EXPECT_EQ(history.undoCount(), count) << c.what;
        history.redo();
        EXPECT_NE(c.value(), c.before) << c.what << " redone";
    }
}

TEST_F(ModuleUndoTest, ALoadedSetupIsOneStepUndoneWhole) {
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "module_undo_test.syx").string();
    // The file holds two settings for different parts, 10 at address 0x0E of part 1 and 90 at 0x13
    // of part 6. One undo has to take back both, to 64 and 40.
    ASSERT_EQ(writeFileBytes(path, writeModuleSetup(
                                       {msg::xgParameter(0x08, 0, 0x0E, {10}), msg::xgParameter(0x08, 5, 0x13, {90})})),
              "");
    const std::size_t count = history.undoCount();
    host.dialogs.paths = {path};
    module.loadButton.click();
    EXPECT_EQ(module.multiPart.knob(5, 0x13).value(), 90);
    EXPECT_EQ(history.undoCount(), count + 1);
    history.undo();
    EXPECT_EQ(module.multiPart.knob(0, 0x0E).value(), 64);
    EXPECT_EQ(module.multiPart.knob(5, 0x13).value(), 40);
}

// The module holds its initial parts and drums again after each system
// command, so the views do too, without sending them; undo sends the turn back.
TEST_F(ModuleUndoTest, EachSystemCommandResetsThePartsAndDrumsShown) {
    KnobControl& volume = module.multiPart.knob(2, 0x0B);
    KnobControl& level = module.drumSetup.knobs[2];
    for (std::size_t command = 0; command < form.systemCommands.systemItems.size(); ++command) {
        // Both values differ from the initial 100 and 127, so a view that the command failed to
        // reset would show it. They are set on each pass, so that every command starts from the
        // same state.
        volume.setValue(70);
        level.setValue(30);
        hexSent();
        form.systemCommands.systemItems[command].click();
        EXPECT_EQ(volume.value(), 100) << command;
        EXPECT_EQ(module.drumSetup.value(0, 36, 2), 127) << command;
        // A command may send messages of its own; what must not appear is one that starts like a
        // part parameter change.
        for (const std::string& sent : hexSent())
            EXPECT_NE(sent.rfind("F0 43 10 4C 08", 0), 0u) << command << ": a part value was sent: " << sent;
        history.undo();
        EXPECT_EQ(volume.value(), 70) << command;
        const std::vector<std::string> undone = hexSent();
        // Volume 70 is hex 46 and level 30 is hex 1E, on note 36, hex 24. Each is searched for in
        // the whole output, so neither their order nor other messages matter.
        for (const char* expected : {"F0 43 10 4C 08 02 0B 46 F7", "F0 43 10 4C 30 24 02 1E F7"})
            EXPECT_NE(std::find(undone.begin(), undone.end(), expected), undone.end()) << command << ' ' << expected;
    }
}

}  // namespace
}  // namespace velto::test
