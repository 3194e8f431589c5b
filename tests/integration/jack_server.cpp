#include "jack_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <jack/jack.h>

namespace velto::test {

namespace {

using namespace std::chrono_literals;
constexpr auto StartTimeout = 10s;
constexpr auto PollInterval = 50ms;

void ignore(const char*) {}
void print(const char* text) { std::fprintf(stderr, "%s\n", text); }

bool serverAnswers(const std::string& name) {
    jack_status_t status{};
    jack_client_t* probe =
        jack_client_open("velto-probe", JackOptions(JackNoStartServer | JackServerName), &status, name.c_str());
    if (!probe) return false;
    jack_client_close(probe);
    return true;
}

bool exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

}  // namespace

std::string JackServer::log() const {
    std::ifstream file(logPath_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void JackServer::SetUp() {
    name_ = "velto-test-" + std::to_string(getpid());
    logPath_ = "/tmp/" + name_ + ".log";
    pid_ = fork();
    ASSERT_GE(pid_, 0) << "cannot fork to start jackd";
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the tests
        const int out = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execlp("jackd", "jackd", "--no-realtime", "-n", name_.c_str(), "-d", "dummy", nullptr);
        std::perror("exec jackd");
        _exit(127);
    }
    // Set before any RtMidi object exists, so every JACK client finds this server.
    setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);

    jack_set_error_function(ignore);  // "cannot connect" while the server comes up
    const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
    bool up = false;
    while (!up && std::chrono::steady_clock::now() < deadline) {
        if (exited(pid_)) {
            pid_ = -1;
            break;
        }
        up = serverAnswers(name_);
        if (!up) std::this_thread::sleep_for(PollInterval);
    }
    jack_set_error_function(print);
    ASSERT_TRUE(up) << "jackd (dummy driver, server \"" << name_ << "\") did not come up within 10 s, "
                    << "and these tests need it. Its output:\n" << log();
}

void JackServer::TearDown() {
    std::remove(logPath_.c_str());
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!exited(pid_)) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    pid_ = -1;
}

}  // namespace velto::test
