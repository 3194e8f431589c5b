#pragma once

// A started editor over the in-memory platform, with the output's record of
// start-up cleared.

#include <gtest/gtest.h>

#include "shell/velto_window.h"
#include "support/memory_platform.h"

namespace velto::test {

class FormTest : public ::testing::Test {
protected:
    MemoryPlatform host;
    VeltoWindow form{host.platform()};

    void SetUp() override {
        form.startUp();
        host.out.sent.clear();
    }
};

}  // namespace velto::test
