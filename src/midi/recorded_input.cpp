/*
 * Takes messages from the port behind and records each with the clock's present time; oldest() is
 * read before the drop loses it.
 */
#include "midi/recorded_input.h"

namespace velto {

void RecordedInput::dropOldest() {
    if (port_.pending() > 0) record_.recordReceived(port_.oldest().bytes(), clock_());
    port_.dropOldest();
}

std::optional<Bytes> RecordedInput::takeSysEx() {
    std::optional<Bytes> sysEx = port_.takeSysEx();
    if (sysEx) record_.recordReceived(*sysEx, clock_());
    return sysEx;
}

}  // namespace velto
