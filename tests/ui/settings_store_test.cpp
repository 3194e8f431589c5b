// The INI settings store on disk: what is written is read back by a store of
// its own, and a write that changes nothing leaves the file alone.

#include <QSettings>
#include <filesystem>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "shell/ui/qt_host.h"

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
