#include "voice/file_io.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace velto {

namespace fs = std::filesystem;

namespace {

std::string systemReason() { return errno ? std::strerror(errno) : "the system gave no reason"; }

// A symbolic link is followed to the file it names, so that the link stays a
// link and its target takes the bytes; a link to nothing yet names the file
// to create. Past as many links as the system itself follows, the last one is taken.
fs::path placeOf(const fs::path& path) {
    constexpr int MostLinks = 40;
    fs::path place = path;
    std::error_code error;
    for (int link = 0; link < MostLinks && fs::is_symlink(fs::symlink_status(place, error)); ++link) {
        const fs::path target = fs::read_symlink(place, error);
        if (error) break;
        place = target.is_absolute() ? target : place.parent_path() / target;
    }
    return place;
}

}  // namespace

FileBytes readFileBytes(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return {{}, "the file does not exist"};
    if (fs::is_directory(status)) return {{}, "it is a folder, not a file"};
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, "it cannot be opened: " + systemReason()};
    Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reading to the end sets eof; only bad means the reading itself failed.
    if (in.bad()) return {{}, "it cannot be read: " + systemReason()};
    return {std::move(bytes), {}};
}

std::string writeFileBytes(const std::string& path, const Bytes& bytes) {
    if (fs::path(path).filename().empty()) return "no file name was given";
    const fs::path target = placeOf(path);
    fs::path temporary = target;
    temporary.replace_filename("." + target.filename().string() + ".part");
    std::error_code ignored;
    auto fail = [&](const std::string& reason) {
        fs::remove(temporary, ignored);
        return reason;
    };
    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return fail("it cannot be created: " + systemReason());
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();  // the last bytes reach the disk here, so a full disk shows now
    if (!out) return fail("it cannot be written: " + systemReason());
    // The file replaced keeps its permissions (a private file stays private).
    std::error_code kept;
    if (const fs::file_status old = fs::status(target, kept); !kept && fs::exists(old)) {
        fs::permissions(temporary, old.permissions(), kept);
        if (kept) return fail("its permissions cannot be kept: " + kept.message());
    }
    std::error_code renamed;
    fs::rename(temporary, target, renamed);
    if (renamed) return fail("it cannot be put in place: " + renamed.message());
    return {};
}

}  // namespace velto
