// The editor as the program starts it, on the machine's own MIDI ports with
// no MIDI system to find: the window shows first, saying the MIDI system is
// opening, and the MIDI system opens once the window is on screen.
#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/ui/editor.h"

namespace velto {
namespace {

// Settings, library and JACK server apart from the user's, for the test's life.
class OwnEnvironment {
public:
    OwnEnvironment() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
        for (const char* name : {"XDG_DATA_HOME", "JACK_DEFAULT_SERVER"}) saved_.emplace_back(name, qgetenv(name));
        qputenv("XDG_DATA_HOME", folder_.path().toUtf8());
        qputenv("JACK_DEFAULT_SERVER", "velto-no-such-server");
    }
    ~OwnEnvironment() {
        for (const auto& [name, value] : saved_) value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

private:
    QTemporaryDir folder_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST(EditorStart, TheWindowShowsBeforeTheMidiSystemOpensAndSaysSoMeanwhile) {
    OwnEnvironment apart;
    ui::Editor editor(*qApp);
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "VeltoWindow") window = w;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    auto* status = window->findChild<QLabel*>("StatusText");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().startsWith("Opening the MIDI")) << status->text().toStdString();

    ASSERT_TRUE(QTest::qWaitFor([status] { return !status->text().startsWith("Opening the MIDI"); }, 5000));
    EXPECT_TRUE(status->text().startsWith("No MIDI system")) << status->text().toStdString();
}

}  // namespace
}  // namespace velto
