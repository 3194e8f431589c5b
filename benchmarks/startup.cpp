// Velto's start-up against a bare Qt main window's, each started 9 times,
// one after the other, on the offscreen platform: the time from starting the
// program to its window's first expose, medians, and the peak resident memory
// at that moment. Once with no MIDI system, once with a JACK dummy server
// running. Run with --velto, this program is the editor as the program
// builds it, reporting when its window shows.

#include <QApplication>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "shell/ui/editor.h"
#include "startup/shown_reporter.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr int Starts = 9;

struct Start {
    double ms = 0;
    long peakKb = 0;
};

// Starts `program` and waits for its "shown" line.
Start timeStart(const std::string& program, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    pid_t child = -1;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    Start start;
    char line[128] = {};
    if (!failed && read(pipeEnds[0], line, sizeof line - 1) > 0 && std::strncmp(line, "shown ", 6) == 0) {
        start.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        start.peakKb = std::atol(line + 6);
    }
    close(pipeEnds[0]);
    if (child > 0) {
        bool ended = false;
        for (int wait = 0; wait < 500 && !ended; ++wait) {
            ended = waitpid(child, nullptr, WNOHANG) == child;
            if (!ended) std::this_thread::sleep_for(10ms);
        }
        if (!ended) {  // hung on its way out
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    return start;
}

template <class T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Medians {
    double veltoMs, bareMs;
    long veltoKb, bareKb;
};

Medians measure(const std::string& self, const std::string& bare) {
    std::vector<double> velto, plain;
    std::vector<long> veltoKb, plainKb;
    for (int k = 0; k < Starts; ++k) {
        const Start a = timeStart(self, {"--velto"});
        const Start b = timeStart(bare, {});
        velto.push_back(a.ms), veltoKb.push_back(a.peakKb);
        plain.push_back(b.ms), plainKb.push_back(b.peakKb);
    }
    return {median(velto), median(plain), median(veltoKb), median(plainKb)};
}

void print(const char* name, double value, const char* unit) { std::printf("%s: %.4f %s\n", name, value, unit); }

pid_t startJack(const std::string& name) {
    const pid_t server = fork();
    if (server == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execlp("jackd", "jackd", "--no-realtime", "-n", name.c_str(), "-d", "dummy", "-r", "48000", "-p", "256",
               nullptr);
        _exit(127);
    }
    std::this_thread::sleep_for(1500ms);
    return server;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--velto") == 0) {
        QApplication app(argc, argv);
        QApplication::setApplicationName("Velto");
        ShownReporter reporter;
        app.installEventFilter(&reporter);
        velto::ui::Editor editor(app);
        return app.exec();
    }
    const std::string self = argv[0];
    const std::string bare = self.substr(0, self.rfind('/') + 1) + "startup_bare_window";
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char config[] = "/tmp/velto-bench-startup-XXXXXX";  // the editor's settings, apart from the user's
    if (!mkdtemp(config)) return 1;
    setenv("XDG_CONFIG_HOME", config, 1);
    const std::string serverName = "velto-bench-startup-" + std::to_string(getpid());
    setenv("JACK_DEFAULT_SERVER", serverName.c_str(), 1);  // none runs yet

    const Medians quiet = measure(self, bare);
    print("startup.velto_ms", quiet.veltoMs, "ms");
    print("startup.bare_window_ms", quiet.bareMs, "ms");
    print("startup.ratio", quiet.veltoMs / quiet.bareMs, "x");
    print("startup.peak_rss_ratio", double(quiet.veltoKb) / double(quiet.bareKb), "x");

    const pid_t server = startJack(serverName);  // its own, apart from benchmarks run from other trees
    const Medians jack = measure(self, bare);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    print("startup.jack_velto_ms", jack.veltoMs, "ms");
    print("startup.jack_ratio", jack.veltoMs / jack.bareMs, "x");
    std::system((std::string("rm -rf ") + config).c_str());
    return 0;
}
