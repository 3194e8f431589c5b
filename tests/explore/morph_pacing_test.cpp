// A morph dragged on the paced DIN link: at most one dump waits, and the
// module ends equal to the panel.

#include <gtest/gtest.h>

#include "support/morph_rig.h"

namespace velto {
namespace {

TEST(ExploreMorphOnTheWire, ADragKeepsAtMostOneDumpWaitingAndTheModuleEndsEqualToThePanel) {
    test::MorphRig rig;
    const Bytes origin = rig.voice.currentVoice;
    rig.drag();
    EXPECT_NE(rig.voice.currentVoice, origin);
    EXPECT_LE(rig.mostWaitingDumps, 1);
    EXPECT_GT(rig.link.queue.status().merged, 0);  // the drag outran the wire
    EXPECT_TRUE(rig.moduleEqualsPanel());
}

}  // namespace
}  // namespace velto
