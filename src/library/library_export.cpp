/*
 * Writes voice images to disk, with one lambda recording each path written or the error that
 * stopped it. The name of the target alone picks the format: a MIDI name gets a single file, any
 * other name gets as many banks as the voices fill. The first failure ends the writing, and the
 * files before it stay in place and in the outcome.
 */
#include "library/library_export.h"

#include <algorithm>
#include <filesystem>

#include "voice/bank.h"
#include "voice/bank_file.h"
#include "voice/file_io.h"
#include "voice/syx_file.h"

namespace velto {

namespace fs = std::filesystem;

namespace {

std::vector<BankVoice> bankVoices(std::span<const Bytes> images) {
    std::vector<BankVoice> voices;
    // The slot starts over after each 32 voices: index 33 gets slot 1. Only the MIDI file needs
    // this, as .syx banks arrive already cut.
    for (std::size_t i = 0; i < images.size(); ++i) voices.push_back({int(i % BankVoices), images[i]});
    return voices;
}

std::string bankFileName(const std::string& target, std::size_t bank, std::size_t banks) {
    if (banks == 1) return target;
    fs::path path(target);
    // Bank 0 of several for out/set.syx becomes out/set-1.syx.
    path.replace_filename(path.stem().string() + "-" + std::to_string(bank + 1) + path.extension().string());
    return path.string();
}

}  // namespace

bool isMidiFileName(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".mid" || extension == ".midi";
}

ExportOutcome exportVoices(std::span<const Bytes> images, const std::string& target) {
    ExportOutcome outcome;
    auto write = [&outcome](const std::string& path, const Bytes& bytes) {
        outcome.error = writeFileBytes(path, bytes);
        if (!outcome.error.empty()) {
            outcome.error = path + ": " + outcome.error;
            return false;
        }
        outcome.files.push_back(path);
        return true;
    };
    if (isMidiFileName(target)) {
        write(target, writeBankMidi(bankVoices(images)));
        return outcome;
    }
    // Rounds up: 33 voices give (33 + 31) / 32 = 2 banks, the second holding one voice.
    const std::size_t banks = (images.size() + BankVoices - 1) / BankVoices;
    for (std::size_t bank = 0; bank < banks; ++bank) {
        const auto voices = images.subspan(bank * BankVoices, std::min(BankVoices, images.size() - bank * BankVoices));
        if (!write(bankFileName(target, bank, banks), writeBankSyx(bankVoices(voices)))) break;
    }
    return outcome;
}

}  // namespace velto
