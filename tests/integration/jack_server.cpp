#include "jack_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace velto::test {

namespace {

using namespace std::chrono_literals;
constexpr auto StartTimeout = 10s;
constexpr auto StopTimeout = 10s;
constexpr auto PollInterval = 20ms;

// One name per test binary: the build folder's binary, never the process.
std::string nameOfThisBinary() {
    std::error_code ignored;
    const std::string path = std::filesystem::read_symlink("/proc/self/exe", ignored).string();
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : path) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char text[16];
    std::snprintf(text, sizeof text, "%08x", hash);
    return std::string("velto-test-") + text;
}

// Runs a program with its output going to `logPath`; its exit status, or -1.
int run(const std::vector<const char*>& command, const std::string& logPath) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the tests
        const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        std::vector<const char*> argv = command;
        argv.push_back(nullptr);
        execvp(argv[0], const_cast<char* const*>(argv.data()));
        std::perror(argv[0]);
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

bool exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

}  // namespace

JackServer::JackServer(const std::string& suffix)
    : name_(nameOfThisBinary() + suffix), logPath_("/tmp/" + name_ + ".log") {}

JackServer::~JackServer() {
    stop();
    std::remove(logPath_.c_str());
}

std::string JackServer::log() const {
    std::ifstream file(logPath_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A server of this name that a crashed run left behind may still be ending;
// starting again until the time is up lets it finish.
::testing::AssertionResult JackServer::start() {
    if (pid_ > 0) return ::testing::AssertionSuccess();
    std::remove(logPath_.c_str());
    const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pid_ = fork();
        if (pid_ < 0) return ::testing::AssertionFailure() << "cannot fork to start jackd";
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the tests
            const int out = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            // Synchronous: each cycle waits until every client has run it. A
            // client held up longer than a period (a busy machine, a sanitizer
            // reporting) delays the next cycle rather than losing what it carried.
            // Synchronous: each cycle waits until every client has run it. A
            // client held up longer than a period (a busy machine, a sanitizer
            // reporting) delays the next cycle rather than losing what it carried.
            execlp("jackd", "jackd", "--no-realtime", "--sync", "-n", name_.c_str(), "-d", "dummy", nullptr);
            std::perror("exec jackd");
            _exit(127);
        }
        // Asked from another process: a JACK client of this one, opened while a
        // port still holds a client of a server that went away, would have the
        // JACK library clean up under that port.
        const bool answered = run({"jack_wait", "-s", name_.c_str(), "-w", "-t", "2"}, logPath_) == 0;
        if (!exited(pid_)) {
            if (answered) return ::testing::AssertionSuccess();
            stop();
        }
        pid_ = -1;
        std::this_thread::sleep_for(PollInterval * 10);
    }
    return ::testing::AssertionFailure() << "jackd (dummy driver, server \"" << name_
                                         << "\") did not come up within 10 s, and these tests need it. Its output:\n"
                                         << log();
}

void JackServer::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + StopTimeout;
    while (!exited(pid_)) {
        if (std::chrono::steady_clock::now() > deadline) {  // hung: the next start reclaims its slot
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    pid_ = -1;
}

JackServer& jackServer() {
    static JackServer server;
    return server;
}

void JackServerEnvironment::SetUp() {
    // Set before any RtMidi object exists, so every JACK client finds this server.
    setenv("JACK_DEFAULT_SERVER", jackServer().name().c_str(), 1);
    ASSERT_TRUE(jackServer().start());
}

void JackServerEnvironment::TearDown() { jackServer().stop(); }

}  // namespace velto::test
