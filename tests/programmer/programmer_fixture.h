#pragma once

// A started editor for the programmer's tests: what it sent told in short
// words, a bank of 32 fixture voices put in place directly, and a folder of
// its own for the files a test writes and reads.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/dump_fixtures.h"
#include "support/form_fixture.h"

namespace velto::test {

// "voice 4: 381" for a voice dump (its user voice and data bytes), the hex
// text of anything else.
inline std::string told(const Bytes& message) {
    const Bytes header{0xF0, 0x43, 0x00, 0x4B, 0x02, 0x7D, 0x11};
    if (message.size() >= 11 && std::equal(header.begin(), header.end(), message.begin()))
        return "voice " + std::to_string(message[7]) + ": " + std::to_string(message.size() - 10);
    return hexText(message);
}

// The voice's name bytes as text.
inline std::string nameIn(const Bytes& voice) { return std::string(voice.begin(), voice.begin() + 10); }

class ProgrammerTest : public FormTest {
protected:
    Programmer& programmer = form.programmer;
    VoiceFiles& files = form.voiceFiles;
    Session& session = form.session;
    Bank& bank = form.bank;
    Bytes& voice = form.voice.currentVoice;
    std::filesystem::path folder;

    void SetUp() override {
        FormTest::SetUp();
        host.dialogs.shown.clear();
        std::string name = (std::filesystem::temp_directory_path() / "velto-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Everything sent since the last call, told; voice dumps that end before
    // the whole voice (the controls' own edits while the panel is set) left out.
    std::vector<std::string> sentWholly() {
        std::vector<std::string> messages;
        for (const Bytes& m : host.out.sent)
            if (told(m).rfind("voice", 0) != 0 || m.size() >= 391) messages.push_back(told(m));
        host.out.sent.clear();
        return messages;
    }

    // Slots 0-31 hold fixtureImage(0-31) with their names, as a bank load leaves them.
    void putBank() {
        for (int slot = 0; slot < 32; ++slot) {
            const Bytes image = fixtureImage(slot);
            for (int a = 0; a < 381; ++a) bank.writeBankByte(slot, a, image[std::size_t(a)]);
            bank.updateVoiceName(slot);
        }
        session.bankLoaded = true;
    }

    std::string fileOf(const std::string& name, const Bytes& bytes) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }
    static Bytes bytesOf(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void choose(const std::string& path) { host.dialogs.paths.push_back(path); }
    void loadBank(const std::string& path) {
        choose(path);
        files.loadBankItem.click();
    }
};

}  // namespace velto::test
