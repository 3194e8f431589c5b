#pragma once

// The selection state several subsystems read: which user voice and part are
// played and edited, which element the panel shows, and whether edits go out.

#include <array>

namespace velto {

constexpr int PartCount = 16;

struct Session {
    int programNumber = 0;         // the bank slot 0-31: the user voice of every dump and program change
    int currentPart = 0;           // the selected part 0-15, also its MIDI channel
    int elementOffset = 0;         // 0 while element 1 is edited, 80 for element 2
    bool editSendEnabled = false;  // edits of the panel go out as voice dumps
    bool bankLoaded = false;       // a bank of 32 voices has been loaded
};

}  // namespace velto
