/*
 * Passes text settings to and from the store, after a check of the settings file that the first
 * call of any kind sets off. A file too large or unreadable is renamed aside and the defaults take
 * over; if the rename fails, the object detaches, so reads give the default and writes return
 * false. The report waits for whoever takes it first.
 */
#include "shell/settings.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <utility>

namespace velto {

namespace {

// Makes " none " and "None" equal, both as "NONE". The lambda takes unsigned char because toupper
// is undefined for negative values.
std::string comparable(const std::string& text) {
    std::string result = trimmed(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return result;
}

// "20261221-154500", in UTC.
std::string dateText(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string Settings::readSetting(const std::string& section, const std::string& key, const std::string& byDefault) {
    checkFile();
    if (detached_) return byDefault;
    const std::string value = store_.read(SettingsApp, section, key).value_or(byDefault);
    // The caller still gets the text as it was stored; the default's spelling shows from the next
    // read.
    if (comparable(byDefault) == comparable(value)) store_.write(SettingsApp, section, key, byDefault);
    return value;
}

bool Settings::writeSetting(const std::string& section, const std::string& key, const std::string& value) {
    checkFile();
    return !detached_ && store_.write(SettingsApp, section, key, value);
}

std::optional<std::string> Settings::takeFileReport() {
    checkFile();
    return std::exchange(fileReport_, std::nullopt);
}

void Settings::checkFile() {
    if (checked_) return;
    // Set before the work, so a failed move is not tried again.
    checked_ = true;
    const auto file = store_.file(SettingsApp);
    if (!file) return;
    std::string why;
    // Size comes first, as the other test reads the whole file. Exactly 1048576 bytes passes;
    // 3145728 is reported as 3072 KB.
    if (file->bytes > LargestFile)
        why = "is " + std::to_string(file->bytes / 1024) + " KB, far larger than settings ever are";
    else if (!store_.readable(SettingsApp)) why = "cannot be read as settings";
    else return;
    const std::string aside = file->path + ".bad-" + dateText(std::chrono::system_clock::now());
    const std::string told = "The settings file " + file->path + " " + why;
    if (store_.moveFile(SettingsApp, aside)) {
        fileReport_ = told + "; it is kept as " + fileName(aside) + " and the defaults are used.";
    } else {
        detached_ = true;
        fileReport_ = told + " and could not be moved aside; the defaults are used and nothing is saved over it.";
    }
}

}  // namespace velto
