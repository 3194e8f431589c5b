// The voice library at the sizes a musician's archive reaches, on voices made
// here: importing 10,000 voices in 313 .syx files into an empty library,
// search as typed (1 to 6 characters) and the 20 most similar voices at
// 100,000 voices, the bytes the library file takes per voice, and how long
// the dock's first opening at 100,000 voices holds up the window thread.
#include <stdlib.h>

#include <QApplication>
#include <QTableView>
#include <thread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "library/librarian.h"
#include "library/library_import.h"
#include "library/ui/library_view.h"
#include "midi/ui/window_thread.h"
#include "support/memory_platform.h"
#include "library/similar_voices.h"
#include "library/voice_catalogue.h"
#include "voice/address_map.h"
#include "voice/file_io.h"
#include "voice/syx_file.h"

using namespace velto;
namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

namespace {

// randomVoice draws from these with % 20 and fill picks one with f % 20, so a change in the number
// of words needs both changed.
const char* const Words[] = {"Warm", "Pad",   "Bright", "Strings", "Bass",  "Lead", "Soft", "Glass", "Organ", "Brass",
                             "Dark", "Choir", "Pluck",  "Bell",    "Sweep", "Fat",  "Sync", "Air",   "Piano", "Kit"};

// A voice of random parameters, each byte within 0-127, named by two words and a number.
Bytes randomVoice(std::mt19937& random) {
    Bytes image(VoiceSize, 0);
    // Bytes from ElementsEnd on stay 0, while those between the name and ElementsEnd take 0 to
    // 127. Three of them are then overwritten with a narrower range: 0x0B gets 1 to 3, and 0x3D
    // and 0x8D share one draw of 0 or 1.
    for (int a = NameSize; a < ElementsEnd; ++a) image[std::size_t(a)] = std::uint8_t(random() % 128);
    image[0x0B] = std::uint8_t(1 + random() % 3);
    image[0x3D] = image[0x8D] = std::uint8_t(random() % 2);
    char name[16];
    // Each word is cut to four letters and the number padded to two places, so "Warm", "Strings"
    // and 7 give "Warm Stri 7". That makes 9 to 11 characters, which fit the 16 with their
    // terminator.
    std::snprintf(name, sizeof name, "%.4s %.4s%2u", Words[random() % 20], Words[random() % 20],
                  unsigned(random() % 100));
    // A terminator that falls within the first NameSize characters becomes a space, so a short
    // name is padded.
    for (int i = 0; i < NameSize; ++i) image[std::size_t(i)] = std::uint8_t(name[i] ? name[i] : ' ');
    return image;
}

double since(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

// Sorts its own copy and rounds the place down: 60 times give 0.95 * 59 = 56.05, so index 56, the
// 57th shortest. The list must not be empty, as size() - 1 would wrap round.
double p95(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[std::size_t(0.95 * double(times.size() - 1))];
}

// Ends the program with the reason if the library does not open, so callers use the result without
// a null check.
std::unique_ptr<VoiceLibrary> openLibrary(const std::string& path) {
    LibraryState state;
    std::string reason;
    auto library = VoiceLibrary::open(path, state, reason);
    if (!library) {
        std::fprintf(stderr, "library: %s: %s\n", path.c_str(), reason.c_str());
        std::exit(1);
    }
    return library;
}

// Writes the archive first, so that only importPaths is timed, not the making of the files or the
// opening of the library.
double importTenThousand(const fs::path& folder, std::mt19937& random) {
    constexpr int Voices = 10000, Files = 313;
    const fs::path files = folder / "archive";
    for (int f = 0; f < Files; ++f) {
        std::vector<BankVoice> bank;
        // The integer bounds share out 10,000 voices with none lost or doubled: file 0 takes
        // voices 0 to 30, file 1 takes 31 to 62, so a file holds 31 or 32.
        for (int v = f * Voices / Files; v < (f + 1) * Voices / Files; ++v)
            bank.push_back({int(bank.size()), randomVoice(random)});
        // Forty files a folder, disk0 to disk7, so the import has to go down into subfolders of
        // the one path it is given.
        const fs::path sub = files / ("disk" + std::to_string(f / 40));
        fs::create_directories(sub);
        writeFileBytes((sub / ("bank" + std::to_string(f) + ".syx")).string(), writeBankSyx(bank));
    }
    auto library = openLibrary((folder / "import.sqlite").string());
    const auto start = Steady::now();
    const ImportReport report = importPaths(*library, std::vector<std::string>{files.string()});
    const double took = since(start);
    // A time counts only if every voice and file came in; otherwise the run ends here.
    if (report.counts.voices != Voices || report.counts.files != Files) {
        std::fprintf(stderr, "library: imported %s\n", summaryLine(report.counts).c_str());
        std::exit(1);
    }
    return took;
}

// 100,000 voices as imports of 3,125 files of 32 would leave them, in transactions of 32.
void fill(VoiceLibrary& library, std::mt19937& random) {
    for (int f = 0; f < 3125; ++f) {
        // The path is only text stored with the voice; no such file is written. It does hold the
        // whole word, where the voice's name has four letters of it.
        const std::string file = "/home/musician/Music/XG archive/disk " + std::to_string(f / 100) + "/" +
                                 Words[f % 20] + " bank " + std::to_string(f) + ".syx";
        sql::Transaction transaction(library.database());
        for (int v = 0; v < 32; ++v) {
            const Bytes image = randomVoice(random);
            std::string name(image.begin(), image.begin() + NameSize);
            library.add(image, {"file", file, v + 1, name, 0});
        }
        transaction.commit();
    }
}

// View > Library at 100,000 voices as the window meets it: the longest turn of
// the window thread's event loop from the click until the rows are listed
// (the window cannot paint or tick the sequencer meanwhile), and how long the
// rows take to come.
void firstOpening(const std::string& path) {
    // The dock is built on the librarian, so it is declared after it and destroyed before it.
    test::ScriptedDialogs dialogs;
    Librarian librarian(dialogs, path, windowThreadPoster(qApp));
    ui::LibraryView dock(librarian);
    const auto start = Steady::now();
    librarian.viewItem.click();  // the dock's contents are built as it first shows
    QApplication::processEvents();
    // The first turn includes the click itself, since the window thread is held up from there.
    double longest = since(start);
    auto* table = dock.findChild<QTableView*>("LibraryTable");
    // Ends only once rows are listed, so the library at path must not be empty. The sleep between
    // turns counts towards the listing time but not towards the longest turn.
    while (table->model()->rowCount() == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto turn = Steady::now();
        QApplication::processEvents();
        longest = std::max(longest, since(turn));
    }
    const double listed = since(start);
    std::printf("library.first_open_ms: %.0f ms (the longest the window thread waits, opening the dock at %d voices)\n",
                longest, table->model()->rowCount());
    std::printf("library.first_rows_ms: %.0f ms (from View > Library until the rows are listed)\n", listed);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::string name = (fs::temp_directory_path() / "velto-bench-XXXXXX").string();
    if (!mkdtemp(name.data())) return 1;
    const fs::path folder = name;
    // A fixed seed gives the same sequence each run. The import, the fill and the similar voices
    // draw from it in turn, so a draw added early changes all the later data.
    std::mt19937 random(16);

    std::printf("library.import_10k_ms: %.0f ms\n", importTenThousand(folder, random));

    const std::string path = (folder / "library.sqlite").string();
    auto library = openLibrary(path);
    fill(*library, random);
    // Moves the write-ahead log into the main file and empties it, so that the file size covers
    // the voices; whatever is left in the log is added below.
    library->database().exec("PRAGMA wal_checkpoint(TRUNCATE)");
    std::uintmax_t bytes = fs::file_size(path);
    if (fs::exists(path + "-wal")) bytes += fs::file_size(path + "-wal");
    std::printf("library.bytes_per_voice: %.0f bytes\n", double(bytes) / double(library->voiceCount()));

    auto start = Steady::now();
    VoiceCatalogue catalogue(*library);
    std::printf("library.rows_load_ms: %.0f ms (reading the 100,000 rows once, off the window thread)\n", since(start));

    std::vector<double> searches;
    for (const char* typed : {"warm p", "string", "bass 4", "glass ", "choir2", "pluck ", "sweep", "lead 9", "zzqxy",
                              "disk 1", "air br", "kit ki", "organ1", "soft d", "piano", "bell 7", "sawtoo", "dark"}) {
        const std::string text = typed;
        // Each text is searched at every length, as typing it would: "dark" gives d, da, dar and
        // dark. The 18 texts make 103 queries.
        for (std::size_t n = 1; n <= text.size(); ++n) {
            start = Steady::now();
            const auto found = catalogue.find(VoiceQuery{.text = text.substr(0, n)});
            searches.push_back(since(start));
            // Checked after the time is taken, so it adds nothing to the figure.
            if (found.size() > catalogue.size()) return 1;
        }
    }
    std::printf("library.search_p95_ms: %.1f ms (%zu queries of 1 to 6 characters at %zu voices)\n", p95(searches),
                searches.size(), catalogue.size());

    SimilarVoices similar(*library);
    start = Steady::now();
    similar.refresh();
    std::printf("library.similar_load_ms: %.0f ms (reading every voice's parameters once, off the window thread)\n",
                since(start));
    std::vector<double> nearest;
    for (int i = 0; i < 60; ++i) {
        // Takes the filled voices' ids to be 1 to 100,000.
        const VoiceId id = 1 + VoiceId(random() % 100000);
        start = Steady::now();
        if (similar.nearest(id).size() != 20) return 1;
        nearest.push_back(since(start));
    }
    std::printf("library.similar_p95_ms: %.1f ms (the 20 nearest of 100,000)\n", p95(nearest));

    // Closes this handle before firstOpening opens the same file through a librarian of its own.
    // The catalogue and the similar voices were built over it and are not used after this.
    library.reset();
    firstOpening(path);
    fs::remove_all(folder);
    return 0;
}
