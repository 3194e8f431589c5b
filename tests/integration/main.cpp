// The JACK tests run inside a Qt application, whose event loop carries MIDI
// input to the window thread, beside their own JACK server.

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "jack_server.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    ::testing::AddGlobalTestEnvironment(new velto::test::JackServerEnvironment);
    return RUN_ALL_TESTS();
}
