// The window as assistive technology and test robots see it, through Qt's
// accessibility interfaces.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleValueInterface>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "editor/ui/knob_name.h"
#include "module/part_parameters.h"
#include "shell/ui/main_window.h"
#include "support/memory_platform.h"
#include "sequencer/keyboard.h"
#include "widgets/knob_widget.h"
#include "widgets/twips_canvas.h"

namespace velto {
namespace {

struct Window {
    test::MemoryPlatform host;
    VeltoWindow form{host.platform()};
    ui::MainWindow window{form};

    Window() {
        host.out.devices.push_back("Synth");  // MIDI OUT and IN have entries to choose
        host.in.devices = {"Keys A", "Keys B"};
        form.startUp();
        form.voicePanel.onElementSelected(0);  // element 1 selected: every edit is sent from now on
        host.out.sent.clear();
    }
    ui::KnobWidget* knob(const QString& name) { return window.findChild<ui::KnobWidget*>(name); }
    // Every panel and window a user can open, opened once (each is built as it first shows),
    // the reverb panel showing again.
    void openEveryPanel() {
        for (int block : {1, 2, 0}) form.effects.blockSelect.select(block);
        for (Panel* panel : {&form.midiSetup.midiPanel, &form.play.sequencer.panel, &form.explore.frame,
                             &form.module.multiPartView, &form.module.drumSetupView, &form.monitor.window})
            panel->setVisible(true);
        host.out.sent.clear();
    }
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
    w.openEveryPanel();
    const auto found = controls(w.window);
    EXPECT_GT(found.size(), 120u);
    expectNamedAndUnique(w.window, "with every panel opened");
    const std::pair<QString, const char*> names[] = {
        {ui::knobObjectName(KnobId::FilterEgRate1), "Filter EG RATE1"},
        {ui::knobObjectName(KnobId::AmpEgLevel2), "Amplifier EG LEVEL2"},
        {ui::knobObjectName(KnobId::FegVelocityRate), "FEG velocity RATE"},
        {ui::knobObjectName(KnobId::FegScalingRate), "FEG scaling RATE"},
        {"FX(12)", "Reverb RETURN"},
        {"FX(44)", "Chorus RETURN"},
        {"VAR(66)", "Variation LCH DELAY"},
        {"FXSend(0)", "Reverb SEND"},
        {"Phase1", "LFO SYNC"},
        {"Rename", "Voice name"},
        {"HiWave", "Oscillator BANK"},
        {"REVLIST", "Reverb type"},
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
    w.openEveryPanel();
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
    // voice, the three effect grids, glide, tempo on the strip and on the sequencer panel, explore's
    // strength and weight; the Multi Part and Drum Setup windows
    EXPECT_EQ(knobs,
              48 + 3 * 19 + 3 + 2 + PartCount * int(MultiPartParameters.size()) + int(DrumSetupParameters.size()));
    // A variation type moves the bounds; the interface follows.
    Window other;
    other.openEveryPanel();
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
        {ui::knobObjectName(KnobId::FilterEgRate1), 20},  // FILTER EG RATE1, a reversed knob
        {ui::knobObjectName(KnobId::AmpEgLevel1),
         40},               // AMPLIFIER EG LEVEL1 below LEVEL2: the level rule sends LEVEL2 first
        {"FX(13)", 20},     // reverb PAN
        {"VAR(66)", 5000},  // variation LCH DELAY, two data bytes
        {"FXSend(2)", 90},  // chorus send, a controller on the part
    };
    for (auto [name, target] : turns) {
        Window throughInterface, throughModel;
        throughInterface.openEveryPanel();
        throughModel.openEveryPanel();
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

// What the core holds that a control of the window can change, in one line.
std::string coreState(VeltoWindow& f) {
    std::string state;
    auto put = [&state](const char* name, auto value) {
        state += std::string(name) + "=" + std::to_string(value) + " ";
    };
    put("sync", f.voicePanel.keySync.checked());
    put("element", f.voicePanel.elementSelect.selected());
    put("switch", f.voicePanel.elementSwitch.selected());
    put("coarse", f.voicePanel.boundKnobs.at(KnobId::OscFrequency).value());
    put("bank", f.voicePanel.waveBank.value());
    put("wave", f.voicePanel.waveList.selected());
    put("pitchEg", f.voicePanel.pitchEgPanel.visible());
    put("block", f.effects.blockSelect.selected());
    put("reverb", f.effects.reverbList.selected());
    put("part", f.programmer.partSelect.value());
    put("mode", f.play.transport.seqSelect.selected());
    put("direction", f.play.arpeggiator.direction.selected());
    put("octaves", f.play.arpeggiator.octaves.selected());
    put("loop", f.play.sequencer.loopPoints.selected());
    put("step4", f.play.sequencer.steps[3].value());
    put("compare", f.editHistory.compare.button.checked());
    put("poly", f.systemCommands.monoPolyButton.caption() == "POLY");
    put("unpaced", f.midiSetup.unpacedBox.checked());
    put("dumps", f.midiSetup.receiveDumpsBox.checked());
    put("out", f.midiSetup.midiOutList.selected());
    put("in", f.midiSetup.midiInList.selected());
    put("locks", f.explore.locks().bits());
    return state + "name=" + f.programmer.renameBox.text() + " rate=" + f.midiSetup.bytesPerSecondBox.text();
}

QAccessibleInterface* accessible(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

void press(QWidget* w, Qt::MouseButton button = Qt::LeftButton, QPoint at = {}) {
    if (at.isNull()) at = w->rect().center();
    QTest::mousePress(w, button, {}, at);
    QTest::mouseRelease(w, button, {}, at);
}

// A control driven once as a user does (click, key, typing) and once through
// Qt's accessibility interfaces, each in a window of its own.
struct Drive {
    const char* control;
    std::function<void(QWidget*)> byUser;
    std::function<void(QAccessibleInterface*)> throughInterface;
    // A click lands on a whole pixel, so the velocity it gives may differ by one from the key's press point.
    bool velocityToAPixel = false;
};

void toggle(QAccessibleInterface* i) { i->actionInterface()->doAction(QAccessibleActionInterface::toggleAction()); }
void pressAction(QAccessibleInterface* i) { i->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); }
// The list's entry after the current one, chosen by the down arrow or by pressing the entry.
void nextEntryByKey(QWidget* w) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Down);
}
void pressNextEntry(QAccessibleInterface* i) {
    const auto* list = static_cast<QComboBox*>(i->object());
    QAccessibleInterface* entry = i->child(list->currentIndex() + 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->role(), QAccessible::ListItem);
    EXPECT_EQ(entry->text(QAccessible::Name), list->itemText(list->currentIndex() + 1));
    EXPECT_TRUE(entry->state().selectable);
    EXPECT_FALSE(entry->state().selected);
    pressAction(entry);
    EXPECT_TRUE(entry->state().selected);
}
// One step by key, and the value that step gives set through the value interface.
std::function<void(QWidget*)> stepKey(Qt::Key key, int& landed) {
    return [key, &landed](QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, key);
        landed = accessible(w)->valueInterface()->currentValue().toInt();
    };
}
// A click on a horizontal scroll bar's right arrow, and the value it gives.
std::function<void(QWidget*)> clickRightArrow(int& landed) {
    return [&landed](QWidget* w) {
        press(w, Qt::LeftButton, {w->width() - 2, w->height() / 2});
        landed = accessible(w)->valueInterface()->currentValue().toInt();
    };
}
std::function<void(QAccessibleInterface*)> setValue(const int& landed) {
    return [&landed](QAccessibleInterface* i) { i->valueInterface()->setCurrentValue(landed); };
}
void typeName(QWidget* w) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, "Pad One");
}
void replaceText(QAccessibleInterface* i) {
    ASSERT_NE(i->editableTextInterface(), nullptr);
    i->editableTextInterface()->replaceText(0, i->text(QAccessible::Value).size(), "Pad One");
}
void typeRate(QWidget* w) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, "1500");
}
void setRateText(QAccessibleInterface* i) { i->setText(QAccessible::Value, "1500"); }
// The key under the point where assistive technology presses it, clicked there.
void clickKeyboardAt(QWidget* keys, int note) {
    const double s = static_cast<ui::TwipsCanvas*>(keys->parentWidget())->scale();
    const Point at = Keyboard::pressPoint(note);
    press(keys, Qt::LeftButton,
          QPoint(qRound(at.x * Keyboard::TwipsPerSemitone * s), qRound(at.y * Keyboard::TwipsPerVelocity * s)));
}

