/*
 * Builds the parts that play a voice and joins their buttons and menu items to one another. The
 * constructor takes the host's timers and sender, or else the ones Play owns, and hands them to
 * the parts by reference. Wiring comes last, once the parts its handlers call exist.
 */
#include "sequencer/play.h"

namespace velto {

namespace {
constexpr int FirstPatternItem = 2, LastPatternItem = 9;

std::vector<MenuItem*> patternItems(std::array<MenuItem, 10>& items) {
    std::vector<MenuItem*> patterns;
    for (int item = FirstPatternItem; item <= LastPatternItem; ++item) patterns.push_back(&items[item]);
    return patterns;
}
}  // namespace

// Members are built in the order the header declares them, whatever the order of this list. The
// transport keeps pointers into menuItems, so the array must stay where it is.
Play::Play(MidiLink& midi, Session& session, InputPort& in, Label& status, PlayServices services)
    : immediate_(midi),
      stepTimer_(services.stepTimer ? *services.stepTimer : handStepTimer_),
      notes(midi, services.timedSender ? *services.timedSender : immediate_, stepTimer_),
      sequencer(session, notes, stepTimer_),
      arpeggiator(session, notes, played_, stepTimer_, sequencer),
      transport(stepTimer_, session, notes, sequencer, arpeggiator, menu, patternItems(menuItems)),
      keyboard(session, notes, played_, transport, sequencer),
      input(in, midi, session, notes, stepTimer_, arpeggiator, sequencer,
            services.post ? services.post : Poster([](std::function<void()>) {}),
            services.inputWatch ? *services.inputWatch : handInputWatch_, status),
      session_(session) {
    wireMenu();
    wireArpeggiator();
}

void Play::wireMenu() {
    std::vector<MenuItem*> items;
    for (auto& item : menuItems) items.push_back(&item);
    menu.setItems(items);
    menuItems[0].onClick = [this] { showPanel(!sequencer.panel.visible()); };
    sequencer.hide.onClick = [this] { showPanel(false); };
    for (int item = FirstPatternItem; item <= LastPatternItem; ++item)
        menuItems[item].onClick = [this, item] { sequencer.applyPattern(item); };
}

void Play::wireArpeggiator() {
    // startArp switches on the timer's state: CLEAR during a run stops it and saves the count
    // before clearList runs, and CLEAR at idle starts a run first.
    arpeggiator.clear.onClick = [this] {
        transport.startArp();
        arpeggiator.clearList();
    };
}

void Play::showPanel(bool shown) {
    sequencer.panel.setVisible(shown);
    menuItems[0].setCaption(shown ? "Hide" : "Show");
}

void Play::clearTables() {
    arpeggiator.clearTable();
    sequencer.fillRows();
}

void Play::selectStartDirection() { arpeggiator.direction.select(Arpeggiator::UpDown); }

void Play::voiceSelecting() {
    transport.recaptionIdle();
    arpeggiator.position = 0;
}

// The session must already hold the new part: showPartRow finds its row through currentPart.
void Play::partSelected() {
    notes.leaveFor(session_.currentPart);
    arpeggiator.position = 0;
    arpeggiator.restoreSavedCount();
    sequencer.showPartRow();
}

}  // namespace velto
