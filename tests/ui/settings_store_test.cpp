// The INI settings store on disk: what is written is read back by a store of
// its own, a write that changes nothing leaves the file alone, and a file that
// cannot be trusted is kept aside.

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "shell/ui/qt_host.h"
#include "shell/velto_window.h"
#include "support/memory_platform.h"

namespace velto {
namespace {

// The real INI store in a folder of the test's own, its settings file written
// and read back from disk.
class QtSettingsFile : public ::testing::Test {
protected:
    QTemporaryDir folder;
    test::MemoryPlatform host;
    ui::QtSettingsStore store;

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QDir(folder.path()).mkpath("Velto");
    }
    QString iniPath() const { return folder.filePath("Velto/Velto.ini"); }
    void writeIni(const QByteArray& bytes) {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A started window over the real store; returns what its status line
    // says before it names where the music goes.
    std::string start() {
        VeltoWindow form({host.out, host.in, store, host.dialogs, "."});
        form.startUp();
        const std::string caption = form.statusText.caption();
        const std::size_t output = caption.find("MIDI out: ");
        return output == std::string::npos ? caption : caption.substr(0, output == 0 ? 0 : output - 1);
    }
    QStringList asideFiles() const { return QDir(folder.filePath("Velto")).entryList({"Velto.ini.bad-*"}); }
};

TEST_F(QtSettingsFile, JunkIsKeptAsideWholeOnceAndANewFileHoldsTheDefaults) {
    QByteArray junk;  // random bytes, the same each run
    std::uint32_t state = 2463534242u;
    for (int i = 0; i < 4000; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        junk.append(char(state >> 24));
    }
    writeIni(junk);
    const std::string told = start();
    EXPECT_NE(told.find("Velto.ini cannot be read as settings; it is kept as Velto.ini.bad-"), std::string::npos)
        << told;
    ASSERT_EQ(asideFiles().size(), 1);
    QFile aside(folder.filePath("Velto/" + asideFiles().front()));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), junk) << "kept as it was";
    QSettings fresh(iniPath(), QSettings::IniFormat);
    EXPECT_EQ(fresh.status(), QSettings::NoError);
    EXPECT_EQ(fresh.value("Options/MidiOutDev").toString(), "0");

    EXPECT_EQ(start(), "") << "said once";
    EXPECT_EQ(asideFiles().size(), 1);
}

TEST_F(QtSettingsFile, AFileLargerThanSettingsEverAreIsNotReadButKeptAside) {
    QByteArray large("[Options]\nDumpGapMs=7\n");
    while (large.size() <= int(Settings::LargestFile)) large.append("Padding=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n");
    writeIni(large);
    const std::string told = start();
    EXPECT_NE(told.find("far larger than settings ever are; it is kept as Velto.ini.bad-"), std::string::npos) << told;
    EXPECT_EQ(asideFiles().size(), 1);
    EXPECT_LT(QFileInfo(iniPath()).size(), 1000);
}

TEST_F(QtSettingsFile, AValueOfTheWrongKindIsNamedAndReplaced) {
    writeIni("[Options]\nDumpGapMs=1, 2\nMidiOutDev=0\n");
    EXPECT_EQ(start(), "Settings out of range were replaced by their defaults: DumpGapMs \"1, 2\" (now 120).");
    EXPECT_EQ(QSettings(iniPath(), QSettings::IniFormat).value("Options/DumpGapMs").toString(), " 120");
    EXPECT_TRUE(asideFiles().isEmpty());
}

}  // namespace
}  // namespace velto

namespace velto::ui {
namespace {

TEST(QtSettingsStore, WritesOnlyWhatChangesAndReadsItBack) {
    std::string folder = (std::filesystem::temp_directory_path() / "velto-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(folder));
    const std::filesystem::path file = std::filesystem::path(folder) / "Velto" / "Velto.ini";
    {
        QtSettingsStore store;
        EXPECT_EQ(store.read("Velto", "Options", "MidiOutDev"), std::nullopt);
        ASSERT_TRUE(store.write("Velto", "Options", "MidiOutDev", "0"));
        ASSERT_TRUE(std::filesystem::exists(file));
        std::filesystem::remove(file);
        EXPECT_TRUE(store.write("Velto", "Options", "MidiOutDev", "0"));  // as it stands: no file written
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_TRUE(store.write("Velto", "Options", "MidiOutDev", " 2"));
        EXPECT_EQ(store.read("Velto", "Options", "MidiOutDev"), " 2");
    }
    QtSettingsStore later;  // the next run's
    EXPECT_EQ(later.read("Velto", "Options", "MidiOutDev"), " 2");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace velto::ui