TEST(Accessibility, EveryKindOfControlDoesThroughItsInterfaceExactlyWhatAClickOrAKeyDoes) {
    int landed = 0;
    const Drive drives[] = {
        // check boxes: the accessible toggle
        {"Phase1", [](QWidget* w) { press(w); }, toggle},
        {"Unpaced", [](QWidget* w) { press(w); }, toggle},
        {"ReceiveDumps", [](QWidget* w) { press(w); }, toggle},
        {"Lock FILTER", [](QWidget* w) { press(w); }, toggle},
        {"Lock ELEMENT 2", [](QWidget* w) { press(w); }, toggle},
        // option buttons: the accessible toggle turns one on
        {"KnobSel(1)", [](QWidget* w) { press(w); }, toggle},
        {"OscOnOff(3)", [](QWidget* w) { press(w); }, toggle},
        {"FXSelect(1)", [](QWidget* w) { press(w); }, toggle},
        {"FXSelect(2)", [](QWidget* w) { press(w); }, toggle},
        {"SeqSelect(1)", [](QWidget* w) { press(w); }, toggle},
        {"Direction(0)", [](QWidget* w) { press(w); }, toggle},
        {"OctShift(3)", [](QWidget* w) { press(w); }, toggle},
        {"Gate3(5)", [](QWidget* w) { press(w); }, toggle},
        // push buttons: the press action clicks once the button has shown itself down a moment
        {"Unison", [](QWidget* w) { press(w); },
         [](QAccessibleInterface* i) {
             pressAction(i);
             EXPECT_TRUE(QTest::qWaitFor([i] { return !i->state().pressed; }, 5000));
         }},
        {"Compare", [](QWidget* w) { press(w); }, toggle},
        // picture buttons: press, and Oct's second action for its right click
        {"ShowPEG", [](QWidget* w) { press(w); }, pressAction},
        {"Trans(12)", [](QWidget* w) { press(w); }, pressAction},
        {"Trans(7)", [](QWidget* w) { press(w, Qt::RightButton); },
         [](QAccessibleInterface* i) { i->actionInterface()->doAction("Down"); }},
        // the keys of the keyboard picture
        {"Keyboard", [](QWidget* w) { clickKeyboardAt(w, 61); },
         [](QAccessibleInterface* i) { pressAction(i->child(61 - 36)); }, true},
        {"Keyboard", [](QWidget* w) { clickKeyboardAt(w, 36); },
         [](QAccessibleInterface* i) { pressAction(i->child(0)); }, true},
        // lists: an entry chosen
        {"ComboMidiOut", nextEntryByKey, pressNextEntry},
        {"ComboMidiIn", nextEntryByKey, pressNextEntry},
        {"REVLIST", nextEntryByKey, pressNextEntry},
        {"WaveLoA", nextEntryByKey, pressNextEntry},
        // scroll bars and sliders: the value interface
        {"PartSelect", clickRightArrow(landed), setValue(landed)},
        {"HiWave", clickRightArrow(landed), setValue(landed)},
        {"SEQ(3)", stepKey(Qt::Key_Up, landed), setValue(landed)},
        // text boxes: the editable text and the value text
        {"Rename", typeName, replaceText},
        {"BytesPerSecond", typeRate, setRateText},
    };
    for (const Drive& drive : drives) {
        Window byUser, throughInterface;
        for (Window* w : {&byUser, &throughInterface}) {
            w->form.midiSetup.midiPanel.setVisible(true);
            w->form.play.sequencer.panel.setVisible(true);
            w->host.out.sent.clear();
        }
        const std::string before = coreState(byUser.form);
        QWidget* clicked = byUser.window.findChild<QWidget*>(drive.control);
        QWidget* reached = throughInterface.window.findChild<QWidget*>(drive.control);
        ASSERT_NE(clicked, nullptr) << drive.control;
        drive.byUser(clicked);
        drive.throughInterface(accessible(reached));

        EXPECT_TRUE(coreState(byUser.form) != before || !byUser.host.out.sent.empty())
            << drive.control << ": the user's action does something";
        EXPECT_EQ(coreState(throughInterface.form), coreState(byUser.form)) << drive.control;
        auto sent = [&drive](Window& w) {
            auto messages = w.host.out.sent;
            if (drive.velocityToAPixel)
                for (auto& m : messages) m.resize(2);  // status and note
            return messages;
        };
        EXPECT_EQ(sent(throughInterface), sent(byUser)) << drive.control;
    }
}

