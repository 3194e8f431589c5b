#include "shell/file_folders.h"

#include <filesystem>
#include <system_error>

namespace velto {

namespace {
constexpr const char* FoldersSection = "Folders";
}

std::string FileFolders::kindOf(const std::string& filter) {
    std::string kind;
    // Every second '|'-separated part is a pattern ("*.mid").
    std::size_t start = filter.find('|');
    while (start != std::string::npos) {
        const std::size_t end = filter.find('|', start + 1);
        const std::string pattern = filter.substr(start + 1, end == std::string::npos ? end : end - start - 1);
        const std::size_t dot = pattern.rfind('.');
        if (!kind.empty()) kind += '.';
        kind += dot == std::string::npos ? pattern : pattern.substr(dot + 1);
        start = end == std::string::npos ? end : filter.find('|', end + 1);
    }
    return kind.empty() ? "any" : kind;
}

// A remembered folder that has gone since (a removed stick) gives way to home.
std::string FileFolders::folderFor(const std::string& filter) {
    const std::string folder = settings_.readSetting(FoldersSection, kindOf(filter), "");
    std::error_code error;
    if (!folder.empty() && std::filesystem::is_directory(folder, error)) return folder;
    return home_;
}

void FileFolders::remember(const std::string& filter, const std::string& path) {
    if (path.empty()) return;  // cancelled
    // A folder that cannot be kept costs only the next dialog's start.
    settings_.writeSetting(FoldersSection, kindOf(filter), std::filesystem::path(path).parent_path().string());
}

std::string FileFolders::openFile(const std::string& title, const std::string& filter, const std::string&) {
    std::string path = dialogs_.openFile(title, filter, folderFor(filter));
    remember(filter, path);
    return path;
}

Dialogs::SaveChoice FileFolders::saveFile(const std::string& title, const std::string& filter, const std::string&) {
    SaveChoice choice = dialogs_.saveFile(title, filter, folderFor(filter));
    remember(filter, choice.path);
    return choice;
}

}  // namespace velto
