#pragma once

// A started editor for the history's tests: knob gestures as the knob widget
// makes them, and the module's copy of the edited user voice, kept from the
// dumps the editor sends, to show that it ends equal to the panel.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "programmer/programmer_fixture.h"
#include "voice/voice_dump.h"

namespace velto::test {

class HistoryTest : public ProgrammerTest {
protected:
    EditHistory& history = form.editHistory;
    VoicePanel& panel = form.voicePanel;
    Bytes startup;  // the voice start-up made
    Bytes module;   // the edited user voice as the module holds it

    void SetUp() override {
        ProgrammerTest::SetUp();
        startup = voice;
        teach();
    }

    // The module learns the whole edited voice; the record starts after it.
    void teach() {
        sendVoice(form.midi, voice, session.programNumber);
        module = voice;
        host.out.sent.clear();
    }

    // Everything sent since the last call, told; the module takes in the
    // dumps of the edited user voice.
    std::vector<std::string> sent() {
        std::vector<std::string> messages;
        for (const Bytes& m : host.out.sent) {
            messages.push_back(told(m));
            if (told(m).rfind("voice", 0) == 0 && m[7] == session.programNumber) {
                const std::size_t count = m.size() - 10;
                if (module.size() < count) module.resize(count);
                std::copy_n(m.begin() + 9, count, module.begin());
            }
        }
        host.out.sent.clear();
        return messages;
    }
    // The module's bytes over the edited voice's length, after what was sent.
    Bytes moduleVoice() {
        sent();
        return Bytes(module.begin(), module.begin() + long(std::min(module.size(), voice.size())));
    }

    KnobControl& knob(KnobId id) { return panel.boundKnobs.at(id); }
    // One gesture through the values, as a drag from press to release.
    void turn(KnobId id, std::initializer_list<int> values) {
        KnobControl& k = knob(id);
        k.beginGesture();
        for (int value : values) k.setValue(value);
        k.endGesture();
    }
    std::string undoText() const { return history.undoItem.enabled() ? history.undoItem.caption() : "(disabled)"; }
    std::string redoText() const { return history.redoItem.enabled() ? history.redoItem.caption() : "(disabled)"; }
};

}  // namespace velto::test
