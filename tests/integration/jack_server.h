#pragma once

// A private JACK server with the dummy driver, up for the whole test run.
// Every JACK client of this process connects to it.

#include <sys/types.h>

#include <string>

#include <gtest/gtest.h>

namespace velto::test {

class JackServer : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    std::string log() const;

    std::string name_;
    std::string logPath_;
    pid_t pid_ = -1;
};

}  // namespace velto::test