TEST(Accessibility, PictureButtonsAndKeysAreButtonsWithTheirActions) {
    Window w;
    const std::pair<const char*, QStringList> buttons[] = {
        {"ShowPEG", {QAccessibleActionInterface::pressAction()}},
        {"Trans(12)", {QAccessibleActionInterface::pressAction(), "Down"}},
        {"Trans(7)", {QAccessibleActionInterface::pressAction(), "Down"}},
    };
    for (const auto& [name, actions] : buttons) {
        QAccessibleInterface* key = accessible(w.window.findChild<QWidget*>(name));
        EXPECT_EQ(key->role(), QAccessible::Button) << name;
        ASSERT_NE(key->actionInterface(), nullptr) << name;
        EXPECT_EQ(key->actionInterface()->actionNames(), actions) << name;
    }
    EXPECT_EQ(accessible(w.window.findChild<QWidget*>("ShowPEG"))->text(QAccessible::Name), "Pitch EG EDIT");

    QAccessibleInterface* keyboard = accessible(w.window.findChild<QWidget*>("Keyboard"));
    ASSERT_EQ(keyboard->childCount(), 61);
    for (int i = 0; i < 61; ++i) {
        QAccessibleInterface* key = keyboard->child(i);
        EXPECT_EQ(key->role(), QAccessible::Button);
        EXPECT_EQ(key->parent(), keyboard);
        EXPECT_EQ(keyboard->indexOfChild(key), i);
        EXPECT_EQ(key->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        EXPECT_EQ(keyboard->childAt(key->rect().center().x(), key->rect().bottom() - 1), key) << i;
    }
    EXPECT_EQ(keyboard->child(24)->text(QAccessible::Name), "C3") << "middle C, in Yamaha's octaves";
    EXPECT_EQ(keyboard->child(25)->text(QAccessible::Name), "C#3");

    w.host.out.sent.clear();
    w.form.programmer.partSelect.setValue(1);
    w.host.out.sent.clear();
    pressAction(keyboard->child(24));
    const auto sent = w.host.out.take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].substr(0, 5), "91 3C") << "the press plays middle C on the part";
    EXPECT_EQ(sent[1].substr(0, 5), "81 3C") << "and lets it go";
}

