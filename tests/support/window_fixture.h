#pragma once

// The whole window over the in-memory platform, started, with the output's
// record of start-up cleared; and menu lookups past their mnemonics.

#include <QAction>
#include <QList>
#include <QMenu>
#include <QString>
#include <gtest/gtest.h>

#include "shell/ui/main_window.h"
#include "support/memory_platform.h"

namespace velto::test {

class WindowFixture : public ::testing::Test {
protected:
    MemoryPlatform host;
    VeltoWindow form{host.platform()};
    ui::MainWindow window{form};

    void SetUp() override {
        form.startUp();
        host.out.sent.clear();
    }
};

// The submenu among `actions` whose title reads `title`, mnemonic aside.
inline QMenu* submenu(const QList<QAction*>& actions, const QString& title) {
    for (QAction* a : actions)
        if (QString(a->text()).remove('&') == title) return a->menu();
    return nullptr;
}

}  // namespace velto::test
