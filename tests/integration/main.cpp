// The JACK tests run inside a Qt application, whose event loop carries MIDI
// input to the window thread, beside their own JACK server.

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "jack_server.h"

#ifdef VELTO_TSAN
#include <jack/midiport.h>
#include <sanitizer/common_interface_defs.h>

// ThreadSanitizer matches each report against its suppressions by function
// name. The first match starts the symbolizer, which reads this program's
// debug information and holds up the reporting thread for a few hundred
// milliseconds: a JACK process thread held up so long misses its cycle and
// what the cycle carried. So the symbolizer reads both before any test.
static void startSymbolizer() {
    char name[256];
    __sanitizer_symbolize_pc(reinterpret_cast<void*>(&startSymbolizer), "%f", name, sizeof name);
    __sanitizer_symbolize_pc(reinterpret_cast<void*>(&jack_midi_event_write), "%f", name, sizeof name);
}
#endif

int main(int argc, char** argv) {
#ifdef VELTO_TSAN
    startSymbolizer();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    ::testing::AddGlobalTestEnvironment(new velto::test::JackServerEnvironment);
    return RUN_ALL_TESTS();
}
