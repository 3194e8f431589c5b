// The window as assistive technology and test robots see it, through Qt's
// accessibility interfaces.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <gtest/gtest.h>

#include "editor/ui/knob_name.h"
#include "module/part_parameters.h"
#include "shell/ui/main_window.h"
#include "support/memory_platform.h"
#include "widgets/knob_widget.h"

namespace velto {
namespace {

struct Window {
    test::MemoryPlatform host;
    VeltoWindow form{host.platform()};
    ui::MainWindow window{form};

    Window() {
        form.startUp();
        form.voicePanel.onElementSelected(0);  // element 1 selected: every edit is sent from now on
        host.out.sent.clear();
    }
    ui::KnobWidget* knob(const QString& name) { return window.findChild<ui::KnobWidget*>(name); }
};

bool insideAList(QWidget* w) {
    for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractScrollArea*>(up)) return true;
    return false;
}

// The controls a user works: knobs, scroll bars, check boxes, text boxes,
// lists and option buttons, but not the parts of a list's own pop-up.
std::vector<QWidget*> controls(QWidget& window) {
    std::vector<QWidget*> found;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool control = qobject_cast<ui::KnobWidget*>(w) || qobject_cast<QScrollBar*>(w) ||
                             qobject_cast<QCheckBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QRadioButton*>(w);
        if (control && !insideAList(w)) found.push_back(w);
    }
    return found;
}

// The name assistive technology reads. A list's own name is its current
// entry on Linux; its label comes from the widget that labels it.
QString accessibleName(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (qobject_cast<QComboBox*>(w)) {
        const auto labels = iface->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name);
    }
    return iface->text(QAccessible::Name);
}

// Names must be there and differ from each other, whichever effect types show.
void expectNamedAndUnique(QWidget& window, const std::string& when) {
    QSet<QString> names;
    for (QWidget* w : controls(window)) {
        const QString name = accessibleName(w);
        EXPECT_FALSE(name.isEmpty()) << w->objectName().toStdString() << " " << when;
        EXPECT_FALSE(names.contains(name)) << name.toStdString() << " twice " << when;
        names.insert(name);
    }
}

TEST(Accessibility, EveryControlHasANameOfItsOwnThatFollowsItsCaption) {
    Window w;
    const auto found = controls(w.window);
    EXPECT_GT(found.size(), 120u);
    expectNamedAndUnique(w.window, "at start");
    const std::pair<QString, const char*> names[] = {
        {ui::knobObjectName(KnobId::FilterEgRate1), "Filter EG RATE1"},   {ui::knobObjectName(KnobId::AmpEgLevel2), "Amplifier EG LEVEL2"}, {ui::knobObjectName(KnobId::FegVelocityRate), "FEG velocity RATE"},
        {ui::knobObjectName(KnobId::FegScalingRate), "FEG scaling RATE"}, {"FX(12)", "Reverb RETURN"},         {"FX(44)", "Chorus RETURN"},
        {"VAR(66)", "Variation LCH DELAY"}, {"FXSend(0)", "Reverb SEND"},       {"Phase1", "LFO SYNC"},
        {"Rename", "Voice name"},         {"HiWave", "Oscillator BANK"},       {"REVLIST", "Reverb type"},
        {"KnobSel(1)", "Element Select 2"},
    };
    for (auto [object, name] : names) {
        QWidget* control = w.window.findChild<QWidget*>(object);
        ASSERT_NE(control, nullptr) << object.toStdString();
        EXPECT_EQ(accessibleName(control), name);
    }

    // The variation knobs are named after the captions each type shows, an
    // empty caption by the parameter's number.
    for (int type = 0; type < int(w.form.effects.variationList.items().size()); ++type) {
        w.form.effects.variationList.select(type);
        expectNamedAndUnique(w.window, w.form.effects.variationList.text());
    }
    w.form.effects.variationList.select(37);  // Distortion: parameter 6 has no caption
    EXPECT_EQ(accessibleName(w.knob("VAR(76)")), "Variation parameter 6");
    EXPECT_EQ(accessibleName(w.knob("VAR(66)")), "Variation DRIVE");
}

