// A 3 s morph drag at 60 changes a second on the paced DIN link, on
// simulated time: how long after the last change its last byte reaches the
// module, and how many dumps waited at most.

#include <cstdio>

#include "support/morph_rig.h"

int main() {
    using namespace velto;
    test::MorphRig rig;
    rig.drag();
    if (!rig.moduleEqualsPanel()) std::fprintf(stderr, "the module does not end equal to the panel\n");
    std::printf("explore.morph_settle_ms: %.1f ms\n", std::chrono::duration<double, std::milli>(rig.settle()).count());
    std::printf("explore.morph_max_waiting_dumps: %d dumps\n", rig.mostWaitingDumps);
    return 0;
}
