#pragma once

// A started Play on the recording port, its timers ticked by hand and its
// posted work kept until the test runs it.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "midi/midi_link.h"
#include "sequencer/manual_timer.h"
#include "sequencer/play.h"
#include "support/recording_port.h"

namespace velto::test {

using Sent = std::vector<std::string>;

class PlayTest : public ::testing::Test {
protected:
    RecordingOutput out;
    ScriptedInput in;
    MidiLink midi{out};
    Session session;
    Label status;
    ManualTimer timer, watch;
    std::vector<std::function<void()>> posted;
    Play play{midi, session, in, status, PlayServices{&timer, &watch, nullptr, [this](std::function<void()> work) {
                                                          posted.push_back(std::move(work));
                                                      }}};
    Transport& transport = play.transport;
    StepSequencer& seq = play.sequencer;
    Arpeggiator& arp = play.arpeggiator;

    void SetUp() override {
        play.clearTables();
        play.selectStartDirection();
        play.setStartLoopPoint();
        play.setTimerPeriod();
        play.titleMenu();
        out.open();
        out.sent.clear();
    }

    void ticks(int count) {
        for (int i = 0; i < count; ++i) timer.tick();
    }
    void runPosted() {
        auto now = std::move(posted);
        posted.clear();
        for (auto& work : now) work();
    }
    // The arpeggiator running in its mode, holding `held` on the current part.
    void holdNotes(std::initializer_list<int> held) {
        transport.seqSelect.select(Transport::ArpeggiatorMode);
        transport.arpRun.click();
        for (int note : held) arp.storeNote(note);
        out.sent.clear();
    }
    // The notes that sounded, as "72! 76 79": "!" marks velocity 127; every
    // other message must end the note before it, or be the off half that
    // follows a start.
    std::string sounded() {
        std::ostringstream text;
        int sounding = -1;
        for (const Bytes& m : out.sent) {
            EXPECT_EQ(m.size(), 3u);
            if (m[2] == 0) {
                if (sounding >= 0) {
                    EXPECT_EQ(m[1], sounding) << "an off half ends another note";
                }
                sounding = -1;
                continue;
            }
            EXPECT_EQ(sounding, -1) << "a note starts before the last one ended";
            sounding = m[1];
            if (text.tellp() > 0) text << ' ';
            text << int(m[1]) << (m[2] == 127 ? "!" : m[2] == 100 ? "" : "?");
        }
        out.sent.clear();
        return text.str();
    }
};

}  // namespace velto::test
