/*
 * Builds the setup panel at fixed places in twips, with each control bound to its model in
 * MidiSetup or MidiLearn. Tables describe the device and pacing rows, and the builder walks them,
 * so a new row of either kind is a table entry plus room for it on the panel.
 */
#include "shell/ui/midi_setup_view.h"

#include <QLabel>
#include <QLineEdit>
#include <tuple>

#include "widgets/bind.h"
#include "widgets/look.h"

namespace velto::ui {

namespace {

struct DeviceRow {
    // A pointer to member, so the table can be constexpr and is joined to a real MidiSetup only in
    // the builder.
    ListControl MidiSetup::*list;
    const char* objectName;
    const char* caption;
    int top;
};

constexpr DeviceRow DeviceRows[] = {
    {&MidiSetup::midiOutList, "ComboMidiOut", "MIDI OUT", 500},
    {&MidiSetup::midiInList, "ComboMidiIn", "MIDI IN", 1000},
};

struct PacingRow {
    TextBox MidiSetup::*box;
    const char* objectName;
    const char* caption;
    int top;
};

constexpr PacingRow PacingRows[] = {
    {&MidiSetup::bytesPerSecondBox, "BytesPerSecond", "BYTES A SECOND", 1950},
    {&MidiSetup::dumpGapBox, "DumpGap", "REST AFTER A DUMP (ms)", 2330},
    {&MidiSetup::systemOnGapBox, "SystemOnGap", "REST AFTER XG ON (ms)", 2710},
};

// The label is returned without a parent, so the caller has to place it. The same caption names
// the control for screen readers.
QLabel* captionFor(QWidget* control, const char* caption) {
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    control->setAccessibleName(caption);
    return label;
}

}  // namespace

TwipsCanvas* buildMidiSetupView(MidiSetup& setup, MidiLearn& learn) {
    auto* panel = new TwipsCanvas(setup.midiPanel.width(), setup.midiPanel.height());
    panel->setObjectName("MidiPanel");
    // A plain child widget paints no background of its own; without this the front panel would
    // show through.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, look::SetupPanelColour);
    p.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(p);

    panel->place(new QLabel("MIDI SETUP"), {150, 100, 2500, 300}, 13);
    for (const DeviceRow& row : DeviceRows) {
        auto* list = boundList(setup.*row.list);
        list->setObjectName(row.objectName);
        list->setStyleSheet(look::BlackListSheet);
        panel->place(list, {150, row.top, 2600, 330});
        // The list ends at 150 + 2600 = 2750, so the caption starts 100 twips after it, and 30
        // lower than the list's top.
        panel->place(captionFor(list, row.caption), {2850, row.top + 30, 900, 280});
    }
    panel->place(new QLabel("PACING"), {150, 1420, 2500, 260}, 11);
    // Check boxes carry their own caption, so they get no separate label. Their tops lie around
    // the pacing rows: 1640 above the first at 1950, and 3080 below the last, which ends at 2710 +
    // 300 = 3010.
    for (auto [box, objectName, top] :
         {std::tuple{&setup.unpacedBox, "Unpaced", 1640}, std::tuple{&setup.receiveDumpsBox, "ReceiveDumps", 3080}}) {
        auto* check = boundCheckBox(*box);
        check->setObjectName(objectName);
        check->setAccessibleName(QString::fromStdString(box->caption()));
        panel->place(check, {150, top, 4000, 280});
    }
    for (const PacingRow& row : PacingRows) {
        auto* box = boundTextBox(setup.*row.box);
        box->setObjectName(row.objectName);
        panel->place(box, {150, row.top, 900, 300});
        panel->place(captionFor(box, row.caption), {1150, row.top + 20, 2550, 280});
    }
    auto* bindings = boundList(learn.bindingList);
    bindings->setObjectName("LearnedControllers");
    bindings->setStyleSheet(look::BlackListSheet);
    // This caption stands above its list: 3420 + 260 = 3680, where the list begins.
    panel->place(captionFor(bindings, "MIDI LEARN"), {150, 3420, 2500, 260}, 11);
    panel->place(bindings, {150, 3680, 3000, 330});
    auto* forget = boundButton(learn.forgetBindingButton);
    forget->setObjectName("ForgetController");
    forget->setAccessibleName("Forget the learned controller chosen");
    panel->place(forget, {3250, 3700, 850, 280});
    auto* ok = boundButton(setup.okButton);
    ok->setObjectName("CmdOk");
    ok->setAccessibleName("Ok");
    // The lowest control, ending at 4190 + 250 = 4440 twips; the panel's height must reach that
    // far.
    panel->place(ok, {150, 4190, 1000, 250});
    return panel;
}

}  // namespace velto::ui