TEST(ValueTooltips, KnobsShowTheirValueAsAMusicianReadsItAndTheReadoutThePlainNumber) {
    Window w;
    w.openEveryPanel();
    auto tip = [&w](const QString& name) { return w.knob(name)->toolTip().toStdString(); };
    w.form.voicePanel.boundKnobs.at(KnobId::ElementPan).setValue(3);  // PAN
    EXPECT_EQ(tip(ui::knobObjectName(KnobId::ElementPan)), "L36");
    EXPECT_EQ(w.form.knobValue.caption(), "3");
    w.form.voicePanel.boundKnobs.at(KnobId::AegCentreNote).setValue(61);  // AEG C.NOTE
    EXPECT_EQ(tip(ui::knobObjectName(KnobId::AegCentreNote)), "C#3");
    w.form.voicePanel.boundKnobs.at(KnobId::OscFine).setValue(54);  // FINE
    EXPECT_EQ(tip(ui::knobObjectName(KnobId::OscFine)), "-10 cents");
    EXPECT_EQ(tip(ui::knobObjectName(KnobId::FilterCutoff)),
              std::to_string(w.form.voicePanel.boundKnobs.at(KnobId::FilterCutoff).value()));  // CUTOFF: plain
    EXPECT_EQ(tip("FX(13)"), "L1");  // reverb PAN starts at 63
    // The effect times and frequencies in their units, as the tester found them bare.
    w.form.effects.fxKnobs.at(2).setValue(10);  // REVERB TIME
    EXPECT_EQ(tip("FX(2)"), "1.3 s");
    w.form.effects.fxKnobs.at(5).setValue(30);  // HPF CUT OFF
    EXPECT_EQ(tip("FX(5)"), "630 Hz");
    w.form.effects.fxKnobs.at(40).setValue(0);  // chorus EQ LOW GAIN, whose knob runs 0-127
    EXPECT_EQ(tip("FX(40)"), "-12 dB");

    // A variation knob reads as the caption its type puts over it.
    w.form.effects.variationKnobs.at(66).setValue(3550);
    EXPECT_EQ(tip("VAR(66)"), "355.0 ms");    // Delay LCR: LCH DELAY
    w.form.effects.variationList.select(20);  // Chorus1: LFO FREQUENCY
    EXPECT_EQ(tip("VAR(66)"), "39.7 Hz");
    EXPECT_EQ(tip("VAR(78)"),
              std::to_string(w.form.effects.variationKnobs.at(78).value() - 64) + " dB");  // EQ LOW GAIN
    w.form.effects.variationList.select(0);  // No Effect keeps the captions, and so the readings
    EXPECT_EQ(tip("VAR(66)"), "39.7 Hz");
    EXPECT_EQ(accessibleName(w.knob("VAR(66)")), "Variation LFO FREQUENCY");
}

}  // namespace
}  // namespace velto
