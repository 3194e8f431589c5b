#pragma once

// Private JACK servers with the dummy driver. A server's name is fixed for
// each test binary, never the process id: JACK's shared registry holds a few
// servers only, and one that ended uncleanly keeps its slot until a server of
// the same name starts again.

#include <sys/types.h>

#include <string>

#include <gtest/gtest.h>

namespace velto::test {

class JackServer {
public:
    // `suffix` tells apart the servers of one binary.
    explicit JackServer(const std::string& suffix = "");
    ~JackServer();
    JackServer(const JackServer&) = delete;
    JackServer& operator=(const JackServer&) = delete;

    const std::string& name() const { return name_; }
    // Starts jackd and waits until it answers.
    ::testing::AssertionResult start();
    // Ends it with SIGTERM and waits until it has gone.
    void stop();

private:
    std::string log() const;

    std::string name_;
    std::string logPath_;
    pid_t pid_ = -1;
};

// The server every JACK client of the test process connects to, up for the
// whole run; a test may stop and start it again.
JackServer& jackServer();

class JackServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace velto::test
