#include "history/compare.h"

namespace velto {

Compare::Compare(VoiceImage& voice, const Session& session, const Bank& bank, VoicePanel& panel)
    : voice_(voice), session_(session), bank_(bank), panel_(panel) {
    button.onClick = [this] { onButtonClicked(); };
    menuItem.onClick = [this] { button.click(); };
}

void Compare::onButtonClicked() {
    if (button.checked() == down_) return;
    if (button.checked()) press();
    else release();
    if (button.checked() != down_) button.setChecked(down_);  // nothing to compare with yet
    menuItem.setChecked(down_);
}

void Compare::press() {
    Bytes stored = bank_.slotImage(session_.programNumber);
    if (stored.empty()) stored = startupVoice_;
    if (stored.empty()) return;  // nothing to compare with before start-up
    edited_ = std::move(voice_.currentVoice);
    voice_.currentVoice = std::move(stored);
    down_ = true;
    show();
}

void Compare::release() {
    voice_.currentVoice = std::move(edited_);
    edited_.clear();
    down_ = false;
    show();
}

void Compare::show() {
    panel_.onElementSelected(panel_.elementSelect.selected());
    // The switch follows byte 0x0B, and its handler sends the whole voice.
    panel_.selectElementSwitchFromVoice();
}

}  // namespace velto
