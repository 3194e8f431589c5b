// Notes played into the editor's MIDI input reach the sound module through
// "Velto Out", moved to the current part, over a real JACK server.

#include <algorithm>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "event_loop.h"
#include "jack_capture.h"
#include "midi/rtmidi/rtmidi_ports.h"
#include "midi/ui/window_thread.h"
#include "shell/velto_window.h"
#include "support/memory_platform.h"

namespace velto::test {
namespace {

// Runs the window's event loop until `last` has been captured, or 5 s passed.
std::vector<std::string> captureUntil(JackCapture& module, const std::string& last) {
    QElapsedTimer waited;
    waited.start();
    std::vector<std::string> got;
    while (waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        got = module.until(last, std::chrono::milliseconds(5));
        if (!got.empty() && got.back() == last) break;
    }
    return got;
}

TEST(PlayOverJack, NotesIntoTheInputComeOutOfVeltoOutOnTheCurrentPart) {
    RtMidiOut keyboard(RtMidi::UNIX_JACK, "Keyboard");
    keyboard.openVirtualPort("Keys");
    RtMidiOutputPort out(windowPoster(), JackOnly);
    RtMidiInputPort in(windowPoster(), JackOnly);
    MemorySettings settings;
    ScriptedDialogs dialogs;
    VeltoWindow form(Platform{out, in, settings, dialogs, ".", ""});
    form.startUp();                                      // opens "Velto Out"
    form.output.waitUntilSent(std::chrono::seconds(1));  // start-up is paced by the wire
    JackCapture module;
    ASSERT_TRUE(module.connectTo("Velto Out"));

    for (int entry = 1; entry < int(form.midiSetup.midiInList.items().size()); ++entry)
        if (form.midiSetup.midiInList.items()[entry].find("Keys") != std::string::npos)
            form.midiSetup.midiInList.select(entry);
    ASSERT_GT(form.midiSetup.midiInList.selected(), 0);
    form.programmer.partSelect.setValue(5);
    form.midiSetup.openMidiIn();
    form.output.waitUntilSent(std::chrono::seconds(1));
    ASSERT_TRUE(in.isOpen()) << in.lastError();

    const unsigned char noteOn[] = {0x90, 0x3C, 0x64};
    const unsigned char noteOff[] = {0x80, 0x3C, 0x00};
    const unsigned char control[] = {0xB2, 0x07, 0x50};
    keyboard.sendMessage(noteOn, sizeof noteOn);
    keyboard.sendMessage(noteOff, sizeof noteOff);
    keyboard.sendMessage(control, sizeof control);

    std::vector<std::string> got = captureUntil(module, "B2 07 50");
    // What start-up and the part change sent comes first.
    const auto first = std::find(got.begin(), got.end(), "95 3C 64");
    ASSERT_NE(first, got.end());
    EXPECT_EQ(std::vector<std::string>(first, got.end()),
              (std::vector<std::string>{"95 3C 64", "85 3C 00", "B2 07 50"}));
}

}  // namespace
}  // namespace velto::test
