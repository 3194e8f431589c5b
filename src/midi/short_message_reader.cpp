#include "midi/short_message_reader.h"

#include "midi/messages.h"

namespace velto {

namespace {

bool isRealTime(int byte) { return byte >= 0xF8; }
bool isChannelStatus(int byte) { return byte >= 0x80 && byte < 0xF0; }
// F1, F2, F3 and F6; F4 and F5 are undefined, F0 and F7 frame SysEx.
bool isSystemCommon(int byte) { return byte == 0xF1 || byte == 0xF2 || byte == 0xF3 || byte == 0xF6; }

}  // namespace

// True when `byte` completes a message, which is then in done_.
bool ShortMessageReader::step(std::uint8_t byte) {
    if (isRealTime(byte)) {
        done_ = {byte, 0, 0};
        return true;
    }
    if (byte >= 0x80) {
        // Any other status ends what was being read; only a channel status
        // runs on, and SysEx is skipped up to the next status.
        status_ = isChannelStatus(byte) || isSystemCommon(byte) ? byte : 0;
        held_ = 0;
        reading_ = {status_, 0, 0};
    } else if (status_ != 0) {
        (held_ == 0 ? reading_.data1 : reading_.data2) = byte;
        ++held_;
    } else {
        return false;  // no status to read it under
    }
    if (status_ == 0 || held_ < msg::dataByteCount(status_)) return false;
    done_ = reading_;
    held_ = 0;
    if (!isChannelStatus(status_)) status_ = 0;  // system messages have no running status
    return true;
}

}  // namespace velto
