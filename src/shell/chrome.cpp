/*
 * Wires the Help and Setup menu items to their actions and applies a chosen knob style to the
 * window's knobs.
 */
#include "shell/chrome.h"

namespace velto {

Chrome::Chrome(Dialogs& dialogs, KnobList everyKnob) : dialogs_(dialogs), everyKnob_(std::move(everyKnob)) {
    std::vector<MenuItem*> styles;
    // The handlers capture this, so the object must stay where it was built.
    for (int i = 0; i < int(knobStyleItems.size()); ++i) {
        knobStyleItems[i].onClick = [this, i] { setKnobStyle(i); };
        styles.push_back(&knobStyleItems[i]);
    }
    knobStyleMenu.setItems(styles);
    setupMenu.setItems({&knobStyleMenu});
    helpContentsItem.onClick = [this] { showHelp(); };
    aboutItem.onClick = [this] { showAbout(); };
    helpMenu.setItems({&helpContentsItem, &aboutItem});
}

void Chrome::setKnobStyle(int index) {
    if (index < 0 || index >= int(knobStyleItems.size())) return;
    for (auto& item : knobStyleItems) item.setChecked(false);
    // The list is asked for at each choice, so no knob pointers are kept here.
    for (KnobControl* knob : everyKnob_()) knob->setStyle(index);
    knobStyleItems[index].setChecked(true);
}

}  // namespace velto
