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
    const fs::path target(path);
    if (target.filename().empty()) return "no file name was given";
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
    std::error_code renamed;
    fs::rename(temporary, target, renamed);
    if (renamed) return fail("it cannot be put in place: " + renamed.message());
    return {};
}

}  // namespace velto
