#pragma once

// Window chrome: the About panel, the help contents and the knob style.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "controls/dialogs.h"

namespace velto {

class Chrome {
public:
    using KnobList = std::function<std::vector<KnobControl*>()>;
    // `everyKnob` lists every knob of the window, hidden panels included.
    Chrome(Dialogs& dialogs, KnobList everyKnob);
    Chrome(const Chrome&) = delete;
    Chrome& operator=(const Chrome&) = delete;

    Panel aboutPanel{4950, 360, 2535, 3495, false};
    MenuItem helpMenu{"Help"};
    MenuItem helpContentsItem{"&Contents"};
    MenuItem aboutItem{"&About"};
    MenuItem setupMenu{"Setup"};
    MenuItem knobStyleMenu{"Knob Style"};
    std::array<MenuItem, 4> knobStyleItems{MenuItem{"Normal"}, MenuItem{"Raised"}, MenuItem{"Lowered"},
                                           MenuItem{"Textured"}};
    std::string helpFile;

    void showAbout() { aboutPanel.setVisible(true); }
    void hideAbout() { aboutPanel.setVisible(false); }
    void showHelp() { dialogs_.showHelpContents(helpFile); }
    void setKnobStyle(int index);

private:
    Dialogs& dialogs_;
    KnobList everyKnob_;
};

}  // namespace velto
