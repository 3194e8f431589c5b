// Loads a bank of 32 voices from a file through File > Load QS300 Bank, end
// to end (the file read, the scan, every dump sent, slot 0 selected), on a
// recording port with the output unpaced.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/velto_window.h"
#include "support/dump_fixtures.h"
#include "support/memory_platform.h"

using namespace velto;

int main() {
    std::string folder = (std::filesystem::temp_directory_path() / "velto-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    const std::string path = folder + "/Bank.mid";
    const Bytes bank = test::bankMid(32);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bank.data()), std::streamsize(bank.size()));

    test::MemoryPlatform host;
    VeltoWindow form(host.platform());
    form.startUp();
    double best = 1e9;
    for (int run = 0; run < 20; ++run) {
        host.out.sent.clear();
        host.dialogs.paths = {path};
        const auto start = std::chrono::steady_clock::now();
        form.voiceFiles.loadBankItem.click();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (!form.session.bankLoaded || host.out.sent.size() < 32) {
            std::fprintf(stderr, "bank load: %zu messages sent\n", host.out.sent.size());
            return 1;
        }
        best = std::min(best, took.count());
    }
    std::filesystem::remove_all(folder);
    std::printf("bank.load_32_ms: %.2f ms\n", best);
    return 0;
}
