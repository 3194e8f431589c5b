#pragma once

// The host services over Qt: the per-user INI settings store and the dialogs.

#include <QSettings>
#include <QWidget>

#include "shell/platform.h"

namespace velto::ui {

// ~/.config/Velto/Velto.ini on Linux, the per-user place elsewhere.
class QtSettingsStore : public SettingsStore {
public:
    std::optional<std::string> read(const std::string& app, const std::string& section,
                                    const std::string& key) override;
    bool write(const std::string& app, const std::string& section, const std::string& key,
               const std::string& value) override;
};

class QtDialogs : public Dialogs {
public:
    void setWindow(QWidget* window) { window_ = window; }
    void showHelpContents(const std::string& helpFile) override;
    void setBusy(bool busy) override;

private:
    QWidget* window_ = nullptr;
};

}  // namespace velto::ui
