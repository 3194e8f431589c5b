// Start-up over the real output: the sound module hears the XG set-up and
// nothing that was sent before the port opened.

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "event_loop.h"
#include "jack_capture.h"
#include "midi/jack/jack_midi.h"
#include "midi/ui/window_thread.h"
#include "shell/velto_window.h"
#include "support/memory_platform.h"

namespace velto::test {
namespace {

TEST(StartUpOverJack, SendsTheXgSetUpAndNothingElse) {
    JackCapture module("Module In");
    JackMidi jack(windowPoster());  // the ports the editor runs on over JACK
    OutputPort& out = jack.output;
    InputPort& in = jack.input;
    // The module's port is chosen in the stored settings, so start-up opens
    // it connected and every byte after the open reaches it.
    int entry = -1;
    for (int device = 0; device < out.deviceCount(); ++device)
        if (out.deviceName(device).find("Module In") != std::string::npos) entry = device + 1;
    ASSERT_GT(entry, 0);
    MemorySettings settings;
    settings.values[{"Velto", "Options", "MidiOutDev"}] = std::to_string(entry);
    ScriptedDialogs dialogs;
    VeltoWindow form(Platform{out, in, settings, dialogs, ".", ""});

    form.startUp();
    const Bytes marker{0xBF, 0x14, 0x00};  // an unused controller: what start-up sent all comes before it
    form.output.send(marker);              // through the paced queue, as the window sends

    EXPECT_EQ(module.until(hexText(marker)), (std::vector<std::string>{
                                                 "F0 43 10 4C 00 00 7E 00 F7",
                                                 "F0 43 10 4C 00 00 7F 00 F7",
                                                 "F0 43 10 4C 02 01 5A 01 F7",
                                                 "BF 14 00",
                                             }));
}

}  // namespace
}  // namespace velto::test