TEST(Accessibility, EveryKnobExposesTheModelsValueAndRange) {
    Window w;
    int knobs = 0;
    for (auto* knob : w.window.findChildren<ui::KnobWidget*>()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(knob);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Dial);
        QAccessibleValueInterface* value = iface->valueInterface();
        ASSERT_NE(value, nullptr) << knob->objectName().toStdString();
        const std::string name = knob->objectName().toStdString();
        EXPECT_EQ(value->currentValue().toInt(), knob->model().value()) << name;
        EXPECT_EQ(value->minimumValue().toInt(), knob->model().lowest()) << name;
        EXPECT_EQ(value->maximumValue().toInt(), knob->model().highest()) << name;
        EXPECT_EQ(iface->text(QAccessible::Value), knob->toolTip()) << name;
        ++knobs;
    }
    // voice, the three effect grids, glide, tempo on the strip and on the sequencer panel;
    // the Multi Part and Drum Setup windows
    EXPECT_EQ(knobs, 48 + 3 * 19 + 3 + PartCount * int(MultiPartParameters.size()) + int(DrumSetupParameters.size()));
    // A variation type moves the bounds; the interface follows.
    Window other;
    other.form.effects.variationList.select(35);  // Phaser1: STAGE 3-10
    QAccessibleValueInterface* stage = QAccessible::queryAccessibleInterface(other.knob("VAR(112)"))->valueInterface();
    EXPECT_EQ(stage->minimumValue().toInt(), 3);
    EXPECT_EQ(stage->maximumValue().toInt(), 10);
}

// A value set through the accessibility interface in one window, and the same
// value set on the model in another: the two ports hear the same bytes.
TEST(Accessibility, AValueSetThroughTheInterfaceSendsWhatTheSameTurnOfTheModelSends) {
    const std::pair<QString, int> turns[] = {
        {ui::knobObjectName(KnobId::FilterCutoff), 100},  // FILTER CUTOFF
        {ui::knobObjectName(KnobId::FilterEgRate1), 20},    // FILTER EG RATE1, a reversed knob
        {ui::knobObjectName(KnobId::AmpEgLevel1), 40},   // AMPLIFIER EG LEVEL1 below LEVEL2: the level rule sends LEVEL2 first
        {"FX(13)", 20},     // reverb PAN
        {"VAR(66)", 5000},  // variation LCH DELAY, two data bytes
        {"FXSend(2)", 90},  // chorus send, a controller on the part
    };
    for (auto [name, target] : turns) {
        Window throughInterface, throughModel;
        throughInterface.form.voicePanel.boundKnobs.at(KnobId::AmpEgLevel2).setValue(70);
        throughModel.form.voicePanel.boundKnobs.at(KnobId::AmpEgLevel2).setValue(70);
        throughInterface.host.out.sent.clear();
        throughModel.host.out.sent.clear();

        ui::KnobWidget* knob = throughInterface.knob(name);
        ASSERT_NE(knob, nullptr) << name.toStdString();
        QAccessible::queryAccessibleInterface(knob)->valueInterface()->setCurrentValue(target);
        throughModel.knob(name)->model().setValue(target);

        EXPECT_EQ(knob->model().value(), target) << name.toStdString();
        ASSERT_FALSE(throughModel.host.out.sent.empty()) << name.toStdString();
        EXPECT_EQ(throughInterface.host.out.sent, throughModel.host.out.sent) << name.toStdString();
    }
}

TEST(ValueTooltips, KnobsShowTheirValueAsAMusicianReadsItAndTheReadoutThePlainNumber) {
    Window w;
    auto tip = [&w](const QString& name) { return w.knob(name)->toolTip().toStdString(); };
    w.form.voicePanel.boundKnobs.at(KnobId::ElementPan).setValue(3);  // PAN
    EXPECT_EQ(tip(ui::knobObjectName(KnobId::ElementPan)), "L36");
    EXPECT_EQ(w.form.knobValue.caption(), "3");
    w.form.voicePanel.boundKnobs.at(KnobId::AegCentreNote).setValue(61);  // AEG C.NOTE
    EXPECT_EQ(tip(ui::knobObjectName(KnobId::AegCentreNote)), "C#3");
    w.form.voicePanel.boundKnobs.at(KnobId::OscFine).setValue(54);  // FINE
    EXPECT_EQ(tip(ui::knobObjectName(KnobId::OscFine)), "-10 cents");
    EXPECT_EQ(tip(ui::knobObjectName(KnobId::FilterCutoff)), std::to_string(w.form.voicePanel.boundKnobs.at(KnobId::FilterCutoff).value()));  // CUTOFF: plain
    EXPECT_EQ(tip("FX(13)"), "L1");  // reverb PAN starts at 63

    // A variation knob reads as the caption its type puts over it.
    w.form.effects.variationKnobs.at(66).setValue(3550);
    EXPECT_EQ(tip("VAR(66)"), "355.0 ms");  // Delay LCR: LCH DELAY
    w.form.effects.variationList.select(20);      // Chorus1: LFO FREQUENCY
    EXPECT_EQ(tip("VAR(66)"), "127");
    EXPECT_EQ(tip("VAR(78)"), std::to_string(w.form.effects.variationKnobs.at(78).value() - 64) + " dB");  // EQ LOW GAIN
    w.form.effects.variationList.select(0);  // No Effect keeps the captions, and so the readings
    EXPECT_EQ(tip("VAR(66)"), "127");
    EXPECT_EQ(accessibleName(w.knob("VAR(66)")), "Variation LFO FREQUENCY");
}

}  // namespace
}  // namespace velto
